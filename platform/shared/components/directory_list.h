// The directory list's rules, apart from any toolkit: the folder it has
// open, how a drive, a folder name or a row opens another, and its rows.
// The platform's list shows the rows and fires OnChange when the list tells
// it that it opened a folder.
#pragma once

#include "folder_rows.h"
#include "machine.h"

#include <functional>
#include <memory>
#include <string>

class DirectoryList
{
public:
    // On the machine's current folder, read once Load is called. `opened`
    // is called each time the list has opened a folder, while the pass
    // over it is still shared (Machine::SharedReads): a file list that
    // follows the list there reads the same pass.
    DirectoryList(Machine& machine, std::function<void()> opened);

    // The open folder as the machine names it: "D:\WIN98", "C:\" for a root.
    const std::string& Directory() const { return directory_; }
    char Drive() const { return rows_->Folder().drive; }
    // Shared, so that a view may hold the rows it shows until it is told
    // of new ones.
    const std::shared_ptr<const FolderRows>& Rows() const { return rows_; }

    // Reads the folder that the list is on, as it is first shown.
    void Load();
    // Each opens a folder unless the list is on it already, and says
    // whether it did (having called `opened`): the current folder of the
    // drive, the folder a text names (relative to the open one), the folder
    // of a row (none for a row that is not there). Raises EInOutError when
    // the folder cannot be entered or read, leaving everything as it was.
    bool SetDrive(char letter);
    bool SetDirectory(const std::string& directory);
    bool OpenRow(int row);

private:
    bool Open(const std::string& folder);
    void Show(const std::string& folder);

    Machine& machine_;
    std::function<void()> opened_;
    std::string directory_;
    std::shared_ptr<const FolderRows> rows_;
};
