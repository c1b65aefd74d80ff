#include "display_check.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// The value of a Qt option, taken with one dash or two; nullopt when absent.
std::optional<std::string_view> OptionValue(int argc, char** argv, std::string_view option)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg == option)
            return i + 1 < argc ? argv[i + 1] : "";
    }
    return std::nullopt;
}

// Named as the program was started, as commands name themselves.
std::string_view ProgramName(int argc, char** argv)
{
    const std::string_view program = argc > 0 ? argv[0] : "";
    return program.substr(program.rfind('/') + 1);
}

// The X display Qt is going to open, or nullopt when Qt is going to use
// another platform or has to decide for itself (a Wayland session).
std::optional<std::string> XDisplayToOpen(int argc, char** argv)
{
    std::string platform;
    if (std::optional<std::string_view> option = OptionValue(argc, argv, "-platform"))
        platform = *option;
    else if (IsSet("QT_QPA_PLATFORM"))
        platform = std::getenv("QT_QPA_PLATFORM");
    // "xcb:option" or "xcb;wayland": the first platform Qt tries.
    platform = platform.substr(0, platform.find_first_of(":;"));
    const std::optional<std::string_view> display = OptionValue(argc, argv, "-display");
    const bool x = platform == "xcb" || (platform.empty() && (display || !IsSet("WAYLAND_DISPLAY")));
    if (!x)
        return std::nullopt;
    return display ? std::string(*display) : IsSet("DISPLAY") ? std::getenv("DISPLAY") : "";
}

// What the X library wrote on standard error while it connected: the X
// server's own words when it refused us. The library writes them there
// itself, without a line feed, so they are caught on the way.
class CaughtStandardError
{
public:
    CaughtStandardError()
    {
        // Non-blocking: a writer that fills the pipe loses the rest, never waits.
        if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0 || (saved_ = dup(STDERR_FILENO)) < 0 ||
            dup2(pipe_[1], STDERR_FILENO) < 0)
            Restore();
    }
    ~CaughtStandardError()
    {
        Restore();
        if (pipe_[0] >= 0)
            close(pipe_[0]);
    }

    // Stops catching; the words, on one line.
    std::string Words()
    {
        Restore();
        std::string words;
        char buffer[512];
        for (ssize_t got; pipe_[0] >= 0 && (got = read(pipe_[0], buffer, sizeof buffer)) > 0;)
            words.append(buffer, static_cast<size_t>(got));
        for (char& c : words)
            if (c == '\n' || c == '\r')
                c = ' ';
        while (!words.empty() && words.back() == ' ')
            words.pop_back();
        return words;
    }

private:
    void Restore()
    {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        if (pipe_[1] >= 0) {
            close(pipe_[1]);
            pipe_[1] = -1;
        }
    }

    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

// Why the display cannot be opened, or nothing when it can; the connection
// made to find out, open or not.
std::optional<std::string> WhyNotOpened(const std::string& display, xcb_connection_t*& connection)
{
    CaughtStandardError caught;
    errno = 0;
    int screen = 0;
    connection = xcb_connect(display.c_str(), &screen);
    int error = xcb_connection_has_error(connection);
    const int system = errno;
    // The library leaves the screen number to its caller, as Qt checks it.
    if (!error && screen >= xcb_setup_roots_length(xcb_get_setup(connection)))
        error = XCB_CONN_CLOSED_INVALID_SCREEN;
    const std::string words = caught.Words();
    switch (error) {
    case 0:
        return std::nullopt;
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "it has no screen " + std::to_string(screen);
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        return std::strerror(ENOMEM);
    default:
        if (!words.empty())
            return "the X server refused the connection: " + words;
        if (system != 0)
            return std::strerror(system);
        return "no X server answers there";
    }
}

}  // namespace

DisplayCheck::DisplayCheck(int argc, char** argv)
{
    const std::string_view name = ProgramName(argc, argv);
    const bool platformChosen =
        IsSet("QT_QPA_PLATFORM") || OptionValue(argc, argv, "-platform") || OptionValue(argc, argv, "-display");
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !platformChosen) {
        std::fprintf(stderr, "%.*s: no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
                     static_cast<int>(name.size()), name.data());
        reported_ = true;
        return;
    }
    const std::optional<std::string> display = XDisplayToOpen(argc, argv);
    if (!display)
        return;
    const std::optional<std::string> why =
        display->empty() ? "DISPLAY is not set" : WhyNotOpened(*display, connection_);
    if (!why)
        return;
    const std::string which = display->empty() ? "an X display" : "the X display " + *display;
    std::fprintf(stderr, "%.*s: cannot open %s: %s\n", static_cast<int>(name.size()), name.data(), which.c_str(),
                 why->c_str());
    reported_ = true;
    LetGo();
}

DisplayCheck::~DisplayCheck()
{
    LetGo();
}

void DisplayCheck::LetGo()
{
    if (connection_)
        xcb_disconnect(connection_);
    connection_ = nullptr;
}
