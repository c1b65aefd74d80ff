// Disc images and the processes that serve them, as a test describes them:
// image files with a volume name, and a /proc and a /sys/dev/block of the
// test's own.
#pragma once

#include "discs/image_file.h"
#include "mounts/mount_table.h"
#include "temp_dir.h"

#include <string>
#include <string_view>
#include <vector>

// An ISO 9660 volume descriptor of that type, with the volume identifier
// when primary (type 1); type 255 ends them.
std::string VolumeDescriptor(unsigned char type, std::string_view volume = "");

// An image file whose descriptors name the volume.
void WriteImage(const std::string& path, std::string_view volume);

struct DescribedImages
{
    TempDir dir;
    image_file::Places places{dir / "proc", dir / "block"};
    long user;  // the test's own

    DescribedImages();
    // A process of the user started with those arguments, holding those
    // files open from descriptor 3 on.
    void Process(const std::string& pid, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& files);
    // The link of a process's open file.
    std::string Fd(const std::string& pid, int fd) const;
    // A fuseiso mount there, mounted for that user.
    mount_table::Mount Fuse(const std::string& mountPoint, long of) const;
    // The image win98.iso named "W98 SE", served by fuseiso for the user at
    // the mount point.
    void ServeImage(const std::string& mountPoint);
};
