// The rows of the directory list as a Qt model, made on demand from the
// open folder and its sub-folders (FolderRows), so that a folder of any size
// costs one row per name.
#pragma once

#include "folder_rows.h"

#include <QAbstractListModel>
#include <QIcon>

class FolderRowsModel : public QAbstractListModel
{
public:
    explicit FolderRowsModel(QObject* parent);

    void Reset(FolderPath folder, std::vector<std::string> subFolders);

    const FolderRows& Rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    FolderRows rows_;
    QIcon open_, closed_;
};
