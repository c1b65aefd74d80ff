// The host's tables that drives are made from, read without touching a disc.
#pragma once

#include <map>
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

// Parses /proc/self/mountinfo text; malformed lines are skipped.
std::vector<Mount> ParseMountInfo(std::string_view text);

std::string ReadMountInfo();

// The mounts that a path from the root leads to, in the same order: not one
// covered by a later mount on the same folder or on a folder above it, nor
// one on a mount so covered.
std::vector<Mount> Reachable(std::vector<Mount> mounts);
// The process's mount table, reachable mounts only.
std::vector<Mount> ReadReachableMounts();
// The optical drives of /sys/block, in device order.
std::vector<OpticalDevice> ReadOpticalDevices(const std::string& sysBlock = "/sys/block");
// Device "major:minor" to file-system label, from /dev/disk/by-label.
std::map<std::string, std::string> ReadLabels(const std::string& byLabel = "/dev/disk/by-label");

}  // namespace mount_table
