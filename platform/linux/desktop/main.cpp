// The start-up code: makes the Qt application and the application object,
// then enters the program at WinMain.
#include "Forms.h"
#include "desktop_start.h"
#include "display_check.h"
#include "drives_read_ahead.h"
#include "entry.h"
#include "font_configuration.h"
#include "open_file_limit.h"
#include "process_exit.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QResource>
#include <QThreadPool>
#include <QTimer>
#include <csignal>
#include <limits>

namespace {

constexpr int kShowDefault = 10;

// Title bars and task bars take up to 64 pixels; task switchers and docks
// more, but only once the window is there.
constexpr int kLargestAtTheStart = 64;

// The icon in each size it is drawn in up to that size, so that the window
// system need not scale one: bare pixels, which need no image reader (whose
// plug-ins would be looked for and loaded).
QIcon WindowIcon(int largest)
{
    QIcon icon;
    for (QDirIterator files(QStringLiteral(":/window-icons")); files.hasNext();) {
        const QResource file(files.next());
        const QString name = QFileInfo(file.fileName()).completeBaseName();
        const int size = name.mid(name.lastIndexOf('-') + 1).toInt();
        if (size > 0 && size <= largest && file.size() == qint64(size) * size * 4 &&
            file.compressionAlgorithm() == QResource::NoCompression)
            icon.addPixmap(QPixmap::fromImage(QImage(file.data(), size, size, QImage::Format_ARGB32)));
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv)
{
    // A file-size limit must fail a write, which is shown, not kill us.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!open_file_limit::MakeRoom(argc, argv))
        return 1;
    DesktopStart desktop(argc, argv);
    // Fontconfig reads its configuration while the display is checked and
    // Qt connects to it.
    FontConfigurationLoad fonts(desktop.StartTakesNoFont());
    DrivesReadAhead drives;
    DisplayCheck display(argc, argv);
    if (display.Reported())
        return 1;
    QApplication qt(argc, argv);
    display.LetGo();
    // An idle dialog wakes for nothing. Qt's painting fills large areas on
    // the threads of its global pool, which let an idle thread go after
    // 30 s: they wait, without a timer, for the next fill instead. Qt's
    // pixmap cache, where the style keeps what it drew, looks for pixmaps
    // to drop every 30 s while it holds any; the style draws its few
    // controls afresh instead, a matter of microseconds.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    QPixmapCache::setCacheLimit(0);
    // A Wayland compositor finds the window's name and icon by this id.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(DESKTOP_ENTRY));
    desktop.Started(qt);
    fonts.Wait();
    // The large sizes are nine tenths of the pixels: they follow once the
    // window has been asked for, so that it does not wait for them.
    QApplication::setWindowIcon(WindowIcon(kLargestAtTheStart));
    QTimer::singleShot(0, &qt, [] { QApplication::setWindowIcon(WindowIcon(std::numeric_limits<int>::max())); });
    drives.Install();
    TApplication application(qt, QCoreApplication::applicationFilePath().toStdString());
    Application = &application;
    char noArguments[] = "";
    try {
        return WinMain(nullptr, nullptr, noArguments, kShowDefault);
    } catch (const ProcessExit& exit) {
        return exit.Status();
    }
}
