// Reads top-level windows of another program the way a screen reader
// does, through the system's own messages, so that the tests can see what
// the dialog shows without reaching into it.
//
//   window_reader
//
// Answers one request a line on standard input, the caption TITLE of the
// window to read, or its class and caption, CLASS<TAB>TITLE, until standard
// input ends; each answer ends with a line "end". It finds the visible
// top-level window so captioned (and of that class) and prints,
// one line each, tab-separated, in screen pixels:
//   window LEFT TOP RIGHT BOTTOM CLIENT-LEFT CLIENT-TOP FOCUSED-CHILD-INDEX MOVING STATE ENABLED OWNER
//   close X Y                 (the middle of the caption's close box)
//   control INDEX CLASS LEFT TOP RIGHT BOTTOM TEXT
//   item CONTROL-INDEX ROW SELECTED LEFT TOP RIGHT BOTTOM PICTURE TEXT
//   dropped CONTROL-INDEX 0-OR-1
// Controls come in the order of their windows' Z order, which is their
// creation order; CLASS is the system class they are built on (ListBox,
// ComboBox, Button, Static); FOCUSED-CHILD-INDEX is the control with the
// keyboard focus, -1 for none; MOVING is 1 while the window's thread holds
// it in the loop that moves it by its caption; STATE is how it is shown:
// normal, maximised or minimised; ENABLED is 1 while it takes input, 0
// while it is disabled; OWNER is the class of the window that owns it, "-"
// for none. The rows of a combo box
// have a place only while it is dropped. PICTURE is a checksum of what the
// screen shows in the square at the row's left, where a drive or folder
// row has its picture; 0 for a row with no place. When there is no such
// window the answer is the line "none".
//
// One reader serves a whole test: a Wine process takes a good part of a
// second to start, an answer some milliseconds.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Rect {
    long left, top, right, bottom;
};

Rect ScreenRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

