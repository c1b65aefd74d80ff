/*
 * Keeps the list of lettered drives and translates between drive paths and host paths. TakeIn
 * builds the list from a snapshot of the host's tables, at construction and again at each Follow,
 * and has the letter table assign the letters. Path questions find the drive by letter, then look
 * up its root in mounts read afresh, so a changed disc shows without a new list. One instance
 * serves the process, made at first use or put in place by Replace.
 */
#include "drives.h"

#include "ascii_case.h"
#include "drives/host_drives.h"
#include "error_numbers.h"
#include "exceptions.h"
#include "file_search.h"
#include "mounts/host_mounts.h"

#include <algorithm>
#include <memory>
#include <unistd.h>

namespace {

using host_drives::IsUnder;
using host_drives::RootAmong;

// FAT neither keeps nor tells case.
bool KeepsCase(const std::string& fsType)
{
    return fsType != "msdos";
}

// The host's tables as they are now, with one reader of images' names for
// every look, so that each image is read once.
HostTables HostTablesNow(const std::shared_ptr<ImageLabels>& imageLabels)
{
    HostTables tables;
    tables.mounts = host_mounts::ReadReachableMounts();
    tables.opticalDevices = host_mounts::ReadOpticalDevices();
    tables.labels = host_mounts::ReadLabels();
    tables.imageLabels = imageLabels;
    tables.user = static_cast<long>(getuid());
    tables.rereadMounts = host_mounts::ReadReachableMounts;
    // With a null buffer getcwd allocates the string itself, hence the free. A folder that cannot
    // be told counts as the root.
    std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    tables.currentDirectory = cwd ? cwd.get() : "/";
    // Captures the same label reader, so names already read from images carry over to the next
    // snapshot.
    tables.reread = [imageLabels] { return HostTablesNow(imageLabels); };
    tables.openDeviceMonitor = OpenUdevMonitor;
    tables.openMountNews = OpenMountTableNews;
    tables.letterFile = KeptLetters::UserFile();
    return tables;
}

}  // namespace

HostTables HostTables::FromHost(ImageLabels::Reading imageReading)
{
    return HostTablesNow(std::make_shared<ImageLabels>(imageReading));
}

Drives::Drives(HostTables tables)
    : rereadMounts_(std::move(tables.rereadMounts)), reread_(std::move(tables.reread)),
      openDeviceMonitor_(std::move(tables.openDeviceMonitor)), openMountNews_(std::move(tables.openMountNews)),
      imageLabels_(tables.imageLabels), letters_(std::move(tables.letterFile), tables.letterLockWait)
{
    // The zero says that no drive is being shown. This has to come before the start folder is
    // worked out, which searches the drives listed here.
    TakeIn(tables, 0);

    if (std::optional<FolderPath> start = FromHostPath(tables.currentDirectory, tables.mounts)) {
        currentDrive_ = start->drive;
        currentFolders_[start->drive] = *start;
    }
}

void Drives::Follow(char shown)
{
    // Tables given without a way to read them again leave the list as it was.
    if (reread_)
        TakeIn(reread_(), NormalDriveLetter(shown));
}

std::shared_ptr<DeviceMonitor> Drives::OpenDeviceMonitor() const
{
    return openDeviceMonitor_ ? openDeviceMonitor_() : nullptr;
}

std::shared_ptr<MountNews> Drives::OpenMountNews() const
{
    return openMountNews_ ? openMountNews_() : nullptr;
}

// C:, the root, is always there; the other drives there are get their
// kept letters, the drive shown keeping its own.
void Drives::TakeIn(const HostTables& tables, char shown)
{
    std::vector<Drive> present = host_drives::Present(tables);
    std::vector<std::string> identities;
    for (const Drive& drive : present)
        identities.push_back(drive.identity);
    // A copy, because the next call changes the table and the two are compared at the end.
    const letter_table::LetterTable before = letters_.Table();
    const letter_table::LetterTable& table = letters_.TakeIn(identities, shown);

    std::vector<Drive> drives = {host_drives::Root(tables)};
    for (Drive& drive : present) {
        // A drive for which the table has no letter is left out of the list.
        drive.letter = table.LetterOf(drive.identity);
        if (drive.letter)
            drives.push_back(std::move(drive));
    }
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    drives_ = std::move(drives);
    // Entries are added or overwritten but not removed, so a letter still tells which drive had it
    // last after that drive has gone. GoneDriveHoldsLetter relies on this.
    for (const Drive& drive : drives_)
        lastListed_[drive.letter] = drive.identity;

    // A letter that has gone to another drive starts that drive at its root.
    std::erase_if(currentFolders_, [&](const auto& folder) {
        // If D: passes from one disc to another, its folder is forgotten; if its drive is merely
        // absent and the table still holds D: for it, the folder stays. C: is exempt because the
        // root is listed apart from the drives given to the table.
        return folder.first != 'C' && table.DriveOf(folder.first) != before.DriveOf(folder.first);
    });
}

