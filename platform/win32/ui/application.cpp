#include "Forms.h"

#include "application_text.h"
#include "form_reader.h"
#include "shown_machine.h"
#include "start_state.h"
#include "win32.h"
#include "window_procedure.h"

#include <commctrl.h>
#include <vector>

namespace {

constexpr char kWindowClass[] = "TApplication";

AnsiString ModuleFileName()
{
    char name[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, name, MAX_PATH);
    return AnsiString(name, length);
}

// Shows or hides the window in place, activating nothing, and without a
// ShowWindow, whose first call the system may take the start-up
// information's command for.
void SetShown(HWND window, bool shown)
{
    const UINT show = shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    SetWindowPos(window, nullptr, 0, 0, 0, 0, show | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

struct EnabledWindows
{
    HWND but;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectEnabled(HWND window, LPARAM lParam)
{
    auto& windows = *reinterpret_cast<EnabledWindows*>(lParam);
    if (window != windows.but && IsWindowVisible(window) && IsWindowEnabled(window))
        windows.found.push_back(window);
    return TRUE;
}

// The windows of this thread that are shown and enabled, but the one given.
std::vector<HWND> OtherWindowsEnabled(HWND but)
{
    EnabledWindows windows{but, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&windows));
    return windows.found;
}

// The one application object of the process, as the class library makes it.
TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

TApplication* OwningApplication(const TComponent* component)
{
    for (; component; component = component->Owner())
        if (auto* application = dynamic_cast<const TApplication*>(component))
            return const_cast<TApplication*>(application);
    return nullptr;
}

TApplication::TApplication(Machine* machine)
    : TComponent(nullptr), Title(DefaultTitle(ModuleFileName(), SystemLetterCase())), machine_(machine)
{
}

TApplication::~TApplication()
{
    // The forms' windows go before the one that owns them.
    DestroyComponents();
    if (handle_) {
        SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

void TApplication::HandleNeeded()
{
    if (handle_)
        return;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    if (!GetClassInfoA(instance, kWindowClass, &windowClass)) {
        windowClass.lpfnWndProc = ApplicationProcedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconA(instance, "MAINICON");
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        if (!RegisterClassA(&windowClass))
            throw Exception(AnsiString("Error registering window class ") + kWindowClass);
    }
    // At the middle of the screen, where the task bar's animations of its
    // minimising and restoring start and end.
    const HWND window = CreateWindowExA(0, kWindowClass, Title.c_str(),
                                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                                        nullptr, nullptr, instance, this);
    if (!window)
        throw Exception(AnsiString("Error creating window of class ") + kWindowClass + ": error " +
                        std::to_string(GetLastError()));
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

void TApplication::ShowMainForm(int showCommand)
{
    if (!mainForm_)
        return;
    HandleNeeded();
    SetWindowTextA(handle_, Title.c_str());
    if (Minimises(showCommand)) {
        // The process's first ShowWindow, for which the system may take the
        // start-up information's command: this one.
        ShowWindow(handle_, showCommand);
    } else if (showCommand != SW_HIDE) {
        // The form first: a window manager offers the keyboard to a window
        // as it appears, and the application's window, of no size, cannot
        // take it; Wine gives it to the active window instead, which before
        // the form is shown is none (seen now and then under openbox).
        ShowWindow(mainForm_->Handle(), showCommand);
        UpdateWindow(mainForm_->Handle());
        SetShown(handle_, true);
    }
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    ShowMainForm(StartShowCommand());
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
    if (!handle_ || !IsWindowVisible(handle_)) {
        // Before the application is shown, or after: a box of its own, with
        // its own task-bar button.
        MessageBoxA(nullptr, text.c_str(), Title.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return;
    }
    // The box disables its owner; the forms, which it does not own, are
    // disabled here, and the one that was active is active again after.
    const HWND active = GetActiveWindow();
    const std::vector<HWND> disabled = OtherWindowsEnabled(handle_);
    for (HWND window : disabled)
        EnableWindow(window, FALSE);
    MessageBoxA(handle_, text.c_str(), Title.c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    if (active && IsWindowVisible(active) && IsWindowEnabled(active))
        SetActiveWindow(active);
}

void TApplication::Minimize()
{
    ShowWindow(handle_, SW_MINIMIZE);
}

void TApplication::MainFormClosed()
{
    if (handle_)
        SetShown(handle_, false);
    PostQuitMessage(0);
}

void TApplication::Restored()
{
    if (!mainFormHidden_)
        return;
    mainFormHidden_ = false;
    if (mainForm_)
        ShowWindow(mainForm_->Handle(), SW_SHOW);
}

std::intptr_t TApplication::WindowProc(const WindowMessage& message)
{
    const HWND form = mainForm_ ? mainForm_->Handle() : nullptr;
    switch (message.id) {
    case WM_SETFOCUS:
        // Activated (from the task bar, or as a box it owned went), it
        // hands on to the main form at once: handed on later, the form
        // could lose the keyboard to Wine's telling the window manager
        // that this window has it.
        if (form && IsWindowVisible(form) && IsWindowEnabled(form)) {
            SetActiveWindow(form);
            return 0;
        }
        break;
    case WM_SIZE:
        // Minimised, by the main form or the task bar: the main form goes
        // with it, and comes back as it is restored. Windows hides and
        // shows the windows it owns itself; Wine does neither.
        if (message.wParam == SIZE_MINIMIZED && form) {
            mainFormHidden_ = true;
            ShowWindow(form, SW_HIDE);
        } else if (message.wParam == SIZE_RESTORED) {
            Restored();
        }
        return 0;
    case WM_CLOSE:
        // Closed from the task bar: as the main form's close box.
        if (form)
            SendMessageA(form, WM_CLOSE, 0, 0);
        return 0;
    }
    return DefWindowProcA(handle_, message.id, message.wParam, message.lParam);
}