Rect ToScreen(HWND window, RECT r)
{
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(window, nullptr, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

std::string BaseClass(HWND window)
{
    char name[64] = "";
    RealGetWindowClassA(window, name, sizeof name);
    return name;
}

std::string Text(HWND window)
{
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Row texts are asked for in UTF-16: Wine hands another process's ANSI
// caller the wide text unconverted. They are printed in UTF-8, as the test
// reads them.
std::string RowText(HWND control, UINT lengthMessage, UINT textMessage, LRESULT row)
{
    std::wstring wide(SendMessageW(control, lengthMessage, row, 0) + 1, L'\0');
    SendMessageW(control, textMessage, row, reinterpret_cast<LPARAM>(wide.data()));
    char text[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text, sizeof text, nullptr, nullptr);
    return text;
}

// The pixels of the square at the row's left on the screen, folded into one
// number: rows with the same picture have the same checksum. The square is
// copied off the screen in one piece: the screen's pixels one by one would
// each be a request to the X server.
unsigned long PictureChecksum(const Rect& row)
{
    if (row.right <= row.left)
        return 0;
    const long size = row.bottom - row.top;
    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    HBITMAP square = CreateCompatibleBitmap(screen, size, size);
    HGDIOBJ before = SelectObject(copy, square);
    BitBlt(copy, 0, 0, size, size, screen, row.left, row.top, SRCCOPY);
    unsigned long sum = 0;
    for (long y = 0; y < size; ++y)
        for (long x = 0; x < size; ++x)
            sum = sum * 31 + GetPixel(copy, x, y);
    SelectObject(copy, before);
    DeleteObject(square);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    return sum;
}

void PrintRect(const Rect& r)
{
    std::printf("\t%ld\t%ld\t%ld\t%ld", r.left, r.top, r.right, r.bottom);
}

// The rows of a list box, as the list itself reports them.
void PrintListRows(HWND list, int index)
{
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        const std::string text = RowText(list, LB_GETTEXTLEN, LB_GETTEXT, row);
        RECT r{};
        SendMessageA(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
        const Rect place = ToScreen(list, r);
        std::printf("item\t%d\t%ld\t%d", index, static_cast<long>(row), row == selected);
        PrintRect(place);
        std::printf("\t%lx\t%s\n", PictureChecksum(place), text.c_str());
    }
}

// A combo box's rows live in its drop-down list, a window of its own
// (class ComboLBox) beside the top-level windows, shown while the box is
// dropped. Asking the box for it does not cross processes; the one shown
// on the box's thread is it.
struct DropDownSearch {
    DWORD thread;
    HWND found;
};

BOOL CALLBACK FindDropDown(HWND window, LPARAM search)
{
    auto* wanted = reinterpret_cast<DropDownSearch*>(search);
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "ComboLBox") == 0 && IsWindowVisible(window) &&
        GetWindowThreadProcessId(window, nullptr) == wanted->thread) {
        wanted->found = window;
        return FALSE;
    }
    return TRUE;
}

void PrintComboRows(HWND box, int index)
{
    const bool dropped = SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0);
    DropDownSearch search{GetWindowThreadProcessId(box, nullptr), nullptr};
    if (dropped)
        EnumWindows(FindDropDown, reinterpret_cast<LPARAM>(&search));
    const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
    const LRESULT selected = SendMessageA(box, CB_GETCURSEL, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        Rect place{0, 0, 0, 0};
        if (search.found) {
            RECT r{};
            SendMessageA(search.found, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
            place = ToScreen(search.found, r);
        }
        std::printf("item\t%d\t%ld\t%d", index, static_cast<long>(row), row == selected);
        PrintRect(place);
        std::printf("\t%lx\t%s\n", PictureChecksum(place), RowText(box, CB_GETLBTEXTLEN, CB_GETLBTEXT, row).c_str());
    }
    std::printf("dropped\t%d\t%d\n", index, dropped);
}

// Where the window itself says a click closes it, along the caption's
// middle; 0, 0 when it has no close box.
POINT CloseBox(HWND window)
{
    TITLEBARINFO caption{};
    caption.cbSize = sizeof caption;
    GetTitleBarInfo(window, &caption);
    const long y = (caption.rcTitleBar.top + caption.rcTitleBar.bottom) / 2;
    long right = 0;
    for (long x = caption.rcTitleBar.right; x >= caption.rcTitleBar.left; --x) {
        const bool closes = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE;
        if (closes && !right)
            right = x;
        else if (!closes && right)
            return {(x + 1 + right) / 2, y};
    }
    return {0, 0};
}

BOOL CALLBACK CollectChild(HWND child, LPARAM children)
{
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

void Describe(HWND window)
{
    std::vector<HWND> children;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    int focused = -1;
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == thread.hwndFocus || IsChild(children[i], thread.hwndFocus))
            focused = static_cast<int>(i);

    POINT client{0, 0};
    ClientToScreen(window, &client);
    std::printf("window");
    PrintRect(ScreenRect(window));
    const char* state = IsIconic(window) ? "minimised" : IsZoomed(window) ? "maximised" : "normal";
    const HWND owner = GetWindow(window, GW_OWNER);
    std::printf("\t%ld\t%ld\t%d\t%d\t%s\t%d\t%s\n", client.x, client.y, focused, thread.hwndMoveSize == window, state,
                IsWindowEnabled(window) != 0, owner ? BaseClass(owner).c_str() : "-");
    const POINT close = CloseBox(window);
    std::printf("close\t%ld\t%ld\n", close.x, close.y);
    for (size_t i = 0; i < children.size(); ++i) {
        HWND child = children[i];
        const std::string kind = BaseClass(child);
        std::printf("control\t%d\t%s", static_cast<int>(i), kind.c_str());
        PrintRect(ScreenRect(child));
        std::printf("\t%s\n", Text(child).c_str());
        if (kind == "ListBox")
            PrintListRows(child, static_cast<int>(i));
        else if (kind == "ComboBox")
            PrintComboRows(child, static_cast<int>(i));
    }
}

}  // namespace

int main()
{
    // Lines end in LF alone, as the test reads them.
    _setmode(_fileno(stdout), _O_BINARY);
    char request[512];
    while (std::fgets(request, sizeof request, stdin)) {
        request[std::strcspn(request, "\r\n")] = '\0';
        char* title = std::strchr(request, '\t');
        const char* windowClass = title ? request : nullptr;
        if (title)
            *title++ = '\0';
        else
            title = request;
        HWND window = FindWindowA(windowClass, title);
        if (window && IsWindowVisible(window))
            Describe(window);
        else
            std::puts("none");
        std::puts("end");
        std::fflush(stdout);
    }
    return 0;
}
