// What the start names for Qt's start and puts back after it, and whether
// Qt's start may take a font. Each row runs in a process of its own: the
// start changes the environment and Qt's settings of the process.
#include "desktop_start.h"
#include "scoped_env.h"
#include "session_bus.h"
#include "temp_dir.h"

#include <QApplication>
#include <QDBusConnection>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the check in a child; it fails there by saying why on stderr.
bool InChild(const std::function<bool()>& check)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
        _exit(check() ? 0 : 1);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool Expect(const char* what, const std::optional<std::string>& got, const std::optional<std::string>& expected)
{
    if (got == expected)
        return true;
    std::fprintf(stderr, "%s: %s, expected %s\n", what, got.value_or("(unset)").c_str(),
                 expected.value_or("(unset)").c_str());
    return false;
}

// The variable while Qt starts and after, as the start leaves it.
bool NamedForQtStartOnly(const char* variable, const std::optional<std::string>& whileStarting,
                         const std::optional<std::string>& after)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "start_environment_tests";
    char* argv[] = {name, nullptr};
    DesktopStart desktop(argc, argv);
    bool good = Expect("while Qt starts", Variable(variable), whileStarting);
    QApplication qt(argc, argv);
    desktop.Started(qt);
    return Expect("after the start", Variable(variable), after) && good;
}

TEST(StartEnvironment, NoInputMethodUnlessTheUserNamesOne)
{
    {
        ScopedEnv none("QT_IM_MODULE", std::nullopt);
        EXPECT_TRUE(InChild([] { return NamedForQtStartOnly("QT_IM_MODULE", "none", std::nullopt); }));
    }
    ScopedEnv ibus("QT_IM_MODULE", "ibus");
    EXPECT_TRUE(InChild([] { return NamedForQtStartOnly("QT_IM_MODULE", "ibus", "ibus"); }));
}

// With no bus in any place libdbus looks at, Qt's one attempt fails at once,
// and later ones find that failure: nothing forks when the bridge asks.
TEST(StartEnvironment, NoBusToFindIsNotLookedFor)
{
    TempDir runtime, programs;
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::nullopt), runtimeFolder("XDG_RUNTIME_DIR", runtime.path()),
        path("PATH", programs.path());
    // This machine's own dbus-launch, if it has one, is looked with.
    const bool noBus = NoSessionBusToFind(SessionBusPlaces::OfThisProcess());
    EXPECT_TRUE(InChild([noBus] {
        const bool named = NamedForQtStartOnly(
            "DBUS_SESSION_BUS_ADDRESS", noBus ? std::optional<std::string>("disabled:") : std::nullopt, std::nullopt);
        if (QDBusConnection::sessionBus().isConnected()) {
            std::fprintf(stderr, "a session bus was found\n");
            return false;
        }
        return named;
    }));
}

TEST(StartEnvironment, ABusTheUserNamesIsKept)
{
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    EXPECT_TRUE(InChild([] {
        return NamedForQtStartOnly("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus",
                                   "unix:path=/nonexistent/bus");
    }));
}

// Qt's own themes and styles take no font while Qt starts, so fontconfig
// may load beside it; a plug-in the user names might ask fontconfig first.
TEST(StartEnvironment, FontsLoadBesideQtsStartWithItsOwnThemeAndStyle)
{
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, const char*>> variables;
        std::vector<std::string> arguments;
        bool noFont;
    };
    const Row rows[] = {
        {"no desktop", {}, {}, true},
        {"GNOME, with Qt's own GNOME theme", {{"XDG_CURRENT_DESKTOP", "GNOME"}}, {}, true},
        {"KDE, whose theme may be a plug-in", {{"XDG_CURRENT_DESKTOP", "KDE"}}, {}, false},
        {"a desktop named by its session only", {{"DESKTOP_SESSION", "xfce"}}, {}, false},
        {"a theme the user names", {{"XDG_CURRENT_DESKTOP", "GNOME"}, {"QT_QPA_PLATFORMTHEME", "gtk3"}}, {}, false},
        {"a theme on the command line", {}, {"-platformtheme", "gtk3"}, false},
        {"a theme on the command line, with =", {}, {"--platformtheme=gtk3"}, false},
        {"a style the user names", {{"QT_STYLE_OVERRIDE", "kvantum"}}, {}, false},
        {"a style on the command line", {}, {"-style", "kvantum"}, false},
        {"a style sheet, which is no style", {}, {"-stylesheet", "dialog.qss"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(InChild([&row] {
            for (const char* variable : {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                         "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"})
                unsetenv(variable);
            for (const auto& [variable, value] : row.variables)
                setenv(variable, value, 1);
            std::vector<std::string> arguments = {"start_environment_tests"};
            arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
            std::vector<char*> argv;
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            const bool noFont = DesktopStart(static_cast<int>(arguments.size()), argv.data()).StartTakesNoFont();
            if (noFont != row.noFont)
                std::fprintf(stderr, "takes no font: %d\n", noFont);
            return noFont == row.noFont;
        }));
    }
}

}  // namespace
