// Times a program from launch until the X server maps its first top-level
// window that can be seen, as the server itself reports it, and reads its
// memory. A window of one pixel is not counted: Wine maps so a window of no
// size, as the Windows program's application window is.
//
//   xmap_time [--settle SECONDS] [--where] -- COMMAND [ARGUMENT...]
//
// Prints "SECONDS-TO-MAP PEAK-RSS-KIB ANONYMOUS-KIB-AT-MAP", and with
// --where "LIBRARIES HEAP OTHER" after them. The anonymous memory is the
// program's alone (library pages are shared with every other program of the
// desktop), read when the map is reported; the last three split it by where
// it lies: in the libraries' own mappings (the pages the dynamic linker
// wrote on loading them, and their variables), in the heap, and elsewhere
// (stacks, threads' heaps, large allocations). The program is ended with
// SIGTERM once it has been mapped for the settle time (default 0.5 s).
#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether the window is more than a pixel; one that has gone is not.
bool CanBeSeen(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.width * attributes.height > 1;
}

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

struct Anonymous
{
    long total = -1, libraries = 0, heap = 0, other = 0;  // KiB
};

// A mapping's first line in smaps, "start-end perms offset dev inode [name]",
// as against the "Field: value" lines that follow it.
bool IsMappingLine(const char* line)
{
    const char* space = std::strchr(line, ' ');
    const char* colon = std::strchr(line, ':');
    return space && (!colon || colon > space);
}

// The "Anonymous:" lines of /proc/PID/smaps, by the mapping they are in.
Anonymous AnonymousKib(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/smaps", static_cast<int>(pid));
    FILE* smaps = std::fopen(path, "r");
    Anonymous memory;
    if (!smaps)
        return memory;
    memory.total = 0;
    long* place = &memory.other;
    char line[4096];
    while (std::fgets(line, sizeof line, smaps)) {
        long kib = 0;
        if (IsMappingLine(line)) {
            char name[4096] = "";
            std::sscanf(line, "%*s %*s %*s %*s %*s %4095s", name);
            place = name[0] == '/'                    ? &memory.libraries
                    : std::strcmp(name, "[heap]") == 0 ? &memory.heap
                                                       : &memory.other;
        } else if (std::sscanf(line, "Anonymous: %ld kB", &kib) == 1) {
            *place += kib;
            memory.total += kib;
        }
    }
    std::fclose(smaps);
    return memory;
}

int Usage()
{
    std::fprintf(stderr, "usage: xmap_time [--settle SECONDS] [--where] -- COMMAND [ARGUMENT...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    double settle = 0.5;
    int at = 1;
    if (at + 1 < argc && std::strcmp(argv[at], "--settle") == 0) {
        settle = std::atof(argv[at + 1]);
        at += 2;
    }
    const bool where = at < argc && std::strcmp(argv[at], "--where") == 0;
    at += where ? 1 : 0;
    if (at >= argc || std::strcmp(argv[at], "--") != 0 || at + 1 >= argc)
        return Usage();
    char** command = argv + at + 1;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xmap_time: cannot open the display\n");
        return 1;
    }
    // A window that goes between its map and the look at its size is no
    // failure of the look.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // Selected before the program starts, so that no map can be missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = Now();
    pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }

    double mapped = -1;
    Anonymous anonymous;
    while (mapped < 0 && Now() - start < 30) {
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fprintf(stderr, "xmap_time: %s ended before mapping a window\n", command[0]);
                return 1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect && CanBeSeen(display, event.xmap.window)) {
            mapped = Now() - start;
            anonymous = AnonymousKib(child);
        }
    }
    if (mapped < 0) {
        kill(child, SIGKILL);
        std::fprintf(stderr, "xmap_time: no window was mapped\n");
        return 1;
    }
    usleep(static_cast<useconds_t>(settle * 1e6));
    kill(child, SIGTERM);
    rusage usage{};
    int status;
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    std::printf("%.6f %ld %ld", mapped, usage.ru_maxrss, anonymous.total);
    if (where)
        std::printf(" %ld %ld %ld", anonymous.libraries, anonymous.heap, anonymous.other);
    std::printf("\n");
    XCloseDisplay(display);
    return 0;
}
