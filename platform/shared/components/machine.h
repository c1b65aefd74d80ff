// The machine's drives and folders as the drive box and the lists see them:
// the one interface that their cores are written against. Linux's drives
// and Windows' own services implement it, and a test can describe one.
// Folders are named as the machine names them ("D:\WIN98", "C:\" for a
// root), and where the two platforms differ for a reason, the machine says
// which way it goes.
#pragma once

#include "drive_type.h"
#include "folder_path.h"

#include <string>
#include <string_view>
#include <vector>

// How two names of one folder compare: by their bytes (Linux's file
// systems), or ignoring case (Windows', whose names come back in the case
// the system stores whatever case they were asked in).
enum class FolderNameCase { Exact, Ignored };

struct MachineDrive
{
    char letter;  // upper case
    DriveType type;
    std::string label;  // may be empty
};

// A folder once entered: its name as the machine gives it, its path, and
// its sub-folders, named as they are shown and entered, in any order.
struct EnteredFolder
{
    std::string name;
    FolderPath path;
    std::vector<std::string> subFolders;
};

class Machine
{
public:
    virtual ~Machine() = default;

    virtual FolderNameCase FolderNames() const = 0;
    // Whether the two names name one folder, as FolderNames says.
    bool SameFolder(std::string_view a, std::string_view b) const;
    // Whether name a comes before name b in a list of folder names, as the
    // machine's own lists order them: ignoring ASCII case, then by their
    // bytes (NameLess), where the machine says no other way (Windows: the
    // user's locale, as the system's own lists sort).
    virtual bool ListsBefore(std::string_view a, std::string_view b) const;

    // The letters of the drives there are now, upper case, in order.
    virtual std::vector<char> DriveLetters() const = 0;
    // The kind and label of the drive at the letter. On Windows that is a
    // trip to the system's mount manager, which the drive box takes only
    // for the rows it shows.
    virtual MachineDrive DriveAt(char letter) const = 0;
    // Takes in the drives as they are now, where the machine keeps a list
    // of its own (Linux, told of changes by the kernel and udev); the
    // letter of the drive shown is not given to another.
    virtual void FollowDrives(char shown) = 0;
    // Whether the drive last listed at the letter, now gone, still holds
    // it: a machine that keeps letters for drives while they are away
    // (Linux's table) may have given the letter to another since. One
    // whose letters are the system's says true: a drive that takes the
    // letter is listed at it.
    virtual bool GoneDriveHoldsLetter(char letter) const = 0;

    // The process's current folder: the one it started in until a folder
    // is entered.
    virtual std::string CurrentFolder() const = 0;
    // The drive's current folder: the last one entered on it, else its root.
    virtual std::string CurrentFolderOf(char drive) const = 0;
    // The full name of the folder that a text names, a relative one taken
    // from `relativeTo` where the machine has no current folder of its own
    // (Windows takes it from the process's, where the directory list keeps
    // its open folder). Raises EInOutError for a text that names no folder.
    virtual std::string FullName(const std::string& text, const std::string& relativeTo) const = 0;
    // Enters the folder, as Windows enters it (the process's current folder
    // and its drive's) and as Linux remembers it (its drive's), and reads
    // its sub-folders. Raises EInOutError when either fails, leaving
    // everything as it was.
    virtual EnteredFolder Enter(const std::string& folder) = 0;
    // The normal files of the folder whose names match the mask, named as
    // they are shown. Raises EInOutError when it cannot be read.
    virtual std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& mask) const = 0;

    // While one lives, the reads of one folder share one pass over it: the
    // lists that read the folder for one change (the form's start, or the
    // directory list opening a folder and the file list following it). A
    // read outside one, or of another folder, passes over the folder anew.
    class SharedReads
    {
    public:
        explicit SharedReads(Machine& machine);
        ~SharedReads();
        SharedReads(const SharedReads&) = delete;
        SharedReads& operator=(const SharedReads&) = delete;

    private:
        Machine& machine_;
    };

protected:
    // Told when the first SharedReads begins (true) and when the last ends
    // (false), when the machine forgets every pass it kept.
    virtual void ShareReads(bool share) = 0;

private:
    int sharedReads_ = 0;
};
