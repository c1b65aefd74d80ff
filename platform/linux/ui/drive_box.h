// The drive box's Qt widget: a combo box that turns with the wheel only
// when it has the focus, shows each row's label fitted to its room, keeps
// its drop-down within bounds, and lays the drop-down out again when rows
// come or go while it is open.
#pragma once

#include <QComboBox>

class DriveBox : public QComboBox
{
    Q_OBJECT  // a class name of its own, by which Qt asks for its interface

public:
    explicit DriveBox(QWidget* parent);

    // The widest the drop-down grows for long labels, as a multiple of the
    // box's own width.
    static constexpr int kDropDownWidths = 2;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Lays the open drop-down out again for the rows it has now.
    void FollowRows();
};
