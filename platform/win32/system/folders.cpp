#include "folders.h"

#include "ascii_case.h"
#include "entry_names.h"
#include "exceptions.h"
#include "folder_path.h"
#include "folder_search.h"
#include "wide_functions.h"
#include "win32.h"

#include <algorithm>

namespace folders {
namespace {

[[noreturn]] void FailWithLastError()
{
    throw EInOutError(static_cast<int>(GetLastError()));
}

// The wide name of the process's current folder in the form that the code
// page spells, the short one where the long one does not spell: the
// folder that the process was started in may have any name.
std::optional<std::string> SpeltCurrent(const WideFunctions& wide)
{
    std::wstring folder(MAX_PATH + 1, L'\0');
    DWORD length = wide.getCurrentDirectory(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0 || length > MAX_PATH)
        return std::nullopt;
    folder.resize(length);
    if (std::optional<std::string> spelt = AnsiSpelling(folder))
        return spelt;
    std::wstring shortForm(MAX_PATH + 1, L'\0');
    length = wide.getShortPathName(folder.c_str(), shortForm.data(), static_cast<DWORD>(shortForm.size()));
    if (length == 0 || length > MAX_PATH)
        return std::nullopt;
    shortForm.resize(length);
    return AnsiSpelling(shortForm);
}

bool CasePreserving(const std::string& folder)
{
    const char root[] = {folder.empty() ? 'C' : folder[0], ':', '\\', '\0'};
    DWORD flags = 0;
    // If the volume cannot be asked, names stay as they are stored.
    if (!GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
        return true;
    return (flags & (FS_CASE_IS_PRESERVED | FS_CASE_SENSITIVE)) != 0;
}

}  // namespace

std::string Current()
{
    if (const WideFunctions* wide = SystemWideFunctions())
        if (std::optional<std::string> spelt = SpeltCurrent(*wide))
            return *spelt;
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    if (length == 0 || length > MAX_PATH)
        FailWithLastError();
    return std::string(folder, length);
}

std::string FullName(const std::string& folder)
{
    char full[MAX_PATH + 1] = {};
    char* name = nullptr;
    const DWORD length = GetFullPathNameA(folder.c_str(), sizeof full, full, &name);
    if (length == 0)
        FailWithLastError();
    // With a buffer too short, Windows returns the size needed, which is above MAX_PATH, and the
    // buffer holds no usable name.
    if (length > MAX_PATH)
        throw EInOutError(ERROR_FILENAME_EXCED_RANGE);
    return std::string(full, length);
}

std::string CurrentOf(char drive)
{
    // Without a backslash, "D:" means the current folder of that drive, not its root.
    const char relative[] = {NormalDriveLetter(drive), ':', '\0'};
    return FullName(relative);
}

std::string Enter(const std::string& folder)
{
    if (!SetCurrentDirectoryA(folder.c_str()))
        FailWithLastError();
    // Read back because the argument may be relative: entering ".." from "C:\A\B" returns "C:\A".
    const std::string entered = Current();
    // Each drive keeps its own current folder as the system's own tools
    // keep it on Windows NT, in the variable "=X:"; Windows 9x keeps it
    // itself and reads no such variable.
    if (entered.size() >= 2 && entered[1] == ':') {
        // Entering "C:\WIN98" sets "=C:" to that path. A network path has no colon in second place
        // and sets nothing.
        const char variable[] = {'=', NormalDriveLetter(entered[0]), ':', '\0'};
        SetEnvironmentVariableA(variable, entered.c_str());
    }
    return entered;
}

bool TryToEnter(const std::string& folder)
{
    try {
        Enter(folder);
        return true;
    } catch (const EInOutError&) {
        // Only system failures become false; other exceptions pass through.
        return false;
    }
}

std::vector<std::string> SubFolders(const std::string& folder)
{
    std::vector<std::string> names;
    ForEachEntry(folder, "*.*", SystemSearchForm(), [&](const FoundEntry& found) {
        if (!(found.attributes & FILE_ATTRIBUTE_DIRECTORY) || (found.attributes & FILE_ATTRIBUTE_HIDDEN) ||
            found.name == "." || found.name == "..")
            return;
        names.push_back(found.name);
    });
    // Asking the volume is a trip to the mount manager; names without
    // capitals read the same either way.
    const auto hasCapitals = [](const std::string& name) { return ascii_case::Lower(name) != name; };
    if (std::any_of(names.begin(), names.end(), hasCapitals) && !CasePreserving(folder))
        for (std::string& name : names)
            name = ascii_case::Lower(name);
    return names;
}

std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& mask)
{
    std::vector<std::string> names;
    constexpr DWORD kLeftOut = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ForEachEntry(folder, mask, SystemSearchForm(), [&](const FoundEntry& found) {
        if (!(found.attributes & kLeftOut))
            names.push_back(found.name);
    });
    return names;
}

}  // namespace folders
