/*
 * Lists the files of a folder that match a mask. Until Loaded has run, SetDirectory and SetMask
 * only store their values; Loaded reads once for both, and from then on a change of either reads
 * again. items_ holds the names as they came and model_ their display text, row for row.
 */
#include "FileCtrl.h"

#include "drives.h"

#include <QListView>
#include <QStringListModel>

TFileListBox::TFileListBox(QWidget* parent)
    : TCustomListBox(parent, 13), model_(new QStringListModel(this))
{
    view_->setModel(model_);
    view_->setAccessibleDescription("The files of the open folder whose names match");
    // Per-item scrolling wants a scroll bar for a single row that fits
    // when the rows are scaled; per-pixel does not.
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void TFileListBox::SetDirectory(const AnsiString& directory)
{
    const FolderPath folder = FolderNamed(directory);
    if (!loaded_)
        folder_ = folder;
    else if (folder != folder_)
        Read(folder, mask_);
}

void TFileListBox::SetMask(const AnsiString& mask)
{
    if (!loaded_)
        mask_ = mask;
    else if (mask != mask_)
        Read(folder_, mask);
}

void TFileListBox::Loaded()
{
    Read(folder_, mask_);
    loaded_ = true;
}

std::vector<AnsiString> TFileListBox::MatchingFiles(const FolderPath& folder, const AnsiString& mask) const
{
    return Drives::Instance().MatchingFiles(folder, mask);
}

void TFileListBox::Read(const FolderPath& folder, const AnsiString& mask)
{
    // Listed before anything is stored, so that an exception from the listing leaves folder, mask
    // and rows in agreement.
    std::vector<AnsiString> files = MatchingFiles(folder, mask);
    folder_ = folder;
    mask_ = mask;
    ShowFiles(std::move(files));
}

void TFileListBox::ShowFiles(std::vector<AnsiString> files)
{
    QStringList rows;
    for (const AnsiString& file : files)
        rows << DisplayText(file);
    // The names are moved away here, so the rows have to be made first.
    items_.Assign(std::move(files));
    model_->setStringList(rows);
    NameForScreenReaders();
}

void TFileListBox::NameForScreenReaders()
{
    const QString mask = DisplayText(mask_);
    const int shown = model_->rowCount();
    view_->setAccessibleName(shown == 0 ? "No file matching " + mask
                                        : QString("Files matching %1: %2").arg(mask).arg(shown));
}
