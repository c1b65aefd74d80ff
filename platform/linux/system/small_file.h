// The whole of a small file of the kernel's tables (/proc, /sys), read at once.
#pragma once

#include <string>

// Empty when it cannot be read.
std::string ReadSmallFile(const std::string& path);
