#include "drives.h"

#include "ascii_case.h"
#include "error_numbers.h"
#include "exceptions.h"

#include "file_search.h"

#include <algorithm>
#include <memory>
#include <unistd.h>

namespace {

bool IsUnder(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() + 1 && path.starts_with(folder + "/");
}

bool IsRemovableMountPoint(const std::string& mountPoint)
{
    return IsUnder(mountPoint, "/media") || IsUnder(mountPoint, "/run/media") ||
           IsUnder(mountPoint, "/mnt");
}

DriveType TypeOf(const mount_table::Mount& mount)
{
    static const std::vector<std::string> network = {"nfs", "nfs4", "cifs", "smb3", "smbfs",
                                                     "9p", "fuse.sshfs", "afs", "ceph"};
    const std::string& fs = mount.fsType;
    if (fs == "iso9660" || fs == "udf")
        return DriveType::Optical;
    if (fs == "tmpfs" || fs == "ramfs")
        return DriveType::Ram;
    for (const std::string& name : network)
        if (fs == name)
            return DriveType::Network;
    if (IsUnder(mount.mountPoint, "/media") || IsUnder(mount.mountPoint, "/run/media"))
        return DriveType::Removable;
    return DriveType::Fixed;
}

std::string LastComponent(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

HostTables HostTables::FromHost()
{
    HostTables tables;
    tables.mounts = mount_table::ParseMountInfo(mount_table::ReadMountInfo());
    tables.opticalDevices = mount_table::ReadOpticalDevices();
    tables.labels = mount_table::ReadLabels();
    tables.rereadMounts = [] { return mount_table::ParseMountInfo(mount_table::ReadMountInfo()); };
    std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    tables.currentDirectory = cwd ? cwd.get() : "/";
    tables.reread = FromHost;
    tables.openDeviceMonitor = OpenUdevMonitor;
    return tables;
}

Drives::Drives(HostTables tables)
    : rereadMounts_(std::move(tables.rereadMounts)), reread_(std::move(tables.reread)),
      openDeviceMonitor_(std::move(tables.openDeviceMonitor))
{
    std::string rootDevice, rootFs;
    for (const auto& mount : tables.mounts)
        if (mount.mountPoint == "/")
            rootDevice = mount.device, rootFs = mount.fsType;
    auto rootLabel = tables.labels.find(rootDevice);
    drives_.push_back({'C', DriveType::Fixed, rootLabel != tables.labels.end() ? rootLabel->second : "", "/",
                       "", rootFs});
    TakeIn(tables, 0);

    if (std::optional<FolderPath> start = FromHostPath(tables.currentDirectory)) {
        currentDrive_ = start->drive;
        currentFolders_[start->drive] = *start;
    }
}

void Drives::Follow(char shown)
{
    if (reread_)
        TakeIn(reread_(), ascii_case::Upper(shown));
}

std::shared_ptr<DeviceMonitor> Drives::OpenDeviceMonitor() const
{
    return openDeviceMonitor_ ? openDeviceMonitor_() : nullptr;
}

// Matches what the tables hold to the drives there are; C:, the root, is
// always there. The drives that arrive go to free letters in the order of
// the tables: optical drives first, then the other file systems.
void Drives::TakeIn(const HostTables& tables, char shown)
{
    auto labelOf = [&](const std::string& device, const std::string& fallback) {
        auto found = tables.labels.find(device);
        return found != tables.labels.end() ? found->second : fallback;
    };
    std::vector<bool> matched(drives_.size(), false);
    matched[0] = true;
    auto match = [&](const std::function<bool(const Drive&)>& same) -> Drive* {
        for (size_t i = 0; i < drives_.size(); ++i)
            if (!matched[i] && same(drives_[i]))
                return matched[i] = true, &drives_[i];
        return nullptr;
    };
    std::vector<Drive> arrived;
    auto takeIn = [&](Drive now, const std::function<bool(const Drive&)>& same) {
        if (Drive* drive = match(same)) {
            now.letter = drive->letter;
            *drive = std::move(now);
        } else {
            arrived.push_back(std::move(now));
        }
    };

    for (const auto& optical : tables.opticalDevices) {
        // The disc in it now: a label where udev has read one, the mount's
        // file system where it is mounted.
        Drive now{0, DriveType::Optical, labelOf(optical.device, ""), "", optical.device, ""};
        for (const auto& mount : tables.mounts)
            if (mount.device == optical.device) {
                now.label = labelOf(mount.device, LastComponent(mount.mountPoint));
                now.fsType = mount.fsType;
            }
        takeIn(now, [&](const Drive& drive) { return drive.device == optical.device; });
    }
    for (const auto& mount : tables.mounts) {
        if (!IsRemovableMountPoint(mount.mountPoint))
            continue;
        bool isOpticalDisc = false;
        for (const auto& optical : tables.opticalDevices)
            isOpticalDisc |= optical.device == mount.device;
        if (isOpticalDisc)
            continue;
        takeIn({0, TypeOf(mount), labelOf(mount.device, LastComponent(mount.mountPoint)), mount.mountPoint, "",
                mount.fsType},
               [&](const Drive& drive) { return drive.device.empty() && drive.root == mount.mountPoint; });
    }

    for (size_t i = drives_.size(); i-- > 0;) {
        if (matched[i])
            continue;
        if (drives_[i].letter == shown) {
            drives_[i].present = false;
        } else {
            // A letter given to another drive later starts that drive at its root.
            currentFolders_.erase(drives_[i].letter);
            drives_.erase(drives_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (Drive& drive : arrived) {
        drive.letter = LowestFreeLetter();
        if (!drive.letter)
            break;
        auto after = std::find_if(drives_.begin(), drives_.end(),
                                  [&](const Drive& other) { return other.letter > drive.letter; });
        drives_.insert(after, std::move(drive));
    }
}

char Drives::LowestFreeLetter() const
{
    for (char letter = 'C'; letter <= 'Z'; ++letter)
        if (!Find(letter))
            return letter;
    return 0;
}

namespace {
std::unique_ptr<Drives>& TheInstance()
{
    static std::unique_ptr<Drives> instance;
    return instance;
}
}  // namespace

Drives& Drives::Instance()
{
    if (!TheInstance())
        TheInstance() = std::make_unique<Drives>(HostTables::FromHost());
    return *TheInstance();
}

void Drives::Replace(HostTables tables)
{
    TheInstance() = std::make_unique<Drives>(std::move(tables));
}

const Drive* Drives::Find(char letter) const
{
    letter = ascii_case::Upper(letter);
    for (const Drive& drive : drives_)
        if (drive.letter == letter)
            return &drive;
    return nullptr;
}

Drive* Drives::FindMutable(char letter)
{
    return const_cast<Drive*>(Find(letter));
}

FolderPath Drives::CurrentFolder(char letter) const
{
    letter = ascii_case::Upper(letter);
    auto found = currentFolders_.find(letter);
    return found != currentFolders_.end() ? found->second : FolderPath{letter, {}};
}

std::string Drives::RootOf(Drive& drive)
{
    if (!drive.present)
        return "";
    if (drive.device.empty())
        return drive.root;
    // An optical drive's disc may have come or gone since the last look.
    drive.fsType.clear();
    std::string mountPoint;
    for (const auto& mount : rereadMounts_ ? rereadMounts_() : std::vector<mount_table::Mount>{})
        if (mount.device == drive.device) {
            mountPoint = mount.mountPoint;
            drive.fsType = mount.fsType;
        }
    return mountPoint;
}

std::string Drives::HostPath(const FolderPath& folder)
{
    Drive* drive = FindMutable(folder.drive);
    std::string root = drive ? RootOf(*drive) : "";
    if (root.empty())
        throw EInOutError(error_numbers::NotReady);
    std::string path = root == "/" ? "" : root;
    for (const std::string& name : folder.names)
        path += "/" + name;
    return path.empty() ? "/" : path;
}

void Drives::SetCurrentFolder(const FolderPath& folder)
{
    currentFolders_[folder.drive] = folder;
    currentDrive_ = folder.drive;
}

std::vector<std::string> Drives::SubFolders(const FolderPath& folder)
{
    std::vector<std::string> names = file_search::SubFolders(HostPath(folder));
    if (!CasePreserving(folder.drive))
        for (std::string& name : names)
            name = ascii_case::Lower(name);
    return names;
}

bool Drives::CasePreserving(char letter) const
{
    const Drive* drive = Find(letter);
    return !drive || drive->fsType != "msdos";
}

std::optional<FolderPath> Drives::FromHostPath(const std::string& hostPath)
{
    const Drive* best = nullptr;
    std::string bestRoot;
    for (Drive& drive : drives_) {
        std::string root = RootOf(drive);
        bool contains = !root.empty() && (root == "/" || hostPath == root || IsUnder(hostPath, root));
        if (contains && (!best || root.size() > bestRoot.size()))
            best = &drive, bestRoot = root;
    }
    if (!best)
        return std::nullopt;
    FolderPath folder{best->letter, {}};
    std::string rest = hostPath.substr(bestRoot == "/" ? 0 : bestRoot.size());
    bool lower = !CasePreserving(best->letter);
    for (size_t at = 0; at < rest.size();) {
        size_t slash = rest.find('/', at);
        std::string name = rest.substr(at, slash - at);
        at = slash == std::string::npos ? rest.size() : slash + 1;
        if (name.empty())
            continue;
        if (!IsRepresentableName(name))
            break;
        if (lower)
            name = ascii_case::Lower(name);
        folder.names.push_back(name);
    }
    return folder;
}
