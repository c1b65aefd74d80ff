/*
 * Shows a list of folders in a Qt view and lets the user open one. A drive, a directory or a row
 * to open is handed to list_, which reports back through the callback to Opened; that shows the
 * new rows and fires OnChange. Loaded shows the rows itself after the load.
 */
#include "FileCtrl.h"

#include "folder_rows_model.h"
#include "key_press_signal.h"
#include "shown_machine.h"

#include <QListView>

// The model starts from list_.Rows(), so list_ has to be initialised before model_.
TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : TCustomListBox(parent, 16),
      list_(ShownMachine(parent), [this] { Opened(); }),
      model_(new FolderRowsModel(list_.Rows(), this))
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
    list_.SetDrive(letter);
}

void TDirectoryListBox::SetDirectory(const AnsiString& directory)
{
    list_.SetDirectory(directory);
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

// A row the model does not have, such as -1, gives an invalid index and so no current row;
// ItemIndex then returns -1.
void TDirectoryListBox::SetItemIndex(int row)
{
    view_->setCurrentIndex(model_->index(row));
}

void TDirectoryListBox::OpenItem(int row)
{
    list_.OpenRow(row);
}

void TDirectoryListBox::Loaded()
{
    list_.Load();
    ShowRows();
}

TNotifyEvent* TDirectoryListBox::EventNamed(const std::string& name)
{
    return name == "OnChange" ? &OnChange : nullptr;
}

void TDirectoryListBox::Opened()
{
    ShowRows();
    Fire(OnChange);
}

// The reset makes the view forget its current row, so the open folder's row is made current
// afterwards, and scrolling comes last because it goes by the current row.
void TDirectoryListBox::ShowRows()
{
    model_->Reset(list_.Rows());
    SetItemIndex(model_->Rows().RowOfOpenFolder());
    view_->scrollTo(view_->currentIndex());
}
