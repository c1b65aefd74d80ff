// What an ISO 9660 image says of itself in its volume descriptors: their
// rules alone, on bytes already read (iso9660_file reads them).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace iso9660 {

// Where the volume descriptors start, and how long each is.
constexpr size_t kDescriptorsStart = 16 * 2048;
constexpr size_t kDescriptorSize = 2048;
// Boot records and supplementary descriptors (Joliet) may come first; a
// disc has a handful at most.
constexpr size_t kMostDescriptors = 16;

// The volume identifier of the primary volume descriptor among the
// descriptors as read from kDescriptorsStart on, without the spaces that pad
// it; nullopt when they hold none (not ISO 9660, cut short, or blank).
std::optional<std::string> VolumeIdentifier(std::string_view descriptors);

}  // namespace iso9660
