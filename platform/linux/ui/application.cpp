#include "Forms.h"

#include "form_accessible.h"
#include "form_reader.h"
#include "process_exit.h"
#include "shown_machine.h"

#include <QApplication>

TApplication* Application = nullptr;

TApplication::TApplication(QApplication& qt, const AnsiString& exeName, Machine* machine)
    : Title(DefaultTitle(exeName, SystemLetterCase())), qt_(qt), machine_(machine)
{
    InstallFormAccessibility();
}

void TApplication::LoadForm(TForm& form)
{
    // The lists on the form start in one folder: one pass over it serves both.
    Machine::SharedReads oneStart(ShownMachine(&form));
    ReadFormDescription(form);
}

void TApplication::Run()
{
    if (TForm* main = MainForm()) {
        QObject::connect(main, &TForm::Closed, &qt_, &QApplication::quit);
        // The task bar shows the application's title, as the platform's does:
        // the window's class (which Qt takes from the application's name
        // when it makes the first window) and its icon name.
        const QString title = DisplayText(Title);
        QCoreApplication::setApplicationName(title);
        main->setWindowIconText(title);
        main->show();
        qt_.exec();
    }
    if (haltStatus_)
        throw ProcessExit(*haltStatus_);
}

void TApplication::Dispatch(const std::function<void()>& work)
{
    if (haltStatus_)
        return;
    try {
        work();
    } catch (const Exception& exception) {
        ShowException(&exception);
    } catch (const ProcessExit& exit) {
        haltStatus_ = exit.Status();
        qt_.exit(exit.Status());
    } catch (const std::exception& other) {
        // Not of the Exception family, but still never to reach Qt.
        Exception shown(other.what());
        ShowException(&shown);
    }
}
