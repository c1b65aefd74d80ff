#include "FileCtrl.h"

#include "drives.h"
#include "error_numbers.h"
#include "file_search.h"
#include "row_delegate.h"

#include <QListView>
#include <QStringListModel>

TFileListBox::TFileListBox(QWidget* parent)
    : TControl(parent),
      view_(new QListView(this)),
      model_(new QStringListModel(this)),
      delegate_(new RowDelegate(13, this))
{
    Embed(view_);
    view_->setAccessibleDescription("The files of the open folder whose names match");
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    view_->setUniformItemSizes(true);
    // Per-item scrolling wants a scroll bar for a single row that fits
    // when the rows are scaled; per-pixel does not.
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Drives& drives = Drives::Instance();
    folder_ = drives.CurrentFolder(drives.CurrentDrive());
    NameForScreenReaders();
}

void TFileListBox::SetDirectory(const AnsiString& directory)
{
    std::optional<FolderPath> folder = FolderPath::Parse(directory, folder_);
    if (!folder)
        throw EInOutError(error_numbers::InvalidDirectoryName);
    if (!loaded_)
        folder_ = *folder;
    else if (*folder != folder_)
        Read(*folder, mask_);
}

void TFileListBox::SetMask(const AnsiString& mask)
{
    if (!loaded_) {
        mask_ = mask;
        NameForScreenReaders();
    } else if (mask != mask_)
        Read(folder_, mask);
}

int TFileListBox::ItemHeight() const
{
    return delegate_->Height();
}

void TFileListBox::SetItemHeight(int height)
{
    delegate_->SetHeight(height);
    view_->doItemsLayout();
}

void TFileListBox::Loaded()
{
    Read(folder_, mask_);
    loaded_ = true;
}

void TFileListBox::ScaleBy(double ratio)
{
    TControl::ScaleBy(ratio);
    SetItemHeight(ScaledCoordinate(ItemHeight() * ratio));
}

void TFileListBox::Read(const FolderPath& folder, const AnsiString& mask)
{
    std::vector<AnsiString> files = file_search::MatchingFiles(Drives::Instance().HostPath(folder), mask);
    QStringList rows;
    for (const AnsiString& file : files)
        rows << QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
    folder_ = folder;
    mask_ = mask;
    items_.Assign(std::move(files));
    model_->setStringList(rows);
    NameForScreenReaders();
}

void TFileListBox::NameForScreenReaders()
{
    const QString mask = QString::fromUtf8(mask_.data(), static_cast<qsizetype>(mask_.size()));
    view_->setAccessibleName(items_.Count() == 0 ? "No file matching " + mask
                                                 : QString("Files matching %1: %2").arg(mask).arg(items_.Count()));
}
