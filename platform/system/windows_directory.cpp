/*
 * Maps a bare file name into the user's configuration directory and leaves a name holding a `/` as
 * it is.
 */
#include "windows_directory.h"

#include "xdg_directory.h"

namespace windows_directory {

std::string Locate()
{
    return xdg_directory::Locate("XDG_CONFIG_HOME", ".config");
}

std::optional<std::string> Ensure()
{
    std::string directory = Locate();
    if (!xdg_directory::Ensure(directory))
        return std::nullopt;
    return directory;
}

std::string FullName(const std::string& fileName)
{
    return fileName.find('/') == std::string::npos ? Locate() + "/" + fileName : fileName;
}

// Creates the directory only when the name will land in it; FullName alone touches nothing on
// disk.
std::optional<std::string> Resolve(const std::string& fileName)
{
    if (fileName.find('/') == std::string::npos && !Ensure())
        return std::nullopt;
    return FullName(fileName);
}

}  // namespace windows_directory
