// The rows of the directory list: the open folder's drive and ancestors,
// the open folder, then its sub-folders, as both platforms show them.
#pragma once

#include "folder_path.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Orders names ignoring ASCII case, then by their bytes.
bool NameLess(std::string_view a, std::string_view b);

// Whether one name comes before another in a list.
using NameOrder = std::function<bool(std::string_view, std::string_view)>;

class FolderRows
{
public:
    FolderRows() = default;
    // The sub-folders in any order: they are sorted here by the order
    // given, the first screenful and the last row at once, the rest when
    // one of them is first asked for, as a view asks for the rows it shows:
    // a large folder that is only opened never needs the whole order.
    FolderRows(FolderPath folder, std::vector<std::string> subFolders, NameOrder order = NameLess);

    const FolderPath& Folder() const { return folder_; }
    int Count() const { return RowOfOpenFolder() + 1 + static_cast<int>(subFolders_.size()); }
    // Below the drive's row and one row per ancestor.
    int RowOfOpenFolder() const { return static_cast<int>(folder_.names.size()); }
    // The folder that opening the row enters.
    FolderPath FolderOf(int row) const;
    // "c:\" for the drive's row, else the folder's name.
    const std::string& NameOf(int row) const;
    // How far the row is indented: the drive 0, each ancestor one more, and
    // every sub-folder one more than the open folder.
    int LevelOf(int row) const;
    // Whether the row's picture is an open folder: the drive, the
    // ancestors and the open folder.
    bool IsOpen(int row) const { return row <= RowOfOpenFolder(); }

private:
    void SortTheRest() const;

    FolderPath folder_;
    // In order but for those from unsortedFrom_ to before unsortedTo_,
    // which lie between their neighbours in any order.
    mutable std::vector<std::string> subFolders_;
    mutable size_t unsortedFrom_ = 0, unsortedTo_ = 0;
    NameOrder order_ = NameLess;
    std::string rootText_ = "c:\\";
};
