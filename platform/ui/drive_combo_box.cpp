#include "FileCtrl.h"

#include "drives.h"
#include "pictures.h"

#include <QComboBox>

namespace {

QString DriveText(const Drive& drive)
{
    QString text = QString(QChar(ShownDriveLetter(drive.letter))) + ":";
    if (!drive.label.empty())
        text += " [" + DisplayText(drive.label) + "]";
    return text;
}

}  // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : TControl(parent), box_(new QComboBox(this))
{
    Embed(box_);
    box_->setAccessibleName("Drive");
    box_->setAccessibleDescription("The drive whose folders are listed");
    Drives& drives = Drives::Instance();
    drive_ = drives.CurrentDrive();
    for (const ::Drive& drive : drives.List()) {
        box_->addItem(pictures::ForDrive(drive.type), DriveText(drive));
        letters_.push_back(drive.letter);
        if (drive.letter == drive_)
            box_->setCurrentIndex(box_->count() - 1);
    }
    RunOnSignal(box_, &QComboBox::activated, [this](int index) { SetDrive(letters_.at(static_cast<size_t>(index))); });
}

void TDriveComboBox::SetDrive(char letter)
{
    letter = NormalDriveLetter(letter);
    if (letter == drive_)
        return;
    auto found = std::find(letters_.begin(), letters_.end(), letter);
    if (found == letters_.end())
        return;
    drive_ = letter;
    box_->setCurrentIndex(static_cast<int>(found - letters_.begin()));
    Fire(OnChange);
}

TNotifyEvent* TDriveComboBox::EventNamed(const std::string& name)
{
    return name == "OnChange" ? &OnChange : nullptr;
}
