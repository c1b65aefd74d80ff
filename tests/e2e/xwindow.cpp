// What the end-to-end tests ask of an X window besides input.
//
//   xwindow close WINDOW-ID
// asks it to close the way a window manager's close box does: a
// WM_DELETE_WINDOW message, which the program may answer as it likes.
//
//   xwindow sync WINDOW-ID
// returns once the program that owns the window has handled all the input
// sent to it before: it answers a window manager's ping (_NET_WM_PING) when
// it comes to it. Twice, since a toolkit may answer a ping before it hands
// on the input that it read with it. Fails when the window goes, or after
// 60 seconds without an answer.
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace {

constexpr int kAnswerMilliseconds = 60000;

bool windowGone = false;

// A window that has gone is an answer too, not the end of this program.
int NoteError(Display*, XErrorEvent* error)
{
    windowGone = windowGone || error->error_code == BadWindow;
    return 0;
}

void SendProtocol(Display* display, Window window, const char* protocol, long detail)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, protocol, False));
    event.xclient.data.l[1] = detail;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// Waits for the program's answer to the ping of that number.
bool Answered(Display* display, Window window, long number)
{
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window)
                return false;
            if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == ping &&
                event.xclient.data.l[1] == number)
                return true;
        }
        if (poll(&connection, 1, kAnswerMilliseconds) <= 0)
            return false;
    }
}

int Sync(Display* display, Window window)
{
    // The answer goes to the root window, as to a window manager.
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask | SubstructureNotifyMask);
    XSelectInput(display, window, StructureNotifyMask);
    for (long number = 1; number <= 2; ++number) {
        SendProtocol(display, window, "_NET_WM_PING", number);
        XSync(display, False);
        if (windowGone || !Answered(display, window, number)) {
            std::fprintf(stderr, "xwindow: the window's program did not answer\n");
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool sync = argc == 3 && std::strcmp(argv[1], "sync") == 0;
    if (!close && !sync) {
        std::fprintf(stderr, "usage: xwindow close|sync WINDOW-ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xwindow: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(NoteError);
    const auto window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    int status = 0;
    if (close)
        SendProtocol(display, window, "WM_DELETE_WINDOW", CurrentTime);
    else
        status = Sync(display, window);
    XCloseDisplay(display);
    return status;
}
