// The host's drives (Drives) as the machine that the drive box and the
// lists read: folders named as folder paths ("D:\WIN98"), compared by their
// bytes, each drive's current folder remembered in the process alone.
#pragma once

#include "drives.h"
#include "machine.h"

class HostMachine final : public Machine
{
public:
    // The process's drives, as Drives::Instance() is when asked (tests
    // replace them), or the given ones.
    HostMachine() = default;
    explicit HostMachine(Drives& drives) : drives_(&drives) {}

    FolderNameCase FolderNames() const override { return FolderNameCase::Exact; }

    std::vector<char> DriveLetters() const override;
    MachineDrive DriveAt(char letter) const override;
    void FollowDrives(char shown) override { TheDrives().Follow(shown); }
    bool GoneDriveHoldsLetter(char letter) const override { return TheDrives().GoneDriveHoldsLetter(letter); }

    std::string CurrentFolder() const override;
    std::string CurrentFolderOf(char drive) const override;
    // Relative to `relativeTo`, resolved lexically: the lists enter no
    // folder of the process's own.
    std::string FullName(const std::string& text, const std::string& relativeTo) const override;
    // Reads the folder, then remembers it as its drive's current folder.
    EnteredFolder Enter(const std::string& folder) override;
    std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& mask) const override;

protected:
    void ShareReads(bool share) override { passes_.Keep(share); }

private:
    Drives& TheDrives() const { return drives_ ? *drives_ : Drives::Instance(); }

    Drives* drives_ = nullptr;
    // Reading changes no folder: a const read may keep its pass.
    mutable file_search::KeptPasses passes_;
};
