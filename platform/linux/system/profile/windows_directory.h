// Where initialization files named without a folder live: the user's
// configuration directory of the XDG base-directory convention.
#pragma once

#include <string>

namespace windows_directory {

// $XDG_CONFIG_HOME when absolute, else $HOME/.config, else the password
// database's home plus /.config. Reads the environment; creates nothing.
std::string Locate();

// The full name of a profile file: a name without a folder is put in the
// Windows directory; any other name is used as given. Creates nothing: the
// writer makes the missing folders of the Windows directory as it reaches
// them (path_walk.h), as the folder's owner.
std::string FullName(const std::string& fileName);

}  // namespace windows_directory
