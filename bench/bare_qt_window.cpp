// The least a Qt Widgets program with the dialog's widgets does to start:
// the same five widgets in a plain window, nothing read, nothing bound.
// The comparison measures it beside win98cd to show what Qt itself costs.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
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
    window.show();
    return qt.exec();
}
