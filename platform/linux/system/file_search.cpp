/*
 * Lists one host folder, either its files that match a mask or its sub-folders. Both listings
 * share one directory walk, which hands a callback each name and a type test to run on demand. The
 * callbacks check the name first, so that a stat is spent only on names that would be listed. A
 * folder that cannot be opened or read to its end throws, and no partial list is returned.
 */
#include "file_search.h"

#include "ascii_case.h"
#include "errno_numbers.h"
#include "exceptions.h"
#include "file_mask.h"
#include "folder_path.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace file_search {
namespace {


// Calls visit(name, isFolder-test) for each visible entry of the folder.
template <typename Visit>
void ForEachEntry(const std::string& hostFolder, Visit visit)
{
    DIR* dir = opendir(hostFolder.c_str());
    if (!dir)
        throw EInOutError(error_numbers::FromErrno(errno));
    const int fd = dirfd(dir);
    for (;;) {
        // readdir gives null both at the end and on failure, and only errno tells them apart; a
        // stat in the last visit may have left it set.
        errno = 0;
        dirent* entry = readdir(dir);
        if (!entry)
            break;
        if (entry->d_name[0] == '.')
            continue;
        // The entry's type saves a stat; links and unknown types need one.
        auto typeIs = [&](unsigned char known, mode_t wanted) {
            if (entry->d_type == known)
                return true;
            if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
                return false;
            struct stat status;
            // Flags of 0 follow a link to its target; a dangling link fails here and is left out.
            return fstatat(fd, entry->d_name, &status, 0) == 0 && (status.st_mode & S_IFMT) == wanted;
        };
        visit(std::string_view(entry->d_name), typeIs);
    }
    // Saved first, since closedir may change errno.
    int error = errno;
    closedir(dir);
    if (error)
        throw EInOutError(error_numbers::FromErrno(error));
}

}  // namespace

std::string_view WithoutVersion(std::string_view name)
{
    const size_t semicolon = name.rfind(';');
    // Names like ";1" and "A;" stay whole, so the result is empty only for an empty name.
    if (semicolon == std::string_view::npos || semicolon == 0 || semicolon + 1 == name.size())
        return name;
    for (size_t i = semicolon + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return name;
    return name.substr(0, semicolon);
}

std::vector<std::string> MatchingFiles(const std::string& hostFolder, std::string_view mask, Versions versions)
{
    std::vector<std::string> files;
    ForEachEntry(hostFolder, [&](std::string_view stored, auto typeIs) {
        // Two versions of one file, "A;1" and "A;2", give "A" twice.
        const std::string_view name = versions == Versions::Shown ? WithoutVersion(stored) : stored;
        if (file_mask::Matches(name, mask) && typeIs(DT_REG, S_IFREG))
            files.emplace_back(name);
    });
    return files;
}

std::vector<std::string> SubFolders(const std::string& hostFolder)
{
    std::vector<std::string> folders;
    ForEachEntry(hostFolder, [&](std::string_view name, auto typeIs) {
        if (IsRepresentableName(name) && typeIs(DT_DIR, S_IFDIR))
            folders.emplace_back(name);
    });
    return folders;
}

}  // namespace file_search
