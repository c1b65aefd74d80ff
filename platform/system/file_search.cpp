/*
 * Lists one host folder through a shared walk that skips names starting with a dot and hands each
 * other name to a callback with a test for its type. Both listings check the name before they ask
 * for the type, so an entry that needs a stat costs one only when its name qualifies. A failed
 * open or read raises EInOutError, so no partial list is returned.
 */
#include "file_search.h"

#include "ascii_case.h"
#include "error_numbers.h"
#include "exceptions.h"
#include "folder_path.h"
#include "folder_rows.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace file_search {
namespace {

// For abab against *ab the star first takes nothing and the mask ends too early; it then takes a,
// then ab, and the second ab ends name and mask together.
bool Match(std::string_view name, std::string_view mask)
{
    // Greedy matching with one backtrack point: linear for masks like *.cab.
    size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || ascii_case::Lower(mask[m]) == ascii_case::Lower(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Left-over stars match nothing, so cab fits cab*, but a left-over ? still needs a character.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

// Calls visit(name, isFolder-test) for each visible entry of the folder.
template <typename Visit>
void ForEachEntry(const std::string& hostFolder, Visit visit)
{
    DIR* dir = opendir(hostFolder.c_str());
    if (!dir)
        throw EInOutError(error_numbers::FromErrno(errno));
    const int fd = dirfd(dir);
    for (;;) {
        // A null from readdir means the end or an error, and only errno tells them apart; a stat
        // in the callback may have left it set.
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
            // Follows links: a link to a folder counts as a folder, a dangling one as neither
            // kind.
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

bool MatchesMask(std::string_view name, std::string_view mask)
{
    // Without this case *.* would miss names that have no dot, such as README.
    return mask == "*.*" || Match(name, mask);
}

std::vector<std::string> MatchingFiles(const std::string& hostFolder, std::string_view mask)
{
    std::vector<std::string> files;
    ForEachEntry(hostFolder, [&](std::string_view name, auto typeIs) {
        if (MatchesMask(name, mask) && typeIs(DT_REG, S_IFREG))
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
    std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return NameLess(a, b); });
    return folders;
}

}  // namespace file_search
