/*
 * Lists a folder together with its ancestors and sub-folders, and moves to another on request. A
 * drive letter, a directory text and a row each lead to Open, which does nothing for the folder
 * already shown and otherwise calls ShowFolder and then fires OnChange. ShowFolder updates the
 * drive's current folder, folder_, the model and the highlighted row together, so they keep
 * describing the same folder.
 */
#include "FileCtrl.h"

#include "drives.h"
#include "folder_rows_model.h"
#include "key_press_signal.h"

#include <QListView>

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : TCustomListBox(parent, 16), model_(new FolderRowsModel(this))
{
    view_->setModel(model_);
    view_->setAccessibleName("Folders");
    view_->setAccessibleDescription("The open folder, the folders above it and its sub-folders; "
                                    "Enter or a double-click opens one");
    RunOnSignal(view_, &QListView::doubleClicked, [this](const QModelIndex& index) { OpenItem(index.row()); });
    // Enter opens the current row and goes no further, so it presses no
    // button; the view's own Enter would pass the key on.
    RunOnSignal(new KeyPressSignal(view_, {Qt::Key_Return, Qt::Key_Enter}), &KeyPressSignal::Pressed,
                [this] { OpenItem(ItemIndex()); });
}

void TDirectoryListBox::SetDrive(char letter)
{
    // Normalised before the comparison, so that another spelling of the shown drive's letter does
    // not count as a change.
    letter = NormalDriveLetter(letter);
    if (letter != folder_.drive)
        Open(Drives::Instance().CurrentFolder(letter));
}

void TDirectoryListBox::SetDirectory(const AnsiString& directory)
{
    Open(FolderNamed(directory));
}

int TDirectoryListBox::ItemCount() const
{
    return model_->rowCount();
}

AnsiString TDirectoryListBox::ItemText(int row) const
{
    return model_->Rows().NameOf(row);
}

int TDirectoryListBox::ItemIndex() const
{
    return view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
}

void TDirectoryListBox::SetItemIndex(int row)
{
    view_->setCurrentIndex(model_->index(row));
}

void TDirectoryListBox::OpenItem(int row)
{
    // The lower bound also covers the -1 that ItemIndex gives when Enter is pressed with no
    // current row.
    if (row >= 0 && row < ItemCount())
        Open(model_->Rows().FolderOf(row));
}

void TDirectoryListBox::Loaded()
{
    // Open would return at once here, since folder_ already is the folder to show; calling
    // ShowFolder fills the list and fires no OnChange.
    ShowFolder(folder_);
}

TNotifyEvent* TDirectoryListBox::EventNamed(const std::string& name)
{
    return name == "OnChange" ? &OnChange : nullptr;
}

void TDirectoryListBox::Open(const FolderPath& folder)
{
    if (folder == folder_)
        return;
    ShowFolder(folder);
    Fire(OnChange);
}

void TDirectoryListBox::ShowFolder(const FolderPath& folder)
{
    Drives& drives = Drives::Instance();
    // Read before anything is changed: if this throws, the assignments below and the OnChange in
    // Open are skipped.
    std::vector<std::string> subFolders = drives.SubFolders(folder);
    drives.SetCurrentFolder(folder);
    folder_ = folder;
    model_->Reset(folder_, std::move(subFolders));
    // Must follow Reset, as the row number comes from the new rows.
    SetItemIndex(model_->Rows().RowOfOpenFolder());
    view_->scrollTo(view_->currentIndex());
}
