/*
 * Walks the volume descriptors in the given bytes up to the primary one and returns its name
 * without trailing spaces and zero bytes. A block lacking the standard identifier, or the
 * terminator, ends the walk without a name.
 */
#include "discs/iso9660.h"

namespace iso9660 {
namespace {

constexpr unsigned char kPrimary = 1, kTerminator = 255;
constexpr std::string_view kStandardIdentifier = "CD001";
constexpr size_t kVolumeIdentifierAt = 40, kVolumeIdentifierSize = 32;

}  // namespace

std::optional<std::string> VolumeIdentifier(std::string_view descriptors)
{
    // Only whole descriptors are looked at, which keeps the fixed offsets below in range: 5000
    // bytes give two, at 0 and 2048.
    for (size_t at = 0; at + kDescriptorSize <= descriptors.size() && at < kMostDescriptors * kDescriptorSize;
         at += kDescriptorSize) {
        const std::string_view descriptor = descriptors.substr(at, kDescriptorSize);
        if (descriptor.substr(1, kStandardIdentifier.size()) != kStandardIdentifier)
            return std::nullopt;
        const auto type = static_cast<unsigned char>(descriptor[0]);
        if (type == kTerminator)
            return std::nullopt;
        if (type != kPrimary)
            continue;
        std::string_view name = descriptor.substr(kVolumeIdentifierAt, kVolumeIdentifierSize);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\0'))
            name.remove_suffix(1);
        if (name.empty())
            return std::nullopt;
        return std::string(name);
    }
    return std::nullopt;
}

}  // namespace iso9660
