// Where initialization files named without a folder live: the user's
// configuration directory of the XDG base-directory convention.
#pragma once

#include <optional>
#include <string>

namespace windows_directory {

// $XDG_CONFIG_HOME when absolute, else $HOME/.config, else the password
// database's home plus /.config. Reads the environment; creates nothing.
std::string Locate();

// Locate(), created with mode 0700 (with any missing parents) when missing.
// Empty when it cannot be made a directory.
std::optional<std::string> Ensure();

// The full name of a profile file: a name without a folder is put in the
// Windows directory; any other name is used as given. Creates nothing.
std::string FullName(const std::string& fileName);

// FullName(), with the Windows directory created when the name needs it.
std::optional<std::string> Resolve(const std::string& fileName);

}  // namespace windows_directory
