// Whether libdbus could find a session bus, from the places it looks at.
#include "scoped_env.h"
#include "session_bus.h"
#include "temp_dir.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A listening socket at the path, as a bus daemon leaves it.
void MakeSocket(const std::string& path)
{
    // bind creates the socket's file, and closing the descriptor does not remove it. What the
    // tests need is that file at the path; no process accepts connections on it.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy stops one byte short of the array, so the path stays
    // terminated. A path too long would be cut, and the socket would then lie elsewhere.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    close(fd);
}

void MakeProgram(const std::string& path, mode_t mode)
{
    WriteFile(path, "#!/bin/sh\nexit 1\n");
    // Set explicitly, so that the execute bits are those the row asks for whatever the umask.
    chmod(path.c_str(), mode);
}

TEST(SessionBus, FoundWhereLibdbusWouldFindOne)
{
    TempDir runtime, launchers;
    struct Row {
        const char* name;
        std::optional<std::string> address;
        std::function<void()> make;
        bool noBus;
    };
    // noBus is true where nothing can be found. An address counts without being tried, even one
    // that leads nowhere. Otherwise the entry named bus must itself be a socket, so a link to one
    // does not count, or a launcher must be an executable file.
    const Row rows[] = {
        {"nothing anywhere", std::nullopt, [] {}, true},
        {"an address", "unix:path=/nowhere", [] {}, false},
        {"an address that autolaunches", "autolaunch:", [] {}, false},
        {"a socket in the runtime folder", std::nullopt, [&] { MakeSocket(runtime / "bus"); }, false},
        {"a link to a socket", std::nullopt,
         [&] {
             MakeSocket(launchers / "socket");
             symlink((launchers / "socket").c_str(), (runtime / "bus").c_str());
         },
         true},
        {"a file that is no socket", std::nullopt, [&] { WriteFile(runtime / "bus", ""); }, true},
        {"a folder that is no socket", std::nullopt, [&] { mkdir((runtime / "bus").c_str(), 0700); }, true},
        {"a launcher to look with", std::nullopt, [&] { MakeProgram(launchers / "dbus-launch", 0755); }, false},
        {"a launcher that cannot run", std::nullopt, [&] { MakeProgram(launchers / "dbus-launch", 0644); }, true},
        {"a folder by the launcher's name", std::nullopt, [&] { mkdir((launchers / "dbus-launch").c_str(), 0755); },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share both folders, so each must start without the last one's entries: a
        // leftover bus would make bind fail or hide a missing launcher. Some entries are folders,
        // hence the recursive removal, which also accepts names that do not exist.
        for (const std::string& made : {runtime / "bus", launchers / "dbus-launch", launchers / "socket"})
            std::system(("rm -rf '" + made + "'").c_str());
        row.make();
        // The launcher sits in the second folder, so the search has to go on past one that does
        // not exist.
        const SessionBusPlaces places{row.address, runtime.path(), {"/nonexistent", launchers.path()}};
        EXPECT_EQ(NoSessionBusToFind(places), row.noBus);
    }
}

// Where the start asks the bus itself: only where no launcher is needed.
TEST(SessionBus, AddressOnlyWhereNothingIsLaunched)
{
    TempDir runtime, empty;
    MakeSocket(runtime / "bus");
    struct Row {
        const char* name;
        SessionBusPlaces places;
        std::optional<std::string> address;
    };
    // The runtime folder holds a socket in the first three rows, yet a named address comes first,
    // even if it gives no result: "autolaunch:" does not fall back to the socket. In a list, one
    // autolaunching entry is enough to give none.
    const Row rows[] = {
        {"the address named", {"unix:path=/a", runtime.path(), {}}, "unix:path=/a"},
        {"the runtime folder's socket", {std::nullopt, runtime.path(), {}}, "unix:path=" + (runtime / "bus")},
        {"an address that autolaunches", {"autolaunch:", runtime.path(), {}}, std::nullopt},
        {"a list that may autolaunch", {"unix:path=/a;autolaunch:", std::nullopt, {}}, std::nullopt},
        {"nothing but a launcher", {std::nullopt, empty.path(), {"/usr/bin"}}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SessionBusAddress(row.places), row.address);
    }
}

// libdbus takes the runtime folder's socket only when it is the caller's.
TEST(SessionBus, SomeoneElsesSocketIsNoBus)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a socket away needs root";
    TempDir runtime;
    MakeSocket(runtime / "bus");
    ASSERT_EQ(chown((runtime / "bus").c_str(), 65534, 65534), 0);
    // Neither an address nor a launcher folder is given, so the socket's owner alone decides the
    // result.
    EXPECT_TRUE(NoSessionBusToFind({std::nullopt, runtime.path(), {}}));
}

TEST(SessionBus, PlacesOfThisProcessAreLibdbussOwn)
{
    struct Row {
        const char* name;
        std::optional<std::string> address, runtime, path;
        SessionBusPlaces places;
    };
    // /usr/bin leads every list, whatever PATH holds. The rest is PATH split at each colon, with
    // an empty piece read as the current folder: "/b::/c:" gives /b, ".", /c and ".". An empty
    // PATH is one empty piece, while an unset one gives /bin and /usr/bin.
    const Row rows[] = {
        {"all named", "unix:path=/a", "/run/user/1", "/b:/c",
         {"unix:path=/a", "/run/user/1", {"/usr/bin", "/b", "/c"}}},
        {"empty is none", "", "", "", {std::nullopt, std::nullopt, {"/usr/bin", "."}}},
        {"an empty entry is the current folder", std::nullopt, std::nullopt, "/b::/c:",
         {std::nullopt, std::nullopt, {"/usr/bin", "/b", ".", "/c", "."}}},
        {"no PATH searches execvp's own", std::nullopt, std::nullopt, std::nullopt,
         {std::nullopt, std::nullopt, {"/usr/bin", "/bin", "/usr/bin"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", row.address), runtime("XDG_RUNTIME_DIR", row.runtime),
            path("PATH", row.path);
        const SessionBusPlaces places = SessionBusPlaces::OfThisProcess();
        EXPECT_EQ(places.address, row.places.address);
        EXPECT_EQ(places.runtimeFolder, row.places.runtimeFolder);
        EXPECT_EQ(places.launcherFolders, row.places.launcherFolders);
    }
}

}  // namespace
