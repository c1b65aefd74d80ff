/*
 * Gives the host's file systems drive letters and translates between letter paths and host paths.
 * TakeIn fills the list from HostTables, on construction and at each Follow that can read them
 * anew, and keeps the letters of drives it finds again. An optical drive holds a device, and its
 * root is looked up in the mounts when asked for; other drives hold a fixed root. Reading a folder
 * goes through ReadyRoot, which raises EInOutError when there is no root. drives_ stays in letter
 * order with C: first, which TakeIn relies on.
 */
#include "drives.h"

#include "ascii_case.h"
#include "error_numbers.h"
#include "exceptions.h"

#include "file_search.h"

#include <algorithm>
#include <memory>
#include <unistd.h>

namespace {

// True only below the folder: for /media, "/media/CD" is under it, "/media" and "/mediator" are
// not.
bool IsUnder(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() + 1 && path.starts_with(folder + "/");
}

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
// FUSE reads from an image without root, or an image named as the source.
bool IsDisc(const mount_table::Mount& mount)
{
    static const std::vector<std::string> discs = {"iso9660", "udf", "fuse.fuseiso", "fuse.fuseiso9660"};
    for (const std::string& name : discs)
        if (mount.fsType == name)
            return true;
    const std::string_view source = mount.source;
    // The length test keeps the subtraction from wrapping and asks for something before the
    // suffix.
    return source.size() > 4 && ascii_case::Equal(source.substr(source.size() - 4), ".iso");
}

// The order of the tests decides: a disc image mounted under /media is Optical, not Removable, and
// what no test claims is Fixed.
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

// FAT neither keeps nor tells case.
bool KeepsCase(const std::string& fsType)
{
    return fsType != "msdos";
}

// A drive's root in the given mount table: an optical drive's is where its
// disc is mounted (its last mount, when there are several).
DriveRoot RootAmong(const Drive& drive, const std::vector<mount_table::Mount>& mounts)
{
    // An empty root stands for a drive that cannot be read now: one that has gone or, further
    // down, an optical drive whose device is not mounted.
    if (!drive.present)
        return {};
    if (drive.device.empty())
        return {drive.root, drive.fsType};
    DriveRoot root;
    for (const auto& mount : mounts)
        if (mount.device == drive.device)
            root = {mount.mountPoint, mount.fsType};
    return root;
}

std::string LastComponent(const std::string& path)
{
    // A path without a slash comes back whole, because npos plus 1 wraps to 0.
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
    // With a null buffer getcwd allocates the result, which free must release. When it fails, the
    // start folder is the root.
    std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    tables.currentDirectory = cwd ? cwd.get() : "/";
    // Two ways to read again are handed on: this one brings complete tables for Follow, while
    // rereadMounts reads only the mounts, for finding a root.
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
    // C: goes in before TakeIn, which takes the first entry as already matched. Its device is left
    // empty, so that its root is the fixed "/".
    drives_.push_back({'C', DriveType::Fixed, rootLabel != tables.labels.end() ? rootLabel->second : "", "/",
                       "", rootFs});
    TakeIn(tables, 0);

    // Comes after TakeIn, because the start folder belongs to the drive with the deepest root and
    // all drives must be there to compare.
    if (std::optional<FolderPath> start = FromHostPath(tables.currentDirectory, tables.mounts)) {
        currentDrive_ = start->drive;
        currentFolders_[start->drive] = *start;
    }
}

// The letter shown is passed on so that its drive stays listed even when it has gone. Tables that
// came without a reader leave the drives as they are.
void Drives::Follow(char shown)
{
    if (reread_)
        TakeIn(reread_(), NormalDriveLetter(shown));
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
        // A drive is matched at most once in a pass; what stays unmatched at the end has gone.
        for (size_t i = 0; i < drives_.size(); ++i)
            if (!matched[i] && same(drives_[i]))
                return matched[i] = true, &drives_[i];
        return nullptr;
    };
    // Arrivals wait here so that drives_ does not change size while matched is indexed in step
    // with it.
    std::vector<Drive> arrived;
    auto takeIn = [&](Drive now, const std::function<bool(const Drive&)>& same) {
        if (Drive* drive = match(same)) {
            // Only the letter carries over; the rest of the record is replaced, which brings the
            // label and the file system up to date.
            now.letter = drive->letter;
            *drive = std::move(now);
        } else {
            arrived.push_back(std::move(now));
        }
    };

