/*
 * Maps row numbers of the directory list to names, paths and indents, counting the drive as row 0,
 * then the open folder's names, then its sub-folders. The constructor puts in order only what a
 * first view needs and notes the unsorted middle as a range. NameOf sorts that range when a row in
 * it is first asked for, and FolderOf goes through NameOf, so either may reorder the mutable list.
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
    // Names equal but for case still need a fixed order: "README" comes before "Readme", as 'E' is
    // the smaller byte.
    return a < b;
}

namespace {

// More rows than a list shows at once at any font size.
constexpr size_t kFirstRows = 64;

}  // namespace

FolderRows::FolderRows(FolderPath folder, std::vector<std::string> subFolders, NameOrder order)
    : folder_(std::move(folder)), subFolders_(std::move(subFolders)), order_(std::move(order)),
      rootText_{ShownDriveLetter(folder_.drive), ':', '\\'}
{
    auto less = [this](const std::string& a, const std::string& b) { return order_(a, b); };
    if (subFolders_.size() <= kFirstRows + 1) {
        std::sort(subFolders_.begin(), subFolders_.end(), less);
        return;
    }
    // The last row too: a view may take it as the sample of every row's size.
    std::iter_swap(std::max_element(subFolders_.begin(), subFolders_.end(), less), subFolders_.end() - 1);
    // With 200 names, the greatest has gone to index 199, indexes 0 to 63 are sorted here, and 64
    // to 198 stay unordered.
    std::partial_sort(subFolders_.begin(), subFolders_.begin() + kFirstRows, subFolders_.end() - 1, less);
    unsortedFrom_ = kFirstRows;
    unsortedTo_ = subFolders_.size() - 1;
}

void FolderRows::SortTheRest() const
{
    std::sort(subFolders_.begin() + static_cast<std::ptrdiff_t>(unsortedFrom_),
              subFolders_.begin() + static_cast<std::ptrdiff_t>(unsortedTo_),
              [this](const std::string& a, const std::string& b) { return order_(a, b); });
    // An empty range keeps NameOf from sorting again. Only the middle has moved, so references
    // NameOf gave earlier still show the same names.
    unsortedFrom_ = unsortedTo_ = 0;
}

FolderPath FolderRows::FolderOf(int row) const
{
    // The row number is also how many names to keep: in D:\A\B, row 0 gives the root and row 1
    // gives D:\A.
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
    const auto subFolder = static_cast<size_t>(row - RowOfOpenFolder() - 1);
    if (subFolder >= unsortedFrom_ && subFolder < unsortedTo_)
        SortTheRest();
    return subFolders_[subFolder];
}

int FolderRows::LevelOf(int row) const
{
    return std::min(row, RowOfOpenFolder() + 1);
}
