/*
 * Lists an open folder with its surroundings and lets the user move between folders. Enter, a
 * double-click and the SetDrive and SetDirectory setters all lead to Open, which ignores the
 * folder already open, calls Show and then fires OnChange. Show alone updates the drives' current
 * folder, folder_ and the rows together.
 */
#include "FileCtrl.h"

#include "drives.h"
#include "folder_rows_model.h"

#include <QKeyEvent>
#include <QListView>

namespace {

// A folder view that opens the current row on Enter, as a double-click does.
class FolderView : public QListView
{
public:
    FolderView(QWidget* parent, std::function<void()> open) : QListView(parent), open_(std::move(open)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Not passed on to QListView, so the key has this one effect.
            open_();
            event->accept();
            return;
        }
        QListView::keyPressEvent(event);
    }

private:
    std::function<void()> open_;
};

}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : TCustomListBox(parent, new FolderView(nullptr, [this] { Dispatch([this] { OpenItem(ItemIndex()); }); }),
                     new FolderRowsModel(nullptr), 16),
      model_(static_cast<FolderRowsModel*>(view_->model()))
{
    view_->setAccessibleName("Folders");
    view_->setAccessibleDescription("The open folder, the folders above it and its sub-folders; "
                                    "Enter or a double-click opens one");
    // Through Dispatch, so that an exception from opening a folder ends in a message box and not
    // in Qt's event code.
    connect(view_, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { Dispatch([this, index] { OpenItem(index.row()); }); });
}

void TDirectoryListBox::SetDrive(char letter)
{
    letter = NormalDriveLetter(letter);
    // Naming the drive already shown keeps the open folder; another drive opens at its own current
    // folder.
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
    return model_->NameOf(row);
}

int TDirectoryListBox::ItemIndex() const
{
    // -1 stands for no current row, which OpenItem ignores.
    return view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
}

void TDirectoryListBox::SetItemIndex(int row)
{
    view_->setCurrentIndex(model_->index(row));
}

void TDirectoryListBox::OpenItem(int row)
{
    if (row >= 0 && row < ItemCount())
        Open(model_->FolderOf(row));
}

// Goes to Show directly: Open would return at once, as folder_ is already set, and the list would
// stay unfilled. OnChange does not fire here.
void TDirectoryListBox::Loaded()
{
    Show(folder_);
}

TNotifyEvent* TDirectoryListBox::EventNamed(const std::string& name)
{
    return name == "OnChange" ? &OnChange : nullptr;
}

void TDirectoryListBox::Open(const FolderPath& folder)
{
    if (folder == folder_)
        return;
    Show(folder);
    // Fired last, so a handler already sees the new folder and rows.
    Fire(OnChange);
}

void TDirectoryListBox::Show(const FolderPath& folder)
{
    Drives& drives = Drives::Instance();
    // Listed before anything is changed: if this throws, the current folder, folder_ and the rows
    // stay as they were.
    std::vector<std::string> subFolders = drives.SubFolders(folder);
    drives.SetCurrentFolder(folder);
    folder_ = folder;
    model_->Reset(folder_, std::move(subFolders));
    // Must follow the reset, as the row numbers belong to the new list.
    SetItemIndex(model_->OpenRow());
    view_->scrollTo(view_->currentIndex());
}
