#include "FileCtrl.h"

#include "drive_box.h"
#include "drive_box_accessible.h"
#include "drive_label.h"
#include "drive_watch.h"
#include "drives.h"
#include "pictures.h"

#include <QAccessible>
#include <algorithm>

namespace {

QAccessibleInterface* DriveBoxInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(DriveBox::staticMetaObject.className()))
        return nullptr;
    return NewDriveBoxAccessible(static_cast<DriveBox*>(object));
}

QString DriveText(const Drive& drive)
{
    return DriveRowText(ShownDriveLetter(drive.letter), drive.label);
}

}  // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : TControl(parent)
{
    // Before the box exists: Qt keeps the first interface it makes for it.
    QAccessible::installFactory(DriveBoxInterface);
    box_ = new DriveBox(this);
    Embed(box_);
    box_->setAccessibleName("Drive");
    box_->setAccessibleDescription("The drive whose folders are listed");
    drive_ = Drives::Instance().CurrentDrive();
    ShowDrives();
    RunOnSignal(box_, &QComboBox::activated, [this](int index) { SetDrive(letters_.at(static_cast<size_t>(index))); });
    auto* watch = new DriveWatch(Drives::Instance().OpenDeviceMonitor(), Drives::Instance().OpenMountNews(), this);
    watch->HearImageLabels(Drives::Instance().ImageLabelNews());
    RunOnSignal(watch, &DriveWatch::Changed, [this] { FollowTheHost(); });
}

void TDriveComboBox::SetDrive(char letter)
{
    letter = NormalDriveLetter(letter);
    if (letter == drive_)
        return;
    if (std::find(letters_.begin(), letters_.end(), letter) == letters_.end())
        return;
    drive_ = letter;
    // A drive that has gone was kept only while it was shown.
    FollowTheHost();
    Fire(OnChange);
}

void TDriveComboBox::FollowTheHost()
{
    Drives::Instance().Follow(drive_);
    ShowDrives();
}

void TDriveComboBox::ShowDrives()
{
    const std::vector<::Drive>& drives = Drives::Instance().List();
    for (size_t row = letters_.size(); row-- > 0;)
        if (!Drives::Instance().Find(letters_[row])) {
            box_->removeItem(static_cast<int>(row));
            letters_.erase(letters_.begin() + static_cast<std::ptrdiff_t>(row));
        }
    // Both are in letter order, and every row left is a drive.
    for (size_t row = 0; row < drives.size(); ++row) {
        const ::Drive& drive = drives[row];
        if (row == letters_.size() || letters_[row] != drive.letter) {
            box_->insertItem(static_cast<int>(row), pictures::ForDrive(drive.type), DriveText(drive));
            letters_.insert(letters_.begin() + static_cast<std::ptrdiff_t>(row), drive.letter);
        } else {
            box_->setItemIcon(static_cast<int>(row), pictures::ForDrive(drive.type));
            box_->setItemText(static_cast<int>(row), DriveText(drive));
        }
        if (drive.letter == drive_)
            box_->setCurrentIndex(static_cast<int>(row));
    }
}

TNotifyEvent* TDriveComboBox::EventNamed(const std::string& name)
{
    return name == "OnChange" ? &OnChange : nullptr;
}

