// The start-up code: makes the Qt application and the application object,
// then enters the program at WinMain.
#include "Forms.h"
#include "desktop_start.h"
#include "display_check.h"
#include "entry.h"
#include "font_configuration.h"
#include "open_file_limit.h"
#include "process_exit.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <csignal>

namespace {
constexpr int kShowDefault = 10;
}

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
    DisplayCheck display(argc, argv);
    if (display.Reported())
        return 1;
    QApplication qt(argc, argv);
    display.LetGo();
    desktop.Started(qt);
    fonts.Wait();
    QApplication::setWindowIcon(QIcon(QPixmap(MAINICON)));
    TApplication application(qt, QCoreApplication::applicationFilePath().toStdString());
    Application = &application;
    char noArguments[] = "";
    try {
        return WinMain(nullptr, nullptr, noArguments, kShowDefault);
    } catch (const ProcessExit& exit) {
        return exit.Status();
    }
}
