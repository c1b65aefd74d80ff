/*
 * Gathers the mount table, the optical drives and the labels, each read afresh on every call, and
 * leaves the parsing to mount_table. Optical drives and labels both name a device as
 * "major:minor", so the two can be matched by that text. A folder that cannot be opened gives an
 * empty result.
 */
#include "mounts/host_mounts.h"

#include "small_file.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace host_mounts {
namespace {

using mount_table::Mount;
using mount_table::OpticalDevice;

std::string DeviceNumber(dev_t device)
{
    return std::to_string(major(device)) + ":" + std::to_string(minor(device));
}

}  // namespace

std::string ReadMountInfo()
{
    return ReadSmallFile("/proc/self/mountinfo");
}

std::vector<Mount> ReadReachableMounts()
{
    return mount_table::Reachable(mount_table::ParseMountInfo(ReadMountInfo()));
}

std::vector<OpticalDevice> ReadOpticalDevices(const std::string& sysBlock)
{
    std::vector<OpticalDevice> devices;
    if (DIR* dir = opendir(sysBlock.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (!mount_table::IsOpticalDrive(name))
                continue;
            std::string device = ReadSmallFile(sysBlock + "/" + name + "/dev");
            // The kernel ends this file with a line feed, which would keep "11:0" from equalling
            // the same number made by DeviceNumber.
            while (!device.empty() && std::isspace(static_cast<unsigned char>(device.back())))
                device.pop_back();
            devices.push_back({name, device});
        }
        closedir(dir);
    }
    // sr2 before sr10: order by the number after "sr".
    std::sort(devices.begin(), devices.end(), [](const OpticalDevice& a, const OpticalDevice& b) {
        return std::make_pair(a.name.size(), a.name) < std::make_pair(b.name.size(), b.name);
    });
    return devices;
}

std::map<std::string, std::string> ReadLabels(const std::string& byLabel)
{
    std::map<std::string, std::string> labels;
    if (DIR* dir = opendir(byLabel.c_str())) {
        while (dirent* entry = readdir(dir)) {
            struct stat status;
            std::string link = byLabel + "/" + entry->d_name;
            // stat follows the link to the device node, so a dangling link is left out.
            if (entry->d_name[0] == '.' || stat(link.c_str(), &status) != 0 || !S_ISBLK(status.st_mode))
                continue;
            // st_rdev is the device the node stands for, where st_dev would be the file system
            // holding the node. When two links lead to one device, emplace keeps the label read
            // first.
            labels.emplace(DeviceNumber(status.st_rdev), mount_table::Unescaped(entry->d_name));
        }
        closedir(dir);
    }
    return labels;
}

}  // namespace host_mounts
