// The drive box, the directory list and the file list.
#pragma once

#include "Controls.h"
#include "drive_type.h"
#include "folders.h"
#include "folder_rows.h"
#include "shown_files.h"

// What both lists share: rows of one height, one selectable, starting on
// the process's current folder.
class TCustomListBox : public TControl
{
public:
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    void ScaleBy(double ratio) override;
    void Loaded() override;

protected:
    TCustomListBox(TComponent* owner, int itemHeight, unsigned long style);
    void MeasureItem(void* measureItem) override;

private:
    int itemHeight_;
};

class TDriveComboBox : public TControl
{
public:
    explicit TDriveComboBox(TComponent* owner);

    // The drive letter shown, in upper case.
    char Drive() const { return drive_; }
    // Shows the drive and fires OnChange, unless it is already shown.
    void SetDrive(char letter);

    // Takes in the system's drives as they are now, keeping the one shown.
    void DrivesChanged() override;

    void SetHeight(int height) override;
    void Loaded() override;
    TNotifyEvent* EventNamed(const std::string& name) override;
    void Notified(unsigned code) override;
    void DrawItem(const void* drawItem) override;
    void MeasureItem(void* measureItem) override;

    TNotifyEvent OnChange;

private:
    void FitHeight();
    int WindowHeight() const override;

    struct Row
    {
        char letter;
        DriveType type;
        AnsiString text;  // "c: [LABEL]"
        bool read;        // type and label asked of the system
    };
    static Row UnreadRow(char letter);
    static void Read(Row& row);
    // The system's drives as they are now, the one shown among them.
    void ShowRows();
    void ReadEveryRow();
    // The box's own rows, from rows_.
    void FillBox();

    std::vector<Row> rows_;
    char drive_;
    int rowHeight_ = 13;
};

class TDirectoryListBox : public TCustomListBox
{
public:
    explicit TDirectoryListBox(TComponent* owner);

    char Drive() const { return rows_.Folder().drive; }
    // Opens the current folder of the drive, unless the list is on it.
    void SetDrive(char letter);
    // The open folder as the system names it: "D:\WIN98", "C:\" for a root.
    AnsiString Directory() const { return directory_; }
    void SetDirectory(const AnsiString& directory);

    // The rows: the open folder's drive and ancestors, the open folder, then
    // its sub-folders. Highlighting a row opens nothing.
    int ItemCount() const { return rows_.Count(); }
    AnsiString ItemText(int row) const { return rows_.NameOf(row); }
    int ItemIndex() const;
    void SetItemIndex(int row);
    // Opens the folder of the row, as a double-click or Enter on it does.
    void OpenItem(int row);

    void Loaded() override;
    TNotifyEvent* EventNamed(const std::string& name) override;
    std::intptr_t WindowProc(const WindowMessage& message) override;
    void Notified(unsigned code) override;
    void DrawItem(const void* drawItem) override;

    TNotifyEvent OnChange;

private:
    // Enters the folder and fires OnChange, unless it is the one shown.
    void Open(const AnsiString& folder);
    // Enters the folder and reads it; on success shows it. A failure
    // leaves everything as it was.
    void ShowFolder(const AnsiString& folder);

    AnsiString directory_;
    FolderRows rows_;
};

class TFileListBox : public TCustomListBox
{
public:
    explicit TFileListBox(TComponent* owner);

    AnsiString Directory() const { return directory_; }
    // Reads the folder, unless it is the one shown.
    void SetDirectory(const AnsiString& directory);
    AnsiString Mask() const { return mask_; }
    void SetMask(const AnsiString& mask);

    void Loaded() override;

private:
    // Counting them takes a second look at a lone match (shown_files.h).
    ShownFiles items_{[this] { return folders::MatchingFiles(directory_, mask_); },
                      [this](std::vector<AnsiString> files) { ShowFiles(std::move(files)); }};

public:
    // The files shown: the normal files of the folder that match Mask.
    ShownFiles* const Items = &items_;

private:
    void Read(const AnsiString& directory, const AnsiString& mask);
    void ShowFiles(std::vector<AnsiString> files);

    AnsiString directory_;
    AnsiString mask_ = "*.*";
};
