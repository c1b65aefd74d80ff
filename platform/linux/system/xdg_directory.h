// The user's base directories of the XDG convention: configuration, state.
#pragma once

#include <string>

namespace xdg_directory {

// The directory that the environment variable names when it holds an
// absolute path (a relative one is ignored, as the convention says), else
// the folder under $HOME, else under the password database's home. Reads the
// environment; creates nothing.
std::string Locate(const char* variable, const std::string& underHome);

}  // namespace xdg_directory
