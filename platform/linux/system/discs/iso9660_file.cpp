#include "discs/iso9660_file.h"

#include "discs/iso9660.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace iso9660 {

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
