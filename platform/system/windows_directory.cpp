#include "windows_directory.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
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

std::optional<std::string> Ensure()
{
    const std::string directory = Locate();
    for (size_t slash = 1; slash != std::string::npos;) {
        slash = directory.find('/', slash + 1);
        std::string prefix = directory.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return std::nullopt;
    }
    struct stat status;
    if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return directory;
}

std::string FullName(const std::string& fileName)
{
    return fileName.find('/') == std::string::npos ? Locate() + "/" + fileName : fileName;
}

std::optional<std::string> Resolve(const std::string& fileName)
{
    if (fileName.find('/') == std::string::npos && !Ensure())
        return std::nullopt;
    return FullName(fileName);
}

}  // namespace windows_directory
