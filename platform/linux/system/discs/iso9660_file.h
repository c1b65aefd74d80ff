// The volume name that an ISO 9660 image file holds, read from the file.
#pragma once

#include <optional>
#include <string>

namespace iso9660 {

// The volume identifier of the image file (iso9660.h), read from a few
// kilobytes at its start; nullopt for a file that holds none, and for
// anything but a regular file, which is not read.
std::optional<std::string> ReadVolumeIdentifier(const std::string& image);

}  // namespace iso9660
