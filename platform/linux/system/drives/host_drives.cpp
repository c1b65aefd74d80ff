#include "drives/host_drives.h"

#include "ascii_case.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace host_drives {
namespace {

// Where the system mounts removable media for a user.
bool IsRemovableMediaFolder(const std::string& mountPoint)
{
    return IsUnder(mountPoint, "/media") || IsUnder(mountPoint, "/run/media");
}

// The file systems that get a letter: removable media, and what an
// administrator mounted by hand under /mnt.
bool IsListedMountPoint(const std::string& mountPoint)
{
    return IsRemovableMediaFolder(mountPoint) || IsUnder(mountPoint, "/mnt");
}

// A disc image, as the mount table tells: a file system of discs, one that
// FUSE reads from an image without root (fuseiso9660 names the file system
// after its image file, "fuse.win98.img"), or an image named as the source.
bool IsDisc(const mount_table::Mount& mount)
{
    static const std::vector<std::string> discs = {"iso9660", "udf", "fuse.fuseiso", "fuse.fuseiso9660"};
    for (const std::string& name : discs)
        if (mount.fsType == name)
            return true;
    const std::string_view source = mount.source;
    return (source.find('.') != std::string_view::npos && mount.fsType == "fuse." + mount.source) ||
           (source.size() > 4 && ascii_case::Equal(source.substr(source.size() - 4), ".iso"));
}

// A disc image that the user mounted through FUSE, wherever it is (in the
// home folder, where a user may mount without root).
bool IsUsersFuseImage(const mount_table::Mount& mount, long user)
{
    return user >= 0 && mount.user == user && mount.fsType.starts_with("fuse.") && IsDisc(mount);
}

DriveType TypeOf(const mount_table::Mount& mount)
{
    static const std::vector<std::string> network = {"nfs", "nfs4", "cifs", "smb3", "smbfs",
                                                     "9p", "fuse.sshfs", "afs", "ceph"};
    const std::string& fs = mount.fsType;
    if (IsDisc(mount))
        return DriveType::Optical;
    if (fs == "tmpfs" || fs == "ramfs")
        return DriveType::Ram;
    for (const std::string& name : network)
        if (fs == name)
            return DriveType::Network;
    if (IsRemovableMediaFolder(mount.mountPoint))
        return DriveType::Removable;
    return DriveType::Fixed;
}

std::string LastComponent(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

bool IsUnder(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() + 1 && path.starts_with(folder + "/");
}

DriveRoot RootAmong(const Drive& drive, const std::vector<mount_table::Mount>& mounts)
{
    if (drive.device.empty())
        return {drive.root, drive.fsType};
    DriveRoot root;
    for (const auto& mount : mounts)
        if (mount.device == drive.device)
            root = {mount.mountPoint, mount.fsType};
    return root;
}

Drive Root(const HostTables& tables)
{
    std::string device, fsType;
    for (const auto& mount : tables.mounts)
        if (mount.mountPoint == "/")
            device = mount.device, fsType = mount.fsType;
    auto label = tables.labels.find(device);
    return {'C', DriveType::Fixed, label != tables.labels.end() ? label->second : "", "/", "", fsType, "/"};
}

std::vector<Drive> Present(const HostTables& tables)
{
    auto labelOf = [&](const std::string& device, const std::string& fallback) {
        auto found = tables.labels.find(device);
        return found != tables.labels.end() ? found->second : fallback;
    };
    // A disc image's own name, where udev has not told one.
    auto imageLabelOf = [&](const mount_table::Mount& mount) {
        std::optional<std::string> name;
        if (IsDisc(mount) && !tables.labels.contains(mount.device) && tables.imageLabels)
            name = tables.imageLabels->Of(mount);
        return name ? *name : labelOf(mount.device, LastComponent(mount.mountPoint));
    };
    std::vector<Drive> drives;
    for (const auto& optical : tables.opticalDevices) {
        // The label of the disc in it now, where udev has read one, else
        // the name of the folder where it is mounted.
        Drive drive{0, DriveType::Optical, labelOf(optical.device, ""), "", optical.device, "", "/dev/" + optical.name};
        if (DriveRoot disc = RootAmong(drive, tables.mounts); !disc.folder.empty())
            drive.label = labelOf(drive.device, LastComponent(disc.folder));
        drives.push_back(std::move(drive));
    }
    const size_t opticalCount = drives.size();
    for (const auto& mount : tables.mounts) {
        const bool isOpticalDisc = std::any_of(tables.opticalDevices.begin(), tables.opticalDevices.end(),
                                               [&](const auto& optical) { return optical.device == mount.device; });
        if (!(IsListedMountPoint(mount.mountPoint) || IsUsersFuseImage(mount, tables.user)) || isOpticalDisc)
            continue;
        Drive drive{0, TypeOf(mount), imageLabelOf(mount), mount.mountPoint, "", mount.fsType, mount.mountPoint};
        // Mounted again on the same folder, it is the later mount that shows.
        auto same = std::find_if(drives.begin() + static_cast<std::ptrdiff_t>(opticalCount), drives.end(),
                                 [&](const Drive& other) { return other.identity == drive.identity; });
        if (same != drives.end())
            *same = std::move(drive);
        else
            drives.push_back(std::move(drive));
    }
    return drives;
}

}  // namespace host_drives
