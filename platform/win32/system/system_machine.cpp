/*
 * Answers the Machine interface from the system's real drives and folders, handing nearly all
 * calls on to the drive and folder functions. The object has no fields of its own: the state
 * behind it is the process's current folder, which Enter changes and which relative names are
 * taken from.
 */
#include "system_machine.h"

#include "drives.h"
#include "exceptions.h"
#include "folders.h"
#include "win32.h"

SystemMachine& SystemMachine::Instance()
{
    static SystemMachine machine;
    return machine;
}

bool SystemMachine::ListsBefore(std::string_view a, std::string_view b) const
{
    // The lengths are passed because a string_view need not end in a null.
    const int order = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                                     b.data(), static_cast<int>(b.size()));
    // Names that the locale takes for the same keep an order of their own.
    return order == CSTR_EQUAL ? a < b : order == CSTR_LESS_THAN;
}

std::vector<char> SystemMachine::DriveLetters() const
{
    return SystemDriveLetters();
}

MachineDrive SystemMachine::DriveAt(char letter) const
{
    const Drive drive = SystemDrive(letter);
    return {drive.letter, drive.type, drive.label};
}

std::string SystemMachine::CurrentFolder() const
{
    return folders::Current();
}

std::string SystemMachine::CurrentFolderOf(char drive) const
{
    return folders::CurrentOf(drive);
}

std::string SystemMachine::FullName(const std::string& text, const std::string&) const
{
    return folders::FullName(text);
}

EnteredFolder SystemMachine::Enter(const std::string& folder)
{
    // Taken before the move, as nothing else records the folder to go back to.
    const std::string before = folders::Current();
    std::string entered = folders::Enter(folder);
    try {
        // This read can fail although the folder could be entered, so it sits inside the try that
        // undoes the move.
        std::vector<std::string> subFolders = folders::SubFolders(entered);
        std::optional<FolderPath> path = FolderPath::Parse(entered, FolderPath{});
        if (!path)
            throw EInOutError(ERROR_INVALID_NAME);
        return {std::move(entered), std::move(*path), std::move(subFolders)};
    } catch (const EInOutError&) {
        // Back to the folder shown, if it is still there: the failure to
        // report is this one.
        folders::TryToEnter(before);
        // TryToEnter catches its own EInOutError, so the first failure goes on to the caller
        // unchanged.
        throw;
    }
}

std::vector<std::string> SystemMachine::MatchingFiles(const std::string& folder, const std::string& mask) const
{
    return folders::MatchingFiles(folder, mask);
}
