/*
 * Turns a drive letter, a folder name or a row into a folder and passes it to Open, which ignores
 * the folder already open. Show reads the new one, and the callback follows once the rows and the
 * name are in place.
 */
#include "directory_list.h"

DirectoryList::DirectoryList(Machine& machine, std::function<void()> opened)
    : machine_(machine), opened_(std::move(opened)), directory_(machine.CurrentFolder()),
      rows_(std::make_shared<FolderRows>())
{
}

void DirectoryList::Load()
{
    Show(directory_);
}

bool DirectoryList::SetDrive(char letter)
{
    return NormalDriveLetter(letter) != Drive() && Open(machine_.CurrentFolderOf(letter));
}

bool DirectoryList::SetDirectory(const std::string& directory)
{
    return Open(machine_.FullName(directory, directory_));
}

bool DirectoryList::OpenRow(int row)
{
    return row >= 0 && row < rows_->Count() && Open(rows_->FolderOf(row).ToString());
}

bool DirectoryList::Open(const std::string& folder)
{
    if (machine_.SameFolder(folder, directory_))
        return false;
    // Lives until the return, so that it spans both the reading and the callback.
    Machine::SharedReads oneChange(machine_);
    Show(folder);
    opened_();
    return true;
}

void DirectoryList::Show(const std::string& folder)
{
    // Enter comes before any member changes, so an exception from it leaves the old folder and
    // rows.
    EnteredFolder entered = machine_.Enter(folder);
    rows_ = std::make_shared<const FolderRows>(
        std::move(entered.path), std::move(entered.subFolders),
        [&machine = machine_](std::string_view a, std::string_view b) { return machine.ListsBefore(a, b); });
    directory_ = std::move(entered.name);
}
