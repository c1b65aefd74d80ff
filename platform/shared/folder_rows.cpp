/*
 * Maps directory list rows to names, paths and indents, over sub-folders that the constructor
 * sorts completely. The order is used only there and not kept, so later calls just index. Callers
 * must pass rows from 0 to Count() - 1, as no method checks them.
 */
#include "folder_rows.h"

#include <algorithm>

bool NameLess(std::string_view a, std::string_view b)
{
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Compared as unsigned bytes, so names with high bytes sort after ASCII.
        auto x = static_cast<unsigned char>(ascii_case::Lower(a[i]));
        auto y = static_cast<unsigned char>(ascii_case::Lower(b[i]));
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Reached when only case can differ; comparing the bytes keeps "A" and "a" from counting as
    // equal in a sort.
    return a < b;
}

FolderRows::FolderRows(FolderPath folder, std::vector<std::string> subFolders, const NameOrder& order)
    : folder_(std::move(folder)), subFolders_(std::move(subFolders)), rootText_{ShownDriveLetter(folder_.drive), ':', '\\'}
{
    std::sort(subFolders_.begin(), subFolders_.end(),
              [&order](const std::string& a, const std::string& b) { return order(a, b); });
}

FolderPath FolderRows::FolderOf(int row) const
{
    if (row <= RowOfOpenFolder())
        return FolderPath{folder_.drive, {folder_.names.begin(), folder_.names.begin() + row}};
    return folder_.Child(NameOf(row));
}

const std::string& FolderRows::NameOf(int row) const
{
    if (row == 0)
        return rootText_;
    if (row <= RowOfOpenFolder())
        return folder_.names[static_cast<size_t>(row - 1)];
    // With two names in the open path, that folder is row 2, so row 3 is sub-folder 0.
    return subFolders_[static_cast<size_t>(row - RowOfOpenFolder() - 1)];
}

int FolderRows::LevelOf(int row) const
{
    return std::min(row, RowOfOpenFolder() + 1);
}
