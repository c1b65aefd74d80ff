// The least a Win32 program with the dialog's controls does to start: the
// same five system controls (the program's manifest gives it the same
// common controls) in a plain window at the designed place, in the form's
// font, nothing read, nothing bound. The Wine comparison measures it beside
// win98cd.exe to show what Wine and the controls cost.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND Control(HWND parent, const char* kind, const char* text, DWORD style, int left, int top, int width,
             int height, HFONT font)
{
    HWND control = CreateWindowExA(kind[0] == 'L' || kind[0] == 'C' ? WS_EX_CLIENTEDGE : 0, kind, text,
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, left, top, width, height, parent,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "BareWin32Window";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Please insert Win98 CD", WS_OVERLAPPEDWINDOW,
                                  328, 132, 328, 290, nullptr, nullptr, instance, nullptr);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");

    HWND files = Control(window, "LISTBOX", "", LBS_NOINTEGRALHEIGHT, 8, 16, 225, 17, font);
    SendMessageA(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("PRECOPY2.CAB"));
    HWND folders = Control(window, "LISTBOX", "", LBS_NOINTEGRALHEIGHT | WS_VSCROLL, 8, 48, 225, 177, font);
    static const char* const shown[] = {"c:\\", "tmp", "CDROM", "WIN98"};
    for (const char* folder : shown)
        SendMessageA(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(folder));
    HWND drives = Control(window, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 8, 232, 225, 200, font);
    SendMessageA(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("c:"));
    SendMessageA(drives, CB_SETCURSEL, 0, 0);
    Control(window, "BUTTON", "OK", BS_PUSHBUTTON, 240, 16, 73, 25, font);
    Control(window, "BUTTON", "Cancel", BS_PUSHBUTTON, 240, 48, 73, 25, font);

    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