bool Drives::GoneDriveHoldsLetter(char letter) const
{
    // Compares the drive last listed under the letter with the one the table gives it to now.
    // Whether that drive is present is not checked here.
    auto last = lastListed_.find(NormalDriveLetter(letter));
    return last != lastListed_.end() && letters_.Table().DriveOf(last->first) == last->second;
}

namespace {
std::unique_ptr<Drives>& TheInstance()
{
    // Handed out by reference so that Instance can fill it and Replace can exchange it.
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

const Drives* Drives::Made()
{
    // Null until Instance or Replace has run; unlike Instance, asking here makes nothing.
    return TheInstance().get();
}

void Drives::Replace(HostTables tables)
{
    // The new object is complete before the old one is destroyed. References and pointers obtained
    // from the old one end with it.
    TheInstance() = std::make_unique<Drives>(std::move(tables));
}

// The pointer leads into the current list and holds only until the next TakeIn replaces it.
const Drive* Drives::Find(char letter) const
{
    letter = NormalDriveLetter(letter);
    for (const Drive& drive : drives_)
        if (drive.letter == letter)
            return &drive;
    return nullptr;
}

bool Drives::LetterStored(char letter) const
{
    const Drive* drive = Find(letter);
    return drive && (drive->letter == 'C' || letters_.Stored(drive->letter, drive->identity));
}

bool Drives::KeepLetter(char letter) const
{
    const Drive* drive = Find(letter);
    // C: needs no entry in the letter table, so it succeeds without one; a letter with no listed
    // drive fails.
    return drive && (drive->letter == 'C' || letters_.Keep(drive->letter, drive->identity));
}

FolderPath Drives::CurrentFolder(char letter) const
{
    letter = NormalDriveLetter(letter);
    auto found = currentFolders_.find(letter);
    // A drive without a remembered folder is at its root, which is an empty list of names.
    return found != currentFolders_.end() ? found->second : FolderPath{letter, {}};
}

DriveRoot Drives::RootOf(const Drive& drive) const
{
    // Only a drive with a device needs the mounts; they are read at each call, so the answer
    // follows what is mounted now.
    if (drive.device.empty() || !rereadMounts_)
        return RootAmong(drive, {});
    return RootAmong(drive, rereadMounts_());
}

DriveRoot Drives::ReadyRoot(char letter) const
{
    const Drive* drive = Find(letter);
    DriveRoot root = drive ? RootOf(*drive) : DriveRoot{};
    // Covers both a letter without a drive and a drive with nothing mounted, so callers can use
    // the folder unchecked.
    if (root.folder.empty())
        throw EInOutError(error_numbers::NotReady);
    return root;
}

namespace {
std::string JoinedUnder(const std::string& root, const std::vector<std::string>& names)
{
    // The root's own slash is dropped to avoid doubling it: "/" with usr and lib gives "/usr/lib",
    // and "/" with no names comes back as "/".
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

void Drives::SetCurrentFolder(const FolderPath& folder)
{
    currentFolders_[folder.drive] = folder;
    currentDrive_ = folder.drive;
}

std::vector<std::string> Drives::SubFolders(const FolderPath& folder, file_search::KeptPasses* kept) const
{
    // One look at the root gives both where to read and how to name.
    const DriveRoot root = ReadyRoot(folder.drive);
    std::vector<std::string> names = file_search::SubFolders(JoinedUnder(root.folder, folder.names), kept);
    if (!KeepsCase(root.fsType))
        for (std::string& name : names)
            name = ascii_case::Lower(name);
    return names;
}

std::vector<std::string> Drives::MatchingFiles(const FolderPath& folder, std::string_view mask,
                                               file_search::KeptPasses* kept) const
{
    const DriveRoot root = ReadyRoot(folder.drive);
    return file_search::MatchingFiles(JoinedUnder(root.folder, folder.names), mask,
                                      root.fsType == "iso9660" ? file_search::Versions::Shown
                                                               : file_search::Versions::None,
                                      kept);
}

bool Drives::CasePreserving(char letter) const
{
    const Drive* drive = Find(letter);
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
        // The deepest root wins: with drives at "/" and "/media/disc", the path "/media/disc/a"
        // belongs to the second. On equal length the earlier letter stays.
        if (contains && (!best || top.size() > bestRoot.folder.size()))
            best = &drive, bestRoot = std::move(root);
    }
    if (!best)
        return std::nullopt;
    FolderPath folder{best->letter, {}};
    std::string rest = hostPath.substr(bestRoot.folder == "/" ? 0 : bestRoot.folder.size());
    bool lower = !KeepsCase(bestRoot.fsType);
    for (size_t at = 0; at < rest.size();) {
        size_t slash = rest.find('/', at);
        // Without a further slash the length is larger than what remains, and substr stops at the
        // end.
        std::string name = rest.substr(at, slash - at);
        at = slash == std::string::npos ? rest.size() : slash + 1;
        if (name.empty())
            continue;
        // The result then names the nearest folder above that can be expressed, not the full path
        // given.
        if (!IsRepresentableName(name))
            break;
        if (lower)
            name = ascii_case::Lower(name);
        folder.names.push_back(name);
    }
    return folder;
}
