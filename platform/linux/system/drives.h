// The drive letters of the host and each drive's current folder.
#pragma once

#include "discs/device_monitor.h"
#include "discs/image_labels.h"
#include "drive_type.h"
#include "drives/kept_letters.h"
#include "file_search.h"
#include "folder_path.h"
#include "mounts/mount_news.h"
#include "mounts/mount_table.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Drive
{
    char letter;
    DriveType type;
    std::string label;       // may be empty
    std::string root;        // host folder; empty for an optical drive
    std::string device;      // "major:minor" of an optical drive
    std::string fsType;      // of root; empty for an optical drive
    std::string identity;    // what its letter is kept by: an optical drive's /dev path, else its mount point
};

// Where a drive's files are at one look: its host folder (empty when there is
// none: an optical drive with no disc) and that folder's file system.
struct DriveRoot
{
    std::string folder;
    std::string fsType;
};

// What drives are made from, so that tests can describe any machine.
struct HostTables
{
    std::vector<mount_table::Mount> mounts;
    std::vector<mount_table::OpticalDevice> opticalDevices;
    std::map<std::string, std::string> labels;  // by device
    // The volume names of mounted disc images; null: the folders' names.
    std::shared_ptr<ImageLabels> imageLabels;
    // The user whose FUSE disc images are drives wherever they are mounted;
    // -1 for none.
    long user = -1;
    std::function<std::vector<mount_table::Mount>()> rereadMounts;  // for optical discs
    std::string currentDirectory;  // host path
    // The tables as they are now, to follow the host while the program runs.
    std::function<HostTables()> reread;
    // News of optical drives and their discs; may give null.
    std::function<std::shared_ptr<DeviceMonitor>()> openDeviceMonitor;
    // News of file systems mounted and unmounted; may give null.
    std::function<std::shared_ptr<MountNews>()> openMountNews;
    // Where the letters are kept (KeptLetters::UserFile() for the host);
    // empty: in the process alone.
    std::string letterFile;
    // Whether taking drives in waits a moment for another process that is
    // storing letters. The interface thread does not: it stores them at a
    // later look instead.
    LockWait letterLockWait = LockWait::Never;

    // The host's tables; a command reads images' names when asked, an
    // interface in the background (ImageLabels).
    static HostTables FromHost(ImageLabels::Reading imageReading = ImageLabels::Reading::InBackground);
};

class Drives
{
public:
    explicit Drives(HostTables tables);

    // The process's drives, built from the host on first use.
    static Drives& Instance();
    // The process's drives when they have been built; null before.
    static const Drives* Made();
    // Makes the process's drives those of the given tables: the host's, read
    // ahead while the program starts, or a machine that a test describes.
    static void Replace(HostTables tables);

    const std::vector<Drive>& List() const { return drives_; }
    const Drive* Find(char letter) const;

    char CurrentDrive() const { return currentDrive_; }
    // The drive's remembered folder; its root until one has been entered.
    FolderPath CurrentFolder(char letter) const;

    // Makes an opened folder its drive's current folder and its drive the
    // current drive. Opening it (reading it) is the caller's check.
    void SetCurrentFolder(const FolderPath& folder);

    // The host path of a folder; raises EInOutError when its drive has no
    // root (an optical drive with no disc, or a letter that is not a drive).
    std::string HostPath(const FolderPath& folder) const;

    // Takes in the host's drives as they are now. Each keeps the letter it
    // was given when first seen (KeptLetters), also while it is gone, and
    // the letter of the drive shown is not given to another; a drive that
    // has gone is not listed (opening it fails as an empty drive does).
    void Follow(char shown);
    // Whether the drive last listed at the letter, now gone, still holds it
    // in the table: a letter given up while its drive was away, or given to
    // another drive in the stored table, is no longer its own.
    bool GoneDriveHoldsLetter(char letter) const;
    // Whether the stored table held the drive's letter for it when the
    // drives were last taken in; a letter that this process alone gave
    // (the table could not be stored) may be another drive's for the next.
    // C: always is, and a letter that is no drive never.
    bool LetterStored(char letter) const;
    // Why the letters could not be stored at the last look; empty when they
    // were. With the file they are kept in.
    const std::string& LetterFault() const { return letters_.Fault(); }
    const std::string& LetterFile() const { return letters_.File(); }
    // Whether the stored table holds the drive's letter for it now, storing
    // it there first where the table has lost it (KeptLetters::Keep): for a
    // letter about to reach a record. Waits for the table's lock as
    // letterLockWait says.
    bool KeepLetter(char letter) const;

    // What tells when optical drives and their discs change; null for none.
    std::shared_ptr<DeviceMonitor> OpenDeviceMonitor() const;
    // What tells when file systems are mounted or unmounted; null for none.
    std::shared_ptr<MountNews> OpenMountNews() const;
    // What tells when a disc image's name read in the background is known;
    // null for none.
    std::shared_ptr<ImageLabels> ImageLabelNews() const { return imageLabels_; }

    // False for drives whose file system neither keeps nor tells case, where
    // folder names are shown in lower case.
    bool CasePreserving(char letter) const;

    // The folder's sub-folders, named as they are shown and entered (in lower
    // case on a drive that is not case-preserving). Raises EInOutError when
    // the folder cannot be read. Each reads through the passes kept, where
    // given (file_search::KeptPasses).
    std::vector<std::string> SubFolders(const FolderPath& folder, file_search::KeptPasses* kept = nullptr) const;
    // The folder's normal files that match the mask, named as they are shown
    // (without the version an ISO 9660 drive may show). Raises EInOutError
    // when the folder cannot be read.
    std::vector<std::string> MatchingFiles(const FolderPath& folder, std::string_view mask,
                                           file_search::KeptPasses* kept = nullptr) const;

    // The folder path of a host path: on the drive whose root is its longest
    // prefix, names as the directory list shows them. A name that cannot
    // stand in a folder path ends it there. Empty when no drive holds it.
    std::optional<FolderPath> FromHostPath(const std::string& hostPath) const;

private:
    void TakeIn(const HostTables& tables, char shown);
    // The drive's root as it is now: an optical drive's disc is looked up
    // afresh, since it may have come or gone since the last look.
    DriveRoot RootOf(const Drive& drive) const;
    // The root of the drive of that letter; raises EInOutError when there is
    // none.
    DriveRoot ReadyRoot(char letter) const;
    std::optional<FolderPath> FromHostPath(const std::string& hostPath,
                                           const std::vector<mount_table::Mount>& mounts) const;

    std::vector<Drive> drives_;
    std::function<std::vector<mount_table::Mount>()> rereadMounts_;
    std::function<HostTables()> reread_;
    std::function<std::shared_ptr<DeviceMonitor>()> openDeviceMonitor_;
    std::function<std::shared_ptr<MountNews>()> openMountNews_;
    std::shared_ptr<ImageLabels> imageLabels_;
    KeptLetters letters_;
    std::map<char, FolderPath> currentFolders_;
    std::map<char, std::string> lastListed_;  // the identity of the drive last listed at each letter
    char currentDrive_ = 'C';
};
