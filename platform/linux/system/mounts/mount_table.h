// The kernel's mount table as text, and its rules: its lines parsed, the
// mounts that a path reaches, the names of optical drives. No I/O: the
// tables are read by host_mounts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mount_table {

struct Mount
{
    std::string device;      // "major:minor"
    std::string mountPoint;  // unescaped
    std::string fsType;
    std::string source = {};  // what is mounted: a device, an image, a share
    long user = -1;           // the user a FUSE file system is mounted for; -1 when none is told
    int id = 0;               // the mount's id, and that of the mount it is on
    int parent = 0;
};

struct OpticalDevice
{
    std::string name;    // "sr0"
    std::string device;  // "major:minor"
};

// Whether a block device of that name ("sr0") is an optical drive.
bool IsOpticalDrive(std::string_view name);

// A name as mountinfo and /dev/disk/by-label write it, its bytes escaped as
// \ooo (octal) and \xHH (hex), unescaped.
std::string Unescaped(std::string_view field);

// Parses /proc/self/mountinfo text; malformed lines are skipped.
std::vector<Mount> ParseMountInfo(std::string_view text);

// The mounts that a path from the root leads to, in the same order: not one
// covered by a later mount on the same folder or on a folder above it, nor
// one on a mount so covered.
std::vector<Mount> Reachable(std::vector<Mount> mounts);

}  // namespace mount_table
