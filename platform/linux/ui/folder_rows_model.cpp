/*
 * Answers a view's requests for names, icons and levels from a shared set of folder rows. Reset
 * swaps the whole set between the two calls that tell views to drop their old indexes.
 */
#include "folder_rows_model.h"

#include "Classes.h"
#include "pictures.h"
#include "row_delegate.h"

FolderRowsModel::FolderRowsModel(std::shared_ptr<const FolderRows> rows, QObject* parent)
    : QAbstractListModel(parent),
      rows_(std::move(rows)),
      open_(pictures::Folder(true)),
      closed_(pictures::Folder(false))
{
}

void FolderRowsModel::Reset(std::shared_ptr<const FolderRows> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int FolderRowsModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : rows_->Count();
}

QVariant FolderRowsModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    // Keeps rows_ from being asked for a row beyond its count.
    if (!index.isValid() || row >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return DisplayText(rows_->NameOf(row));
    case Qt::DecorationRole: return rows_->IsOpen(row) ? open_ : closed_;
    case RowDelegate::LevelRole: return rows_->LevelOf(row);
    default: return {};
    }
}
