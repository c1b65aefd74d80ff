/*
 * Lists the files that list_ yields for a directory and a mask. A new directory or mask redraws
 * the rows only if list_ answers true, while Loaded redraws them after every load. Each redraw
 * replaces all rows and renames the view for screen readers.
 */
#include "FileCtrl.h"

#include "shown_machine.h"

#include <QListView>
#include <QStringListModel>

TFileListBox::TFileListBox(QWidget* parent)
    : TCustomListBox(parent, 13), list_(ShownMachine(parent)), model_(new QStringListModel(this))
{
    view_->setModel(model_);
    view_->setAccessibleDescription("The files of the open folder whose names match");
    // Per-item scrolling wants a scroll bar for a single row that fits
    // when the rows are scaled; per-pixel does not.
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void TFileListBox::SetDirectory(const AnsiString& directory)
{
    if (list_.SetDirectory(directory))
        ShowFiles();
}

void TFileListBox::SetMask(const AnsiString& mask)
{
    if (list_.SetMask(mask))
        ShowFiles();
}

void TFileListBox::Loaded()
{
    list_.Load();
    ShowFiles();
}

void TFileListBox::ShowFiles()
{
    QStringList rows;
    for (const AnsiString& file : list_.Files())
        rows << DisplayText(file);
    model_->setStringList(rows);
    // Comes after the rows are set, because the name counts them in the model: three rows for
    // *.txt give "Files matching *.txt: 3".
    NameForScreenReaders();
}

void TFileListBox::NameForScreenReaders()
{
    const QString mask = DisplayText(list_.Mask());
    const int shown = model_->rowCount();
    view_->setAccessibleName(shown == 0 ? "No file matching " + mask
                                        : QString("Files matching %1: %2").arg(mask).arg(shown));
}
