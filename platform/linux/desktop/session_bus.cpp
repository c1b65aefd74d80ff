#include "session_bus.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Where Debian's libdbus runs dbus-launch from before it searches the PATH.
const char kLibdbusProgramFolder[] = "/usr/bin";
// execvp's search without a PATH.
const char kDefaultPath[] = "/bin:/usr/bin";

// libdbus takes an empty variable for none.
std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return value;
}

// The PATH's folders as execvp searches them: an empty entry is the
// current folder.
std::vector<std::string> PathFolders()
{
    const char* named = std::getenv("PATH");
    const std::string path = named ? named : kDefaultPath;
    std::vector<std::string> folders;
    for (size_t start = 0;;) {
        const size_t colon = path.find(':', start);
        const std::string folder = path.substr(start, colon == std::string::npos ? colon : colon - start);
        folders.push_back(folder.empty() ? "." : folder);
        if (colon == std::string::npos)
            return folders;
        start = colon + 1;
    }
}

// libdbus uses the runtime folder's socket only when it is the caller's,
// and not through a link.
bool IsOwnSocket(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid();
}

bool IsProgram(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

SessionBusPlaces SessionBusPlaces::OfThisProcess()
{
    SessionBusPlaces places{Variable("DBUS_SESSION_BUS_ADDRESS"), Variable("XDG_RUNTIME_DIR"), {kLibdbusProgramFolder}};
    for (std::string& folder : PathFolders())
        places.launcherFolders.push_back(std::move(folder));
    return places;
}

std::optional<std::string> SessionBusAddress(const SessionBusPlaces& places)
{
    if (places.address)
        return places.address->find("autolaunch:") == std::string::npos ? places.address : std::nullopt;
    if (places.runtimeFolder && IsOwnSocket(*places.runtimeFolder + "/bus"))
        return "unix:path=" + *places.runtimeFolder + "/bus";
    return std::nullopt;
}

bool NoSessionBusToFind(const SessionBusPlaces& places)
{
    if (places.address || (places.runtimeFolder && IsOwnSocket(*places.runtimeFolder + "/bus")))
        return false;
    for (const std::string& folder : places.launcherFolders)
        if (IsProgram(folder + "/dbus-launch"))
            return false;
    return true;
}
