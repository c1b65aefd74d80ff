/*
 * The shared part of the list boxes: it embeds a list view, draws rows of a set height through a
 * delegate and turns directory names into folders, starting from the current folder of the current
 * drive.
 */
#include "FileCtrl.h"

#include "drives.h"
#include "error_numbers.h"
#include "row_delegate.h"

#include <QListView>

TCustomListBox::TCustomListBox(QWidget* parent, int itemHeight)
    : TControl(parent),
      view_(new QListView(this)),
      folder_(Drives::Instance().CurrentFolder(Drives::Instance().CurrentDrive())),
      delegate_(new RowDelegate(itemHeight, this))
{
    Embed(view_);
    view_->setItemDelegate(delegate_);
    // The view may then measure one row for all, which holds because the delegate gives them one
    // height.
    view_->setUniformItemSizes(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

FolderPath TCustomListBox::FolderNamed(const AnsiString& directory) const
{
    std::optional<FolderPath> folder = FolderPath::Parse(directory, folder_);
    if (!folder)
        throw EInOutError(error_numbers::InvalidDirectoryName);
    return *folder;
}

int TCustomListBox::ItemHeight() const
{
    return delegate_->Height();
}

void TCustomListBox::SetItemHeight(int height)
{
    delegate_->SetHeight(height);
    // The view keeps its computed layout, so a new height shows only after a fresh one.
    view_->doItemsLayout();
}

// The base scales just the outer rectangle; the rows must follow the font as well.
void TCustomListBox::ScaleBy(double ratio)
{
    TControl::ScaleBy(ratio);
    SetItemHeight(ScaledCoordinate(ItemHeight() * ratio));
}
