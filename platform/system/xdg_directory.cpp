/*
 * Picks a base directory from the environment, falling back to the home directory, and creates
 * directories with their parents on request.
 */
#include "xdg_directory.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xdg_directory {

std::string Locate(const char* variable, const std::string& underHome)
{
    const char* named = std::getenv(variable);
    // A relative or empty value is passed over in favour of the home directory.
    if (named && named[0] == '/')
        return named;
    const char* home = std::getenv("HOME");
    if (home && home[0])
        return std::string(home) + "/" + underHome;
    const passwd* entry = getpwuid(getuid());
    return std::string(entry && entry->pw_dir ? entry->pw_dir : "") + "/" + underHome;
}

bool Ensure(const std::string& directory)
{
    // Creates each parent in turn: "/a/b" gives "/a", then "/a/b".
    for (size_t slash = 1; slash != std::string::npos;) {
        slash = directory.find('/', slash + 1);
        std::string prefix = directory.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also what mkdir reports for a plain file, so the type is checked last.
    struct stat status;
    return stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace xdg_directory
