/*
 * Turns a file name into a path: any `/`, even in `./a.ini`, keeps it out of the configuration
 * directory.
 */
#include "profile/windows_directory.h"

#include "xdg_directory.h"

namespace windows_directory {

std::string Locate()
{
    return xdg_directory::Locate("XDG_CONFIG_HOME", ".config");
}

std::string FullName(const std::string& fileName)
{
    return fileName.find('/') == std::string::npos ? Locate() + "/" + fileName : fileName;
}

}  // namespace windows_directory
