#include "Forms.h"

#include "application_text.h"
#include "form_reader.h"
#include "shown_machine.h"
#include "start_state.h"
#include "win32.h"

#include <commctrl.h>

namespace {

AnsiString ModuleFileName()
{
    char name[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, name, MAX_PATH);
    return AnsiString(name, length);
}

// The one application object of the process, as the class library makes it.
TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication(Machine* machine)
    : TComponent(nullptr), Title(DefaultTitle(ModuleFileName(), SystemLetterCase())), machine_(machine)
{
}

void TApplication::Initialize()
{
    // Loads the common controls, themed where a manifest asks for them.
    InitCommonControls();
    // An empty drive answers "not ready" to the caller instead of asking
    // the user to insert a disc.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

void TApplication::LoadForm(TForm& form)
{
    // The lists on the form start in one folder: one pass over it serves both.
    Machine::SharedReads oneStart(ShownMachine(&form));
    ReadFormDescription(form);
}

void TApplication::Run()
{
    TForm* form = MainForm();
    if (!form)
        return;
    ShowWindow(form->Handle(), StartShowCommand());
    UpdateWindow(form->Handle());
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        Dispatch(message);
}

void TApplication::ProcessMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the loop, which it ends.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Dispatch(message);
    }
}

void TApplication::Dispatch(MSG& message)
{
    // Tab, the arrows, Enter and Escape as in a dialog box.
    HWND form = mainForm_ ? mainForm_->Handle() : nullptr;
    if (form && IsDialogMessageA(form, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

void TApplication::ShowException(const Exception* exception)
{
    const AnsiString text = ExceptionDisplayText(exception->Message());
    HWND owner = mainForm_ && IsWindowVisible(mainForm_->Handle()) ? mainForm_->Handle() : nullptr;
    MessageBoxA(owner, text.c_str(), Title.c_str(), MB_OK | MB_ICONERROR | (owner ? MB_APPLMODAL : MB_TASKMODAL));
}
