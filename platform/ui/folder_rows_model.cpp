/*
 * Presents an open folder to a Qt view as one flat list: the drive root, a row for each name on
 * the path, then the sub-folders. Reset swaps the whole content between the model-reset calls, so
 * views drop their old indexes. The remaining methods work out a row on request by comparing its
 * number with RowOfOpenFolder.
 */
#include "folder_rows_model.h"

#include "Classes.h"
#include "pictures.h"
#include "row_delegate.h"

FolderRowsModel::FolderRowsModel(QObject* parent)
    : QAbstractListModel(parent),
      open_(pictures::Folder(true)),
      closed_(pictures::Folder(false))
{
}

void FolderRowsModel::Reset(FolderPath folder, std::vector<std::string> subFolders)
{
    beginResetModel();
    folder_ = std::move(folder);
    subFolders_ = std::move(subFolders);
    rootText_ = {ShownDriveLetter(folder_.drive), ':', '\\'};
    endResetModel();
}

FolderPath FolderRowsModel::FolderOf(int row) const
{
    // With names {A, B}, row 0 keeps no names, row 1 keeps {A} and row 2 is the open folder.
    if (row <= RowOfOpenFolder())
        return FolderPath{folder_.drive, {folder_.names.begin(), folder_.names.begin() + row}};
    return folder_.Child(NameOf(row));
}

const std::string& FolderRowsModel::NameOf(int row) const
{
    if (row == 0)
        return rootText_;
    if (row <= RowOfOpenFolder())
        return folder_.names[static_cast<size_t>(row - 1)];
    // With two names on the path, row 3 is sub-folder 3 - 2 - 1 = 0.
    return subFolders_[static_cast<size_t>(row - RowOfOpenFolder() - 1)];
}

int FolderRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowOfOpenFolder() + 1 + static_cast<int>(subFolders_.size());
}

QVariant FolderRowsModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return DisplayText(NameOf(row));
    case Qt::DecorationRole: return row <= RowOfOpenFolder() ? open_ : closed_;
    // Sub-folders share one level, one below the open folder.
    case RowDelegate::LevelRole: return std::min(row, RowOfOpenFolder() + 1);
    default: return {};
    }
}
