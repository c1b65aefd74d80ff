#include "display_check.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <QLibraryInfo>
#include <QString>
#include <dirent.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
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

// The displays Qt tries, in its order, until one starts.
enum class Platform
{
    X,
    Wayland,
    Other,  // needs no display check (offscreen, vnc, ...)
};

std::vector<Platform> PlatformsToTry(int argc, char** argv)
{
    std::string chosen;
    if (std::optional<std::string_view> option = OptionValue(argc, argv, "-platform"))
        chosen = *option;
    else if (IsSet("QT_QPA_PLATFORM"))
        chosen = std::getenv("QT_QPA_PLATFORM");
    std::vector<Platform> platforms;
    if (chosen.empty()) {
        // Qt tries Wayland first where the session or a display names it.
        const char* session = std::getenv("XDG_SESSION_TYPE");
        if (IsSet("WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland"))
            platforms.push_back(Platform::Wayland);
        platforms.push_back(Platform::X);
        return platforms;
    }
    // "xcb:option" or "wayland;xcb": each in turn, without its options.
    for (size_t at = 0; at <= chosen.size();) {
        size_t end = chosen.find(';', at);
        if (end == std::string::npos)
            end = chosen.size();
        const std::string entry = chosen.substr(at, end - at);
        const std::string name = entry.substr(0, entry.find(':'));
        platforms.push_back(name == "xcb" ? Platform::X : name.starts_with("wayland") ? Platform::Wayland
                                                                                     : Platform::Other);
        at = end + 1;
    }
    return platforms;
}

// Whether one of Qt's platform folders holds a plug-in for Wayland, which
// Qt's start would otherwise warn that it could not find.
bool HasWaylandPlugin()
{
    std::vector<std::string> folders;
    if (IsSet("QT_QPA_PLATFORM_PLUGIN_PATH"))
        folders.push_back(std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"));
    if (IsSet("QT_PLUGIN_PATH")) {
        const std::string paths = std::getenv("QT_PLUGIN_PATH");
        for (size_t at = 0; at <= paths.size();) {
            const size_t end = std::min(paths.find(':', at), paths.size());
            folders.push_back(paths.substr(at, end - at) + "/platforms");
            at = end + 1;
        }
    }
    folders.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms");
    for (const std::string& folder : folders) {
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            continue;
        bool found = false;
        while (dirent* entry = readdir(dir))
            found |= std::string_view(entry->d_name).starts_with("libqwayland");
        closedir(dir);
        if (found)
            return true;
    }
    return false;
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

// Why the Wayland display cannot be used, or nothing when it can: its
// socket must answer, and Qt must have its plug-in for Wayland.
std::optional<std::string> WhyNoWayland(const std::string& name)
{
    if (IsSet("WAYLAND_SOCKET"))
        return std::nullopt;  // handed over already connected
    std::string path = name;
    if (!name.starts_with('/')) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || *runtime != '/')
            return std::string("XDG_RUNTIME_DIR is not set");
        path = std::string(runtime) + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return std::strerror(ENAMETOOLONG);
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return std::strerror(errno);
    const bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 || errno == EAGAIN;
    const int error = errno;
    close(fd);
    if (!answers)
        return "no Wayland compositor answers at " + path + ": " + std::strerror(error);
    if (!HasWaylandPlugin())
        return std::string("Qt has no plug-in for Wayland here (qt6-wayland)");
    return std::nullopt;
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
    // Qt takes the first platform that starts, and aborts when none does.
    std::string reasons;
    bool waylandPassedOver = false;
    for (Platform platform : PlatformsToTry(argc, argv)) {
        std::string which;
        std::optional<std::string> why;
        if (platform == Platform::Other) {
            return;
        } else if (platform == Platform::Wayland) {
            const std::string display = IsSet("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "wayland-0";
            which = "the Wayland display " + display;
            why = WhyNoWayland(display);
        } else {
            const std::optional<std::string_view> option = OptionValue(argc, argv, "-display");
            const std::string display = option ? std::string(*option) : IsSet("DISPLAY") ? std::getenv("DISPLAY") : "";
            which = display.empty() ? "an X display" : "the X display " + display;
            why = display.empty() ? "DISPLAY is not set" : WhyNotOpened(display, connection_);
        }
        if (!why) {
            // Straight to X, without Qt's warnings about the Wayland it passed over.
            if (waylandPassedOver && !IsSet("QT_QPA_PLATFORM") && !OptionValue(argc, argv, "-platform") &&
                setenv("QT_QPA_PLATFORM", "xcb", 1) == 0)
                namedXForStart_ = true;
            return;
        }
        waylandPassedOver |= platform == Platform::Wayland;
        reasons += (reasons.empty() ? "" : "; nor ") + which + ": " + *why;
        LetGo();
    }
    std::fprintf(stderr, "%.*s: cannot open %s\n", static_cast<int>(name.size()), name.data(), reasons.c_str());
    reported_ = true;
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
    if (namedXForStart_)
        unsetenv("QT_QPA_PLATFORM");
    namedXForStart_ = false;
}
