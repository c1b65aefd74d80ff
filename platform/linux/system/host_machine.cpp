/*
 * Answers questions about drives and folders by turning texts into folder paths and passing them
 * to the drives in use. Folder texts go through Parsed first, so one that names no folder raises
 * EInOutError before anything is read. Enter and MatchingFiles hand on the same passes_, so a pass
 * kept by one can serve the other.
 */
#include "host_machine.h"

#include "error_numbers.h"
#include "exceptions.h"

namespace {

// The folder path that a text names; raises EInOutError for one that names
// no folder.
FolderPath Parsed(std::string_view text, const FolderPath& relativeTo = {})
{
    std::optional<FolderPath> folder = FolderPath::Parse(text, relativeTo);
    if (!folder)
        throw EInOutError(error_numbers::InvalidDirectoryName);
    return *folder;
}

}  // namespace

std::vector<char> HostMachine::DriveLetters() const
{
    std::vector<char> letters;
    for (const Drive& drive : TheDrives().List())
        letters.push_back(drive.letter);
    return letters;
}

MachineDrive HostMachine::DriveAt(char letter) const
{
    const Drive* drive = TheDrives().Find(letter);
    // A letter without a drive still gets an answer: a fixed drive with an empty label.
    return drive ? MachineDrive{drive->letter, drive->type, drive->label}
                 : MachineDrive{NormalDriveLetter(letter), DriveType::Fixed, {}};
}

std::string HostMachine::CurrentFolder() const
{
    const Drives& drives = TheDrives();
    return drives.CurrentFolder(drives.CurrentDrive()).ToString();
}

std::string HostMachine::CurrentFolderOf(char drive) const
{
    return TheDrives().CurrentFolder(drive).ToString();
}

std::string HostMachine::FullName(const std::string& text, const std::string& relativeTo) const
{
    return Parsed(text, Parsed(relativeTo)).ToString();
}

EnteredFolder HostMachine::Enter(const std::string& folder)
{
    Drives& drives = TheDrives();
    FolderPath path = Parsed(folder);
    // Read before the current folder is set: an exception here leaves the drive's current folder
    // as it was.
    std::vector<std::string> subFolders = drives.SubFolders(path, &passes_);
    drives.SetCurrentFolder(path);
    // Braces evaluate from left to right, so the text is made before `path` is moved from.
    return {path.ToString(), std::move(path), std::move(subFolders)};
}

std::vector<std::string> HostMachine::MatchingFiles(const std::string& folder, const std::string& mask) const
{
    return TheDrives().MatchingFiles(Parsed(folder), mask, &passes_);
}
