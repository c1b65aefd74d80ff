// Where the image file of a mounted disc image is: the mount table names
// the loop device or the FUSE program, not the file.
#pragma once

#include "mounts/mount_table.h"

#include <optional>
#include <string>

namespace image_file {

// The host's tables that lead from a mount to its image.
struct Places
{
    std::string proc = "/proc";                // the processes, for a FUSE program's open files
    std::string sysDevBlock = "/sys/dev/block";  // block devices by number, for a loop device's file
};

// A name that opens the image of the mount: a loop device's backing file,
// or the file that the process serving a FUSE file system holds open (a
// /proc/PID/fd link, which opens the file even when it was renamed).
// nullopt when the mount is neither or the image cannot be told. Looks
// through the processes of the mount's user; reads no image.
std::optional<std::string> Of(const mount_table::Mount& mount, const Places& places = {});

}  // namespace image_file
