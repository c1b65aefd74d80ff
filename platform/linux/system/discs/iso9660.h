// What an ISO 9660 image says of itself, read from its volume descriptors.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace iso9660 {

// Where the volume descriptors start, and how long each is.
constexpr size_t kDescriptorsStart = 16 * 2048;
constexpr size_t kDescriptorSize = 2048;

// The volume identifier of the primary volume descriptor among the
// descriptors as read from kDescriptorsStart on, without the spaces that pad
// it; nullopt when they hold none (not ISO 9660, cut short, or blank).
std::optional<std::string> VolumeIdentifier(std::string_view descriptors);

// The same, read from an image file: a few kilobytes at its start.
std::optional<std::string> ReadVolumeIdentifier(const std::string& image);

}  // namespace iso9660
