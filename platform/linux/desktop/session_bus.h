// Whether the session bus can be found at all, asked before Qt looks.
//
// libdbus takes the bus from DBUS_SESSION_BUS_ADDRESS, else from the socket
// $XDG_RUNTIME_DIR/bus, else it "autolaunches": it forks and runs
// dbus-launch, which finds a bus announced on the X display or starts one.
// Where no dbus-launch is installed, that fork finds nothing and costs the
// start 2 to 3 ms, every time.
#pragma once

#include <optional>
#include <string>
#include <vector>

// What libdbus looks at, in its order.
struct SessionBusPlaces
{
    std::optional<std::string> address;       // DBUS_SESSION_BUS_ADDRESS
    std::optional<std::string> runtimeFolder;  // XDG_RUNTIME_DIR
    // Where libdbus runs dbus-launch from: its own folder, then the PATH.
    std::vector<std::string> launcherFolders;

    static SessionBusPlaces OfThisProcess();
};

// True when none of the places holds a bus and no dbus-launch could look
// for one: asking libdbus would only fork to fail.
bool NoSessionBusToFind(const SessionBusPlaces& places);

// The address of the bus that libdbus would connect to without launching
// anything: the one named, or the runtime folder's socket; nothing when
// finding one would take dbus-launch.
std::optional<std::string> SessionBusAddress(const SessionBusPlaces& places);
