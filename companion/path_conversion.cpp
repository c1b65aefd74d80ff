#include "path_conversion.h"

#include "ascii_case.h"
#include "exceptions.h"

#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace path_conversion {
namespace {

std::string LetterText(char letter)
{
    return {letter, ':'};
}

std::optional<struct stat> FolderStatus(const std::string& hostPath)
{
    struct stat status;
    if (stat(hostPath.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return status;
}

std::string Joined(const std::string& folder, const std::string& name)
{
    return (folder == "/" ? "" : folder) + "/" + name;
}

// The sub-folder that a name typed in any case means: the folder of that
// very name, else one whose name differs only in case (of several, the
// first by its bytes, so that the answer does not depend on the order of
// the folder's entries).
std::optional<std::string> SubFolderNamed(const std::string& folder, const std::string& name)
{
    if (FolderStatus(Joined(folder, name)))
        return name;
    struct CloseDir
    {
        void operator()(DIR* dir) const { closedir(dir); }
    };
    std::unique_ptr<DIR, CloseDir> dir(opendir(folder.c_str()));
    if (!dir)
        return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string candidate = entry->d_name;
        if (ascii_case::Equal(candidate, name) && (!found || candidate < *found) &&
            FolderStatus(Joined(folder, candidate)))
            found = candidate;
    }
    return found;
}

// `\\server\share`, with either slash: a share that has no drive letter.
bool IsNetworkPath(std::string_view text)
{
    auto isSlash = [](char c) { return c == '\\' || c == '/'; };
    return text.size() >= 2 && isSlash(text[0]) && isSlash(text[1]);
}

}  // namespace

std::string ToHostPath(const Drives& drives, std::string_view folderPath)
{
    if (IsNetworkPath(folderPath))
        throw ConversionError(std::string(folderPath) + ": a network path names no drive; give a drive letter");
    std::optional<FolderPath> folder = FolderPath::Parse(folderPath, drives.CurrentFolder(drives.CurrentDrive()));
    if (!folder)
        throw ConversionError(std::string(folderPath.substr(0, 2)) + " is not a drive");
    if (!drives.Find(folder->drive))
        throw ConversionError(LetterText(folder->drive) + " is not a drive");
    RequireStoredLetter(drives, folder->drive);
    std::string hostPath;
    try {
        hostPath = drives.HostPath({folder->drive, {}});
    } catch (const EInOutError&) {
        throw ConversionError(LetterText(folder->drive) + " has no disc");
    }
    bool missing = !FolderStatus(hostPath);
    for (const std::string& name : folder->names) {
        std::optional<std::string> found = missing ? std::nullopt : SubFolderNamed(hostPath, name);
        missing = !found;
        hostPath = Joined(hostPath, found ? *found : name);
    }
    if (missing)
        throw ConversionError(hostPath + ": no such folder");
    return hostPath;
}

std::string ToFolderPath(const Drives& drives, const std::string& hostPath)
{
    // Named from its real path, as the dialog names the folder it starts in.
    std::unique_ptr<char, decltype(&free)> real(realpath(hostPath.c_str(), nullptr), &free);
    std::optional<struct stat> status = real ? FolderStatus(real.get()) : std::nullopt;
    if (!status)
        throw ConversionError(hostPath + ": no such folder");
    // The name must lead back to this very folder: it does not when a name on
    // the way cannot stand in a folder path and the path stops short of it.
    std::optional<FolderPath> folder = drives.FromHostPath(real.get());
    std::optional<struct stat> named;
    if (folder) {
        try {
            named = FolderStatus(drives.HostPath(*folder));
        } catch (const EInOutError&) {
        }
    }
    if (!named || named->st_dev != status->st_dev || named->st_ino != status->st_ino)
        throw ConversionError(hostPath + ": cannot be named with a drive letter");
    RequireStoredLetter(drives, folder->drive);
    return folder->ToString();
}

void RequireStoredLetter(const Drives& drives, char letter)
{
    if (drives.LetterStored(letter))
        return;
    const std::string& fault = drives.LetterFault();
    throw ConversionError(LetterText(letter) + " could not be kept for its drive in " + drives.LetterFile() +
                          (fault.empty() ? "" : ": " + fault));
}

}  // namespace path_conversion
