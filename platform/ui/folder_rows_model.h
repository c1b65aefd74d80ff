// The rows of the directory list, made on demand from the open folder and
// its sub-folders, so that a folder of any size costs one row per name.
#pragma once

#include "folder_path.h"

#include <QAbstractListModel>
#include <QIcon>

class FolderRowsModel : public QAbstractListModel
{
public:
    explicit FolderRowsModel(QObject* parent);

    void Reset(FolderPath folder, std::vector<std::string> subFolders);

    // Below the drive's row and one row per ancestor.
    int RowOfOpenFolder() const { return static_cast<int>(folder_.names.size()); }
    // The folder that opening the row enters.
    FolderPath FolderOf(int row) const;
    const std::string& NameOf(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    FolderPath folder_;
    std::vector<std::string> subFolders_;
    std::string rootText_;
    QIcon open_, closed_;
};
