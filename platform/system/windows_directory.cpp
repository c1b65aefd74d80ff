#include "windows_directory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace windows_directory {

std::string Locate()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0])
        return std::string(home) + "/.config";
    const passwd* entry = getpwuid(getuid());
    return std::string(entry && entry->pw_dir ? entry->pw_dir : "") + "/.config";
}

std::string FullName(const std::string& fileName)
{
    return fileName.find('/') == std::string::npos ? Locate() + "/" + fileName : fileName;
}

}  // namespace windows_directory
