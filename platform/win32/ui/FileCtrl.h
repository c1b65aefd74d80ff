// The drive box, the directory list and the file list.
#pragma once

#include "Controls.h"
#include "directory_list.h"
#include "drive_rows.h"
#include "file_list.h"

// What both lists share: rows of one height, one selectable.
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
    char Drive() const { return rows_.Drive(); }
    // Shows the drive and fires OnChange, unless it is already shown.
    void SetDrive(char letter);

    // Takes in the system's drives as they are now, keeping the one shown.
    void DrivesChanged() override;

    void SetHeight(int height) override;
    void ScaleBy(double ratio) override;
    void Loaded() override;
    TNotifyEvent* EventNamed(const std::string& name) override;
    void Notified(unsigned code) override;
    void DrawItem(const void* drawItem) override;
    void MeasureItem(void* measureItem) override;

    TNotifyEvent OnChange;

private:
    void FitHeight();
    int WindowHeight() const override;

    // The box's own rows, from the drives' rows. Only the drive shown is
    // asked of its kind and label at once; the others when the list opens,
    // or when a row of theirs is drawn first.
    void FillBox();

    DriveRows rows_;
    int rowHeight_ = 13;
};

class TDirectoryListBox : public TCustomListBox
{
public:
    explicit TDirectoryListBox(TComponent* owner);

    char Drive() const { return list_.Drive(); }
    // Opens the current folder of the drive, unless the list is on it.
    void SetDrive(char letter);
    // The open folder as the system names it: "D:\WIN98", "C:\" for a root.
    AnsiString Directory() const { return list_.Directory(); }
    void SetDirectory(const AnsiString& directory);

    // The rows: the open folder's drive and ancestors, the open folder, then
    // its sub-folders. Highlighting a row opens nothing.
    int ItemCount() const { return list_.Rows()->Count(); }
    AnsiString ItemText(int row) const { return list_.Rows()->NameOf(row); }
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
    // Shows the folder the list has opened and fires OnChange.
    void Opened();
    void ShowRows();

    DirectoryList list_;
};

class TFileListBox : public TCustomListBox
{
public:
    explicit TFileListBox(TComponent* owner);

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
};
