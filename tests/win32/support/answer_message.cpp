/*
 * Runs a callback that may block in a message box, and reads and answers that box from a timer
 * which the box's own message loop dispatches. AnswerMessage points answered at its local result
 * while work runs; LookForBox searches the thread's windows on each tick until AnswerBox has
 * filled that result. The box must therefore come up on the calling thread, and only the first one
 * found is recorded.
 */
#include "answer_message.h"

#include "win32.h"

namespace {

std::optional<MessageShown>* answered = nullptr;

BOOL CALLBACK CountButton(HWND child, LPARAM count)
{
    char name[16] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Button") == 0 && IsWindowVisible(child))
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

struct OtherWindows
{
    HWND box;
    int enabled;
};

BOOL CALLBACK CountEnabled(HWND window, LPARAM others)
{
    auto& o = *reinterpret_cast<OtherWindows*>(others);
    // The box is left out, so an owner that it disabled adds nothing and 0 means that no other
    // window of the thread takes input.
    if (window != o.box && IsWindowVisible(window) && IsWindowEnabled(window))
        ++o.enabled;
    return TRUE;
}

BOOL CALLBACK AnswerBox(HWND window, LPARAM)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") != 0 || !IsWindowVisible(window))
        return TRUE;
    char text[512] = {}, title[256] = {};
    GetDlgItemTextA(window, 0xFFFF, text, sizeof text);  // the box's text
    GetWindowTextA(window, title, sizeof title);
    MessageShown shown{text, title};
    // The icon is a static picture of its own: id 0x14 on Windows, 0x440 on Wine.
    const LRESULT error = reinterpret_cast<LRESULT>(LoadIconA(nullptr, IDI_HAND));
    for (int id : {0x14, 0x440})
        if (HWND icon = GetDlgItem(window, id))
            shown.errorIcon = shown.errorIcon || SendMessageA(icon, STM_GETICON, 0, 0) == error;
    EnumChildWindows(window, CountButton, reinterpret_cast<LPARAM>(&shown.buttons));
    shown.owner = GetWindow(window, GW_OWNER);
    OtherWindows others{window, 0};
    EnumThreadWindows(GetCurrentThreadId(), CountEnabled, reinterpret_cast<LPARAM>(&others));
    shown.othersEnabled = others.enabled;
    *answered = shown;
    // Posted, not sent: the timer callback returns before the box handles OK and closes.
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    return FALSE;
}

void CALLBACK LookForBox(HWND, UINT, UINT_PTR, DWORD)
{
    if (answered && !*answered)
        EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0);
}

}  // namespace

std::optional<MessageShown> AnswerMessage(const std::function<void()>& work)
{
    std::optional<MessageShown> shown;
    answered = &shown;
    // Fires inside the box's own loop.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, LookForBox);
    work();
    KillTimer(nullptr, timer);
    answered = nullptr;
    return shown;
}
