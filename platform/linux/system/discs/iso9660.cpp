#include "discs/iso9660.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace iso9660 {
namespace {

constexpr unsigned char kPrimary = 1, kTerminator = 255;
constexpr std::string_view kStandardIdentifier = "CD001";
constexpr size_t kVolumeIdentifierAt = 40, kVolumeIdentifierSize = 32;
// Boot records and supplementary descriptors (Joliet) may come first; a
// disc has a handful at most.
constexpr size_t kMostDescriptors = 16;

}  // namespace

std::optional<std::string> VolumeIdentifier(std::string_view descriptors)
{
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

std::optional<std::string> ReadVolumeIdentifier(const std::string& image)
{
    // An image is a file: a FIFO or a device put in its place is not read.
    const int fd = open(image.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    std::string descriptors(kMostDescriptors * kDescriptorSize, '\0');
    size_t got = 0;
    while (got < descriptors.size()) {
        const ssize_t read = pread(fd, descriptors.data() + got, descriptors.size() - got,
                                   static_cast<off_t>(kDescriptorsStart + got));
        if (read <= 0)
            break;
        got += static_cast<size_t>(read);
    }
    close(fd);
    descriptors.resize(got);
    return VolumeIdentifier(descriptors);
}

}  // namespace iso9660
