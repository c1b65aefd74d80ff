// The rows of the directory list as a Qt model, made on demand from the
// open folder and its sub-folders (FolderRows), so that a folder of any size
// costs one row per name.
#pragma once

#include "folder_rows.h"

#include <QAbstractListModel>
#include <QIcon>
#include <memory>

class FolderRowsModel : public QAbstractListModel
{
public:
    FolderRowsModel(std::shared_ptr<const FolderRows> rows, QObject* parent);

    // The rows are held until the next ones come, as a view expects.
    void Reset(std::shared_ptr<const FolderRows> rows);

    const FolderRows& Rows() const { return *rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const FolderRows> rows_;
    QIcon open_, closed_;
};
