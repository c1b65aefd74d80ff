#include "FileCtrl.h"

#include "drives.h"
#include "pictures.h"

#include <QComboBox>
#include <QWheelEvent>

namespace {

// The wheel turns the control that has the focus, as on the platform: the
// pointer passing over the closed box must not change drives.
class DriveBox : public QComboBox
{
public:
    explicit DriveBox(QWidget* parent) : QComboBox(parent)
    {
        // Qt's default for a combo box takes the focus from the wheel itself.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }
};

QString DriveText(const Drive& drive)
{
    QString text = QString(QChar(ShownDriveLetter(drive.letter))) + ":";
    if (!drive.label.empty())
        text += " [" + DisplayText(drive.label) + "]";
    return text;
}

}  // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : TControl(parent), box_(new DriveBox(this))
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
