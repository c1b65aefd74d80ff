#include "window_procedure.h"

#include "Controls.h"
#include "Forms.h"
#include "process_exit.h"

#include <cstdlib>
#include <functional>

namespace {

void ShowGuarded(const Exception& exception)
{
    if (Application) {
        Application->ShowException(&exception);
        return;
    }
    // No application yet or any more: the system's box, under no title.
    MessageBoxA(nullptr, exception.Message().c_str(), nullptr, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

// Runs work as a message's handling runs: what it throws is shown by the
// application's exception display and goes no further; a Halt ends the
// process with its status.
void RunGuarded(const std::function<void()>& work)
{
    try {
        try {
            work();
        } catch (const ProcessExit& exit) {
            // Halt: the runtime's exit, its exit routines run, and the
            // system takes the windows down.
            std::exit(exit.Status());
        } catch (const Exception& exception) {
            ShowGuarded(exception);
        } catch (const std::exception& other) {
            // Not of the Exception family, but still never to reach the system.
            ShowGuarded(Exception(other.what()));
        }
    } catch (...) {
        // Something thrown that is no exception, or the display itself
        // failing (out of memory): nothing can be shown.
        MessageBeep(MB_ICONERROR);
    }
}

}  // namespace

class WindowDispatch
{
public:
    static void Attach(TControl& control, HWND window) { control.handle_ = window; }
    static void Attach(TApplication& application, HWND window) { application.handle_ = window; }
};

namespace {

// The object that the window belongs to, which a window made by the layer
// names as it is made (its creation parameter) and holds from then on.
template <typename Owner>
Owner* OwnerOf(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (auto* owner = static_cast<Owner*>(create->lpCreateParams)) {
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
            WindowDispatch::Attach(*owner, window);
        }
    }
    return reinterpret_cast<Owner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

template <typename Owner>
LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Owner* owner = OwnerOf<Owner>(window, message, lParam);
    if (!owner)
        return DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = 0;
    RunGuarded([&] { result = owner->WindowProc({message, wParam, lParam}); });
    return result;
}

}  // namespace

LRESULT CALLBACK DispatchingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Dispatch<TControl>(window, message, wParam, lParam);
}

LRESULT CALLBACK ApplicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Dispatch<TApplication>(window, message, wParam, lParam);
}
