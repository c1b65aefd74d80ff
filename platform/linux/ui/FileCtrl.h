// The drive box, the directory list and the file list.
#pragma once

#include "Controls.h"
#include "directory_list.h"
#include "drive_rows.h"
#include "file_list.h"

class QComboBox;
class QListView;
class QStringListModel;
class FolderRowsModel;
class RowDelegate;

// What both lists share: a view of rows of one height, one selectable.
class TCustomListBox : public TControl
{
    Q_OBJECT

public:
    int ItemHeight() const;
    void SetItemHeight(int height) noexcept;
    void ScaleBy(double ratio) override;

protected:
    // Makes the view; the derived list gives it the model of its rows.
    TCustomListBox(QWidget* parent, int itemHeight);

    QListView* const view_;

private:
    RowDelegate* delegate_;
};

class TDriveComboBox : public TControl
{
    Q_OBJECT

public:
    explicit TDriveComboBox(QWidget* parent);

    // The drive letter shown, in upper case.
    char Drive() const { return rows_.Drive(); }
    // Shows the drive and fires OnChange, unless it is already shown.
    void SetDrive(char letter);

    TNotifyEvent* EventNamed(const std::string& name) override;
    TNotifyEvent OnChange;

private:
    // Takes in the host's drives as they are now, keeping the one shown.
    void FollowTheHost();
    // Makes the box's rows those of the drives, each row staying where it
    // is, and selects the drive shown.
    void ShowDrives();

    DriveRows rows_;
    QComboBox* box_;
    std::vector<char> letters_;  // of the box's rows
};

class TDirectoryListBox : public TCustomListBox
{
    Q_OBJECT

public:
    explicit TDirectoryListBox(QWidget* parent);

    char Drive() const { return list_.Drive(); }
    // Opens the current folder of the drive, unless the list is on it.
    void SetDrive(char letter);
    // The open folder: "D:\WIN98", "C:\" for a root.
    AnsiString Directory() const { return list_.Directory(); }
    void SetDirectory(const AnsiString& directory);

    // The rows: the open folder's drive and ancestors, the open folder, then
    // its sub-folders. Highlighting a row opens nothing.
    int ItemCount() const;
    AnsiString ItemText(int row) const;
    int ItemIndex() const;
    void SetItemIndex(int row);
    // Opens the folder of the row, as a double-click or Enter on it does.
    void OpenItem(int row);

    void Loaded() override;
    TNotifyEvent* EventNamed(const std::string& name) override;
    TNotifyEvent OnChange;

private:
    // Shows the folder the list has opened and fires OnChange.
    void Opened();
    void ShowRows();

    DirectoryList list_;
    FolderRowsModel* model_;
};

class TFileListBox : public TCustomListBox
{
    Q_OBJECT

public:
    explicit TFileListBox(QWidget* parent);

    AnsiString Directory() const { return list_.Directory(); }
    // Reads the folder, unless it is the one shown.
    void SetDirectory(const AnsiString& directory);
    AnsiString Mask() const { return list_.Mask(); }
    void SetMask(const AnsiString& mask);

    void Loaded() override;

private:
    FileList list_;
    FileListItems items_{list_, [this] { ShowFiles(); }};

public:
    // The files shown: the normal files of the folder that match Mask.
    FileListItems* const Items = &items_;

private:
    void ShowFiles();
    // Says what the indicator shows: whether a file matches the mask.
    void NameForScreenReaders();

    QStringListModel* model_;
};
