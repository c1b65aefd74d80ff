// The system's own drives and folders (drives.h, folders.h) as the machine
// that the drive box and the lists read: folders entered as the system
// enters them, through the process's current folder, named as it reports
// them and compared without case.
#pragma once

#include "machine.h"

class SystemMachine final : public Machine
{
public:
    // The one the process's components show.
    static SystemMachine& Instance();

    FolderNameCase FolderNames() const override { return FolderNameCase::Ignored; }
    // By the user's locale, ignoring case, as the system's lists sort.
    bool ListsBefore(std::string_view a, std::string_view b) const override;

    std::vector<char> DriveLetters() const override;
    MachineDrive DriveAt(char letter) const override;
    // The system keeps its drives' letters itself.
    void FollowDrives(char) override {}
    bool GoneDriveHoldsLetter(char) const override { return true; }

    std::string CurrentFolder() const override;
    std::string CurrentFolderOf(char drive) const override;
    // A relative text is taken from the process's current folder.
    std::string FullName(const std::string& text, const std::string& relativeTo) const override;
    // Makes the folder the process's current folder, then reads it; where
    // that fails, goes back to the folder it was on.
    EnteredFolder Enter(const std::string& folder) override;
    std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& mask) const override;

protected:
    // Nothing is shared: the file list asks the system for the names that
    // match its mask, which the system matches by its own rules (short
    // names too) while it reads, so its read is no pass over the folder
    // that the directory list's could stand in for.
    void ShareReads(bool) override {}
};
