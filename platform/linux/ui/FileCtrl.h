// The drive box, the directory list and the file list.
#pragma once

#include "Controls.h"
#include "folder_path.h"
#include "shown_files.h"

class QComboBox;
class QListView;
class QStringListModel;
class FolderRowsModel;
class RowDelegate;

// What both lists share: a view of rows of one height, one selectable, on a
// folder that starts as the process's current one.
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

    // The folder a Directory text names, relative to the one shown; raises
    // EInOutError for a text that names no folder.
    FolderPath FolderNamed(const AnsiString& directory) const;

    QListView* const view_;
    FolderPath folder_;

private:
    RowDelegate* delegate_;
};

class TDriveComboBox : public TControl
{
    Q_OBJECT

public:
    explicit TDriveComboBox(QWidget* parent);

    // The drive letter shown, in upper case.
    char Drive() const { return drive_; }
    // Shows the drive and fires OnChange, unless it is already shown.
    void SetDrive(char letter);

    TNotifyEvent* EventNamed(const std::string& name) override;
    TNotifyEvent OnChange;

private:
    // Takes in the host's drives as they are now, keeping the one shown.
    void FollowTheHost();
    // Makes the rows those of the drives, each row staying where it is, and
    // selects the drive shown.
    void ShowDrives();

    QComboBox* box_;
    std::vector<char> letters_;  // of the rows
    char drive_;
};

class TDirectoryListBox : public TCustomListBox
{
    Q_OBJECT

public:
    explicit TDirectoryListBox(QWidget* parent);

    char Drive() const { return folder_.drive; }
    // Opens the current folder of the drive, unless the list is on it.
    void SetDrive(char letter);
    // The open folder: "D:\WIN98", "C:\" for a root.
    AnsiString Directory() const { return folder_.ToString(); }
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
    // Shows the folder and fires OnChange, unless it is the one shown.
    void Open(const FolderPath& folder);
    // Reads the folder; on success shows it and remembers it as its drive's
    // current folder. A failure leaves everything as it was.
    void ShowFolder(const FolderPath& folder);

    FolderRowsModel* model_;
};

class TFileListBox : public TCustomListBox
{
    Q_OBJECT

public:
    explicit TFileListBox(QWidget* parent);

    AnsiString Directory() const { return folder_.ToString(); }
    // Reads the folder, unless it is the one shown.
    void SetDirectory(const AnsiString& directory);
    AnsiString Mask() const { return mask_; }
    void SetMask(const AnsiString& mask);

    void Loaded() override;

private:
    // Counting them takes a second look at a lone match (shown_files.h).
    ShownFiles items_{[this] { return MatchingFiles(folder_, mask_); },
                      [this](std::vector<AnsiString> files) { ShowFiles(std::move(files)); }};

public:
    // The files shown: the normal files of the folder that match Mask.
    ShownFiles* const Items = &items_;

private:
    // Raises EInOutError when the folder cannot be read.
    std::vector<AnsiString> MatchingFiles(const FolderPath& folder, const AnsiString& mask) const;
    void Read(const FolderPath& folder, const AnsiString& mask);
    void ShowFiles(std::vector<AnsiString> files);
    // Says what the indicator shows: whether a file matches the mask.
    void NameForScreenReaders();

    QStringListModel* model_;
    AnsiString mask_ = "*.*";
    bool loaded_ = false;
};
