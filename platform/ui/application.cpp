/*
 * Runs the main form's event loop and is the barrier between program code and Qt. Work passed to
 * Dispatch may throw: errors are shown in a message box, while a ProcessExit is stored and thrown
 * again by Run once the loop has ended.
 */
#include "Forms.h"

#include "form_accessible.h"
#include "form_reader.h"
#include "process_exit.h"

#include <QApplication>

TApplication* Application = nullptr;

TApplication::TApplication(QApplication& qt, const AnsiString& exeName) : Title(DefaultTitle(exeName)), qt_(qt)
{
    InstallFormAccessibility();
}

void TApplication::LoadForm(TForm& form)
{
    ReadFormDescription(form);
}

void TApplication::Run()
{
    if (TForm* main = MainForm()) {
        QObject::connect(main, &TForm::Closed, &qt_, &QApplication::quit);
        main->show();
        qt_.exec();
    }
    if (haltStatus_)
        throw ProcessExit(*haltStatus_);
}

void TApplication::Dispatch(const std::function<void()>& work)
{
    // After a halt, events still arriving run no more program code.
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
