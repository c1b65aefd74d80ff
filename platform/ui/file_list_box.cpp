/*
 * Lists the files of a folder that match a mask. Until Loaded runs, the setters merely store
 * folder and mask, so that a form description can set both in either order at the cost of one
 * directory read. After that, each real change goes through Read, which replaces folder, mask,
 * entries and rows together.
 */
#include "FileCtrl.h"

#include "drives.h"
#include "error_numbers.h"
#include "file_search.h"

#include <QListView>
#include <QStringListModel>

TFileListBox::TFileListBox(QWidget* parent)
    : TCustomListBox(parent, new QListView, new QStringListModel, 13),
      model_(static_cast<QStringListModel*>(view_->model()))
{
    view_->setAccessibleDescription("The files of the open folder whose names match");
    // Per-item scrolling wants a scroll bar for a single row that fits
    // when the rows are scaled; per-pixel does not.
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Drives& drives = Drives::Instance();
    folder_ = drives.CurrentFolder(drives.CurrentDrive());
    NameForScreenReaders();
}

void TFileListBox::SetDirectory(const AnsiString& directory)
{
    // Parsed against the present folder_, and a name that cannot be parsed throws before anything
    // changes.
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
        // No read follows yet, so the spoken name has to be brought up to date here.
        NameForScreenReaders();
    } else if (mask != mask_)
        Read(folder_, mask);
}

void TFileListBox::Loaded()
{
    Read(folder_, mask_);
    // Set only after the read: if that throws, the setters go on just storing.
    loaded_ = true;
}

void TFileListBox::Read(const FolderPath& folder, const AnsiString& mask)
{
    // Comes before any member is assigned, so a failed search leaves the old folder, mask and list
    // in place.
    std::vector<AnsiString> files = file_search::MatchingFiles(Drives::Instance().HostPath(folder), mask);
    QStringList rows;
    // Rows hold decoded text in the same order as items_, which keeps the exact bytes; row i shows
    // entry i even where its name is not valid UTF-8.
    for (const AnsiString& file : files)
        rows << QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
    folder_ = folder;
    mask_ = mask;
    items_.Assign(std::move(files));
    model_->setStringList(rows);
    // Last, as the name states the new mask and count.
    NameForScreenReaders();
}

void TFileListBox::NameForScreenReaders()
{
    const QString mask = QString::fromUtf8(mask_.data(), static_cast<qsizetype>(mask_.size()));
    view_->setAccessibleName(items_.Count() == 0 ? "No file matching " + mask
                                                 : QString("Files matching %1: %2").arg(mask).arg(items_.Count()));
}
