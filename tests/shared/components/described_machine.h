// A machine described in memory, for the components' cores and the dialog's
// cases on both platforms: drives with folders and files that a test sets
// up and changes, and a note of what the cores asked of it. Folders and
// files are named by folder paths ("D:\WIN98\PRECOPY2.CAB"), spelt as they
// are stored; the machine compares names as it is told to.
#pragma once

#include "machine.h"

#include <map>
#include <optional>
#include <set>

class DescribedMachine final : public Machine
{
public:
    // Drive C:, a fixed drive without a label, whose root is the current
    // folder.
    explicit DescribedMachine(FolderNameCase names = FolderNameCase::Exact);

    // The drive at the letter, with an empty root; one that is not ready
    // (an optical drive without a disc) cannot be entered or read.
    void AddDrive(char letter, DriveType type, const std::string& label, bool ready = true);
    // The drive goes; with `givenAway`, its letter goes to another drive
    // that is not there (GoneDriveHoldsLetter).
    void RemoveDrive(char letter, bool givenAway = false);
    void MakeFolder(const std::string& folder);
    void AddFile(const std::string& file);
    // Removes the file or the folder with all it holds.
    void Remove(const std::string& fileOrFolder);
    void Rename(const std::string& from, const std::string& to);
    // Makes the folder the current one, as the process is started there.
    void StartIn(const std::string& folder);

    // How often each drive's kind and label were asked; the letters the
    // drive box was showing each time it had the drives followed; how often
    // a folder's files were read; how many passes over folders the reads
    // took (a read that shares a kept pass takes none).
    int DriveAsked(char letter) const;
    const std::vector<char>& Followed() const { return followed_; }
    int FilesRead() const { return filesRead_; }
    int Passes() const { return passes_; }

    FolderNameCase FolderNames() const override { return names_; }
    std::vector<char> DriveLetters() const override;
    MachineDrive DriveAt(char letter) const override;
    void FollowDrives(char shown) override { followed_.push_back(shown); }
    bool GoneDriveHoldsLetter(char letter) const override { return !givenAway_.contains(letter); }
    std::string CurrentFolder() const override { return current_.ToString(); }
    std::string CurrentFolderOf(char drive) const override;
    std::string FullName(const std::string& text, const std::string& relativeTo) const override;
    EnteredFolder Enter(const std::string& folder) override;
    std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& mask) const override;

protected:
    void ShareReads(bool share) override;

private:
    struct Drive
    {
        DriveType type;
        std::string label;
        bool ready;
    };

    // What one pass over a folder finds: its sub-folders and its files.
    struct Pass
    {
        FolderPath folder;
        std::vector<std::string> folders, files;
    };

    // A pass over the stored folder: the one kept while reads are shared,
    // else a new one.
    Pass PassOver(const FolderPath& folder) const;
    bool Same(const FolderPath& a, const FolderPath& b) const;
    // Whether the entry is the folder or lies in it.
    bool Within(const FolderPath& entry, const FolderPath& folder) const;
    // The stored path that the path names, in its stored spelling; raises
    // EInOutError as the platforms do for a drive that is not ready or a
    // folder that is not there.
    FolderPath Stored(const FolderPath& folder) const;
    // What the folder holds directly, of folders or of files.
    std::vector<std::string> NamesIn(const FolderPath& folder, const std::vector<FolderPath>& entries) const;

    FolderNameCase names_;
    std::map<char, Drive> drives_;
    std::set<char> givenAway_;
    std::vector<FolderPath> folders_, files_;
    FolderPath current_;
    std::map<char, FolderPath> currentFolders_;
    mutable std::map<char, int> driveAsked_;
    std::vector<char> followed_;
    mutable int filesRead_ = 0;
    bool sharing_ = false;
    mutable std::optional<Pass> kept_;
    mutable int passes_ = 0;
};
