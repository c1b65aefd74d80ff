/*
 * Converts between folder paths with a drive letter and host paths by way of FolderPath and
 * Drives, and checks the result against the file system before returning it. The recorded path is
 * read from the profile and then takes the same route as one given by the caller. An EInOutError
 * from looking up a drive's host path is turned into a refusal here, so the caller sees a
 * ConversionError instead.
 */
#include "path_conversion.h"

#include "exceptions.h"
#include "profile_read.h"
#include "windows_directory.h"

#include <cstdlib>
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

}  // namespace

std::string ToHostPath(const Drives& drives, std::string_view folderPath)
{
    std::optional<FolderPath> folder = FolderPath::Parse(folderPath, drives.CurrentFolder(drives.CurrentDrive()));
    if (!folder)
        throw ConversionError(std::string(folderPath.substr(0, 2)) + " is not a drive");
    if (!drives.Find(folder->drive))
        throw ConversionError(LetterText(folder->drive) + " is not a drive");
    std::string hostPath;
    try {
        hostPath = drives.HostPath(*folder);
    } catch (const EInOutError&) {
        throw ConversionError(LetterText(folder->drive) + " has no disc");
    }
    if (!FolderStatus(hostPath))
        throw ConversionError(hostPath + ": no such folder");
    return hostPath;
}

std::string ToFolderPath(const Drives& drives, const std::string& hostPath)
{
    // Named from its real path, as the dialog names the folder it starts in.
    std::unique_ptr<char, decltype(&free)> real(realpath(hostPath.c_str(), nullptr), &free);
    // realpath gives null for a path it cannot resolve, which ends in the same refusal as a path
    // that is not a folder.
    std::optional<struct stat> status = real ? FolderStatus(real.get()) : std::nullopt;
    if (!status)
        throw ConversionError(hostPath + ": no such folder");
    // The name must lead back to this very folder: it does not when a name on
    // the way cannot stand in a folder path and the path stops short of it.
    std::optional<FolderPath> folder = drives.FromHostPath(real.get());
    std::optional<struct stat> named;
    if (folder) {
        try {
            // A throw leaves named empty, so the test below refuses the path.
            named = FolderStatus(drives.HostPath(*folder));
        } catch (const EInOutError&) {
        }
    }
    // Inode numbers are unique only within one file system, so the device must agree as well.
    if (!named || named->st_dev != status->st_dev || named->st_ino != status->st_ino)
        throw ConversionError(hostPath + ": cannot be named with a drive letter");
    return folder->ToString();
}

std::string RecordedHostPath(const Drives& drives)
{
    const std::string file = "98CD.ini";
    std::optional<std::string> recorded = GetPrivateProfileValue("Win98CD", "path", file);
    if (!recorded || recorded->empty())
        throw ConversionError("no folder recorded in " + windows_directory::FullName(file));
    // A bare WIN98 would otherwise be taken from the current folder, and the result would depend
    // on where that is; the size test keeps the index in range.
    if (recorded->size() < 2 || (*recorded)[1] != ':')
        throw ConversionError("the record holds no folder path: " + *recorded);
    return ToHostPath(drives, *recorded);
}

}  // namespace path_conversion
