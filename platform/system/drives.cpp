#include "drives.h"

#include "ascii_case.h"
#include "error_numbers.h"
#include "exceptions.h"

#include "file_search.h"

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
    return tables;
}

Drives::Drives(HostTables tables) : rereadMounts_(std::move(tables.rereadMounts))
{
    auto labelOf = [&](const std::string& device, const std::string& fallback) {
        auto found = tables.labels.find(device);
        return found != tables.labels.end() ? found->second : fallback;
    };
    auto add = [&](Drive drive) {
        if (drives_.size() == 'Z' - 'C' + 1)
            return;
        drive.letter = static_cast<char>('C' + drives_.size());
        drives_.push_back(std::move(drive));
    };

    std::string rootDevice, rootFs;
    for (const auto& mount : tables.mounts)
        if (mount.mountPoint == "/")
            rootDevice = mount.device, rootFs = mount.fsType;
    add({'C', DriveType::Fixed, labelOf(rootDevice, ""), "/", "", rootFs});

    for (const auto& optical : tables.opticalDevices)
        add({0, DriveType::Optical, "", "", optical.device, ""});

    for (const auto& mount : tables.mounts) {
        if (!IsRemovableMountPoint(mount.mountPoint))
            continue;
        bool isOpticalDisc = false;
        for (const auto& optical : tables.opticalDevices)
            isOpticalDisc |= optical.device == mount.device;
        if (!isOpticalDisc)
            add({0, TypeOf(mount), labelOf(mount.device, LastComponent(mount.mountPoint)),
                 mount.mountPoint, "", mount.fsType});
    }

    // Labels and file systems of the discs in the optical drives right now.
    for (Drive& drive : drives_) {
        if (drive.device.empty())
            continue;
        for (const auto& mount : tables.mounts)
            if (mount.device == drive.device) {
                drive.label = labelOf(mount.device, LastComponent(mount.mountPoint));
                drive.fsType = mount.fsType;
            }
    }

    if (std::optional<FolderPath> start = FromHostPath(tables.currentDirectory)) {
        currentDrive_ = start->drive;
        currentFolders_[start->drive] = *start;
    }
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
