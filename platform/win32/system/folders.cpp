#include "folders.h"

#include "ascii_case.h"
#include "exceptions.h"
#include "folder_path.h"
#include "win32.h"

#include <algorithm>

namespace folders {
namespace {

[[noreturn]] void FailWithLastError()
{
    throw EInOutError(static_cast<int>(GetLastError()));
}

std::string Joined(const std::string& folder, const char* name)
{
    return folder.empty() || folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// Calls visit(found) for each entry of the folder that matches the pattern.
// No match at all is an empty folder, not a failure.
template <typename Visit>
void ForEachEntry(const std::string& folder, const char* pattern, Visit visit)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(Joined(folder, pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_NO_MORE_FILES)
            return;
        FailWithLastError();
    }
    do
        visit(found);
    while (FindNextFileA(search, &found));
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
        throw EInOutError(static_cast<int>(error));
}

bool CasePreserving(const std::string& folder)
{
    const char root[] = {folder.empty() ? 'C' : folder[0], ':', '\\', '\0'};
    DWORD flags = 0;
    if (!GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
        return true;
    return (flags & (FS_CASE_IS_PRESERVED | FS_CASE_SENSITIVE)) != 0;
}

}  // namespace

std::string Current()
{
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
    if (length > MAX_PATH)
        throw EInOutError(ERROR_FILENAME_EXCED_RANGE);
    return std::string(full, length);
}

std::string CurrentOf(char drive)
{
    const char relative[] = {NormalDriveLetter(drive), ':', '\0'};
    return FullName(relative);
}

std::string Enter(const std::string& folder)
{
    if (!SetCurrentDirectoryA(folder.c_str()))
        FailWithLastError();
    const std::string entered = Current();
    // Each drive keeps its own current folder as the system's own tools
    // keep it on Windows NT, in the variable "=X:"; Windows 9x keeps it
    // itself and reads no such variable.
    if (entered.size() >= 2 && entered[1] == ':') {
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
        return false;
    }
}

std::vector<std::string> SubFolders(const std::string& folder)
{
    std::vector<std::string> names;
    ForEachEntry(folder, "*.*", [&](const WIN32_FIND_DATAA& found) {
        const std::string name = found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) ||
            name == "." || name == "..")
            return;
        names.push_back(name);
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
    ForEachEntry(folder, mask.c_str(), [&](const WIN32_FIND_DATAA& found) {
        if (!(found.dwFileAttributes & kLeftOut))
            names.emplace_back(found.cFileName);
    });
    return names;
}

}  // namespace folders
