// The least a Qt Widgets program with the dialog's widgets does to start:
// the same five widgets in a plain window, nothing read, nothing bound.
// The comparison measures it beside win98cd to show what Qt itself costs.
//
//   bare_qt_window [--until main|application|widgets]
//
// With --until it ends at once at that step of its start, for timing the
// steps (bench/start_ladder.py): on entering main, once the Qt application
// is made, once the widgets are.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    const char* until = argc == 3 && std::strcmp(argv[1], "--until") == 0 ? argv[2] : "";
    // Ended without the destructors: the step's time is all that is timed.
    auto endAt = [until](const char* step) {
        if (std::strcmp(until, step) == 0)
            _exit(0);
    };
    endAt("main");
    QApplication qt(argc, argv);
    endAt("application");
    QWidget window;
    window.setWindowTitle("Please insert Win98 CD");
    window.setGeometry(328, 132, 320, 263);
    auto* files = new QListWidget(&window);
    files->setGeometry(8, 16, 225, 17);
    files->addItem("PRECOPY2.CAB");
    auto* folders = new QListWidget(&window);
    folders->setGeometry(8, 48, 225, 177);
    folders->addItems({"c:\\", "tmp", "CDROM", "WIN98"});
    auto* drives = new QComboBox(&window);
    drives->setGeometry(8, 232, 225, 19);
    drives->addItem("c:");
    (new QPushButton("OK", &window))->setGeometry(240, 16, 73, 25);
    (new QPushButton("Cancel", &window))->setGeometry(240, 48, 73, 25);
    endAt("widgets");
    window.show();
    return qt.exec();
}
