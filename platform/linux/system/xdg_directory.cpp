/*
 * Picks a base directory from the environment, turning to the password database only when HOME is
 * unset or empty; HOME, unlike the variable, is not checked for being absolute.
 */
#include "xdg_directory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace xdg_directory {

std::string Locate(const char* variable, const std::string& underHome)
{
    const char* named = std::getenv(variable);
    if (named && named[0] == '/')
        return named;
    const char* home = std::getenv("HOME");
    if (home && home[0])
        return std::string(home) + "/" + underHome;
    const passwd* entry = getpwuid(getuid());
    return std::string(entry && entry->pw_dir ? entry->pw_dir : "") + "/" + underHome;
}

}  // namespace xdg_directory