    for (const auto& optical : tables.opticalDevices) {
        // The label of the disc in it now, where udev has read one, else
        // the name of the folder where it is mounted.
        Drive now{0, DriveType::Optical, labelOf(optical.device, ""), "", optical.device, ""};
        if (DriveRoot disc = RootAmong(now, tables.mounts); !disc.folder.empty())
            now.label = labelOf(now.device, LastComponent(disc.folder));
        takeIn(now, [&](const Drive& drive) { return drive.device == optical.device; });
    }
    for (const auto& mount : tables.mounts) {
        if (!IsListedMountPoint(mount.mountPoint))
            continue;
        // A disc mounted from a listed optical device is reached through that drive's letter and
        // must not get a second one.
        bool isOpticalDisc = false;
        for (const auto& optical : tables.opticalDevices)
            isOpticalDisc |= optical.device == mount.device;
        if (isOpticalDisc)
            continue;
        takeIn({0, TypeOf(mount), labelOf(mount.device, LastComponent(mount.mountPoint)), mount.mountPoint, "",
                mount.fsType},
               [&](const Drive& drive) { return drive.device.empty() && drive.root == mount.mountPoint; });
    }

    // Runs backwards so that an erase does not shift the entries still to be visited, whose
    // indexes matched uses.
    for (size_t i = drives_.size(); i-- > 0;) {
        if (matched[i])
            continue;
        if (drives_[i].letter == shown) {
            // The drive shown keeps its letter but has no root, so reading it raises NotReady. If
            // it comes back it is matched again; if not, a later Follow with another letter shown
            // removes it.
            drives_[i].present = false;
        } else {
            // A letter given to another drive later starts that drive at its root.
            currentFolders_.erase(drives_[i].letter);
            drives_.erase(drives_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Departed drives are removed before this, so their letters are free again for the arrivals.
    for (Drive& drive : arrived) {
        drive.letter = LowestFreeLetter();
        // After Z there are no letters left, and the remaining arrivals are not listed.
        if (!drive.letter)
            break;
        // Keeps the letter order: with C: and E: there, an arrival takes D and goes in before E:.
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
    // The host is read on first use only, so a Replace made before it puts other tables in its
    // place without a look at the host.
    if (!TheInstance())
        TheInstance() = std::make_unique<Drives>(HostTables::FromHost());
    return *TheInstance();
}

// Destroys the previous instance, so references obtained from Instance earlier must not be used
// after this.
void Drives::Replace(HostTables tables)
{
    TheInstance() = std::make_unique<Drives>(std::move(tables));
}

// The pointer leads into drives_ and holds only until the list next changes, as in Follow.
const Drive* Drives::Find(char letter) const
{
    letter = NormalDriveLetter(letter);
    for (const Drive& drive : drives_)
        if (drive.letter == letter)
            return &drive;
    return nullptr;
}

FolderPath Drives::CurrentFolder(char letter) const
{
    letter = NormalDriveLetter(letter);
    auto found = currentFolders_.find(letter);
    // A drive with no folder remembered starts at its root, which is an empty list of names. The
    // letter need not belong to a drive.
    return found != currentFolders_.end() ? found->second : FolderPath{letter, {}};
}

DriveRoot Drives::RootOf(const Drive& drive) const
{
    // A drive without a device has a fixed root and needs no mounts. An optical drive with no way
    // to read them gets an empty root.
    if (drive.device.empty() || !rereadMounts_)
        return RootAmong(drive, {});
    return RootAmong(drive, rereadMounts_());
}

DriveRoot Drives::ReadyRoot(char letter) const
{
    const Drive* drive = Find(letter);
    DriveRoot root = drive ? RootOf(*drive) : DriveRoot{};
    // An unknown letter, a drive that has gone and an optical drive without a mounted disc all end
    // here alike.
    if (root.folder.empty())
        throw EInOutError(error_numbers::NotReady);
    return root;
}

namespace {
std::string JoinedUnder(const std::string& root, const std::vector<std::string>& names)
{
    // The root "/" is dropped first, so that "/" and a give "/a" and not "//a"; with no names it
    // is put back.
    std::string path = root == "/" ? "" : root;
    for (const std::string& name : names)
        path += "/" + name;
    return path.empty() ? "/" : path;
}
}  // namespace

std::string Drives::HostPath(const FolderPath& folder) const
{
    return JoinedUnder(ReadyRoot(folder.drive).folder, folder.names);
}

// Each drive remembers its own folder, so a change on one leaves the others' as they were. The
// folder is stored without a look at the disk.
void Drives::SetCurrentFolder(const FolderPath& folder)
{
    currentFolders_[folder.drive] = folder;
    currentDrive_ = folder.drive;
}

std::vector<std::string> Drives::SubFolders(const FolderPath& folder) const
{
    // One look at the root gives both where to read and how to name.
    const DriveRoot root = ReadyRoot(folder.drive);
    std::vector<std::string> names = file_search::SubFolders(JoinedUnder(root.folder, folder.names));
    // FromHostPath lowers names for the same file systems, so both give a folder the same
    // spelling.
    if (!KeepsCase(root.fsType))
        for (std::string& name : names)
            name = ascii_case::Lower(name);
    return names;
}

std::vector<std::string> Drives::MatchingFiles(const FolderPath& folder, std::string_view mask) const
{
    const DriveRoot root = ReadyRoot(folder.drive);
    return file_search::MatchingFiles(JoinedUnder(root.folder, folder.names), mask,
                                      root.fsType == "iso9660" ? file_search::Versions::Shown
                                                               : file_search::Versions::None);
}

bool Drives::CasePreserving(char letter) const
{
    const Drive* drive = Find(letter);
    // An unknown letter counts as keeping case, and so does a drive without a root, whose file
    // system name is empty.
    return !drive || KeepsCase(RootOf(*drive).fsType);
}

std::optional<FolderPath> Drives::FromHostPath(const std::string& hostPath) const
{
    // One look at the mounts for every optical drive's disc.
    return FromHostPath(hostPath, rereadMounts_ ? rereadMounts_() : std::vector<mount_table::Mount>{});
}

std::optional<FolderPath> Drives::FromHostPath(const std::string& hostPath,
                                               const std::vector<mount_table::Mount>& mounts) const
{
    const Drive* best = nullptr;
    DriveRoot bestRoot;
    for (const Drive& drive : drives_) {
        DriveRoot root = RootAmong(drive, mounts);
        const std::string& top = root.folder;
        bool contains = !top.empty() && (top == "/" || hostPath == top || IsUnder(hostPath, top));
        // The longest root wins: "/media/CD/a" lies under C:'s "/" too, but belongs to the drive
        // mounted at /media/CD.
        if (contains && (!best || top.size() > bestRoot.folder.size()))
            best = &drive, bestRoot = std::move(root);
    }
    if (!best)
        return std::nullopt;
    FolderPath folder{best->letter, {}};
    // Cuts the root off: "/media/CD/a" leaves "/a". For "/" the path stays whole; the empty name
    // before its first slash is skipped below.
    std::string rest = hostPath.substr(bestRoot.folder == "/" ? 0 : bestRoot.folder.size());
    bool lower = !KeepsCase(bestRoot.fsType);
    for (size_t at = 0; at < rest.size();) {
        size_t slash = rest.find('/', at);
        // With no slash left the count is larger than what remains, and substr stops at the end.
        std::string name = rest.substr(at, slash - at);
        at = slash == std::string::npos ? rest.size() : slash + 1;
        if (name.empty())
            continue;
        // Stops at the first name that cannot be represented, so the result is the nearest folder
        // above it that can.
        if (!IsRepresentableName(name))
            break;
        if (lower)
            name = ascii_case::Lower(name);
        folder.names.push_back(name);
    }
    return folder;
}
