// The profile rules' table through the system's own profile service, each
// row in a file of its own.
#include "profile_cases.h"
#include "win32.h"
#include "windows_folder.h"

const bool kTheSystemsOwnService = true;

namespace {

// A file of the row's own: the service keeps files it has read in a cache,
// which a file of the same name written again might not refresh.
std::string RowFile(const TempFolder& folder, const ProfileCase& c, const char* use)
{
    const std::string file = folder / (std::string(c.name) + "-" + use + ".ini");
    WriteFile(file, c.before);
    return file;
}

}  // namespace

std::optional<std::string> WrittenByTheService(const ProfileCase& c)
{
    TempFolder folder;
    const std::string file = RowFile(folder, c, "write");
    const BOOL written = WritePrivateProfileStringA(c.section, c.key, c.value, file.c_str());
    // What the service keeps in its cache goes to the file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
    if (!written)
        return std::nullopt;
    return ReadFile(file);
}

std::optional<std::string> ReadByTheService(const ProfileCase& c)
{
    TempFolder folder;
    const std::string file = RowFile(folder, c, "read");
    // A default that no row's value is, given back when there is none.
    const std::string none = "\x01 none";
    char value[1024];
    const DWORD length = GetPrivateProfileStringA(c.section, c.key, none.c_str(), value, sizeof value, file.c_str());
    const std::string read(value, length);
    if (read == none)
        return std::nullopt;
    return read;
}
