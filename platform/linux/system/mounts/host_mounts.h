// The host's tables that drives are made from, as they are now, read
// without touching a disc: the process's mount table, its optical drives
// and the labels of its file systems.
#pragma once

#include "mounts/mount_table.h"

#include <map>
#include <string>
#include <vector>

namespace host_mounts {

// The text of /proc/self/mountinfo.
std::string ReadMountInfo();
// The process's mount table, reachable mounts only.
std::vector<mount_table::Mount> ReadReachableMounts();
// The optical drives of /sys/block, in device order.
std::vector<mount_table::OpticalDevice> ReadOpticalDevices(const std::string& sysBlock = "/sys/block");
// Device "major:minor" to file-system label, from /dev/disk/by-label.
std::map<std::string, std::string> ReadLabels(const std::string& byLabel = "/dev/disk/by-label");

}  // namespace host_mounts
