/*
 * Offers the drives in a combo box and keeps the box in step with the host. A choice by the user
 * goes through SetDrive, which updates rows_, redraws and fires OnChange; news from the host goes
 * through FollowTheHost, which redraws without firing it. Both end in ShowDrives, where letters_
 * is kept row for row like box_, so that a chosen index can be turned back into a letter.
 */
#include "FileCtrl.h"

#include "drive_box.h"
#include "drive_box_accessible.h"
#include "drive_label.h"
#include "drive_watch.h"
#include "pictures.h"
#include "shown_machine.h"

#include <QAccessible>
#include <algorithm>

namespace {

// Qt asks an installed factory about objects of other classes too; null leaves those to others,
// and the name test is what makes the cast valid.
QAccessibleInterface* DriveBoxInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(DriveBox::staticMetaObject.className()))
        return nullptr;
    return NewDriveBoxAccessible(static_cast<DriveBox*>(object));
}

}  // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : TControl(parent), rows_(ShownMachine(parent), DriveLabelText())
{
    // Before the box exists: Qt keeps the first interface it makes for it.
    QAccessible::installFactory(DriveBoxInterface);
    box_ = new DriveBox(this);
    Embed(box_);
    box_->setAccessibleName("Drive");
    box_->setAccessibleDescription("The drive whose folders are listed");
    rows_.Show();
    ShowDrives();
    // Qt emits activated for the user's choice but not for setCurrentIndex, so ShowDrives does not
    // come back into SetDrive.
    RunOnSignal(box_, &QComboBox::activated, [this](int index) { SetDrive(letters_.at(static_cast<size_t>(index))); });
    // A machine that a test described has no news to tell.
    Drives* host = ShownHostDrives(parent);
    if (!host)
        return;
    auto* watch = new DriveWatch(host->OpenDeviceMonitor(), host->OpenMountNews(), this);
    watch->HearImageLabels(host->ImageLabelNews());
    RunOnSignal(watch, &DriveWatch::Changed, [this] { FollowTheHost(); });
}

void TDriveComboBox::SetDrive(char letter)
{
    if (!rows_.SetDrive(letter))
        return;
    ShowDrives();
    Fire(OnChange);
}

void TDriveComboBox::FollowTheHost()
{
    rows_.Follow();
    ShowDrives();
}

void TDriveComboBox::ShowDrives()
{
    // Every label is at hand in the host's tables.
    rows_.ReadEveryRow();
    const std::vector<DriveRows::Row>& rows = rows_.Rows();
    auto listed = [&](char letter) {
        return std::any_of(rows.begin(), rows.end(), [letter](const DriveRows::Row& row) { return row.letter == letter; });
    };
    // Goes from the last row up, so that a removal does not move the rows still to be tested.
    for (size_t row = letters_.size(); row-- > 0;)
        if (!listed(letters_[row])) {
            box_->removeItem(static_cast<int>(row));
            letters_.erase(letters_.begin() + static_cast<std::ptrdiff_t>(row));
        }
    // Both are in letter order, and every row left is a drive.
    for (size_t index = 0; index < rows.size(); ++index) {
        const DriveRows::Row& row = rows[index];
        const int at = static_cast<int>(index);
        // A letter that differs here is a drive not yet in the box. With c, e shown and c, d, e
        // wanted, index 1 finds e instead of d and inserts d before it; index 2 then matches e.
        if (index == letters_.size() || letters_[index] != row.letter) {
            box_->insertItem(at, pictures::ForDrive(row.type), DisplayText(row.text));
            letters_.insert(letters_.begin() + static_cast<std::ptrdiff_t>(index), row.letter);
        } else {
            box_->setItemIcon(at, pictures::ForDrive(row.type));
            box_->setItemText(at, DisplayText(row.text));
        }
        // Later insertions land below this row, so the index stays right.
        if (row.letter == rows_.Drive())
            box_->setCurrentIndex(at);
    }
}

TNotifyEvent* TDriveComboBox::EventNamed(const std::string& name)
{
    return name == "OnChange" ? &OnChange : nullptr;
}
