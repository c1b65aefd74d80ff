#include "drive_box.h"

#include "drive_label.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Rows drawn as a list's, the platform's drop-down, with the label fitted.
class DriveRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        // The style's own margin on each side of an item's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &row, widget);
        row.text = FittedDriveRowText(row.text, QFontMetrics(row.font), text.width() - 2 * margin);
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);
    }
};

}  // namespace

DriveBox::DriveBox(QWidget* parent) : QComboBox(parent)
{
    // Qt's default for a combo box takes the focus from the wheel itself.
    setFocusPolicy(Qt::StrongFocus);
    setItemDelegate(new DriveRowDelegate(this));
    connect(model(), &QAbstractItemModel::rowsInserted, this, &DriveBox::FollowRows);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &DriveBox::FollowRows);
}

void DriveBox::showPopup()
{
    QComboBox::showPopup();
    // Qt makes the drop-down as wide as its widest row, up to the screen's
    // width; past the bound, labels are cut instead.
    QWidget* dropDown = view()->window();
    const int bound = kDropDownWidths * width();
    if (dropDown->width() <= bound)
        return;
    QRect placed = dropDown->geometry();
    placed.setWidth(bound);
    placed.moveLeft(mapToGlobal(QPoint(0, 0)).x());
    if (const QScreen* screen = this->screen())
        placed.moveRight(std::min(placed.right(), screen->availableGeometry().right()));
    dropDown->setGeometry(placed);
}

void DriveBox::FollowRows()
{
    if (view()->isVisible())
        showPopup();
}

void DriveBox::paintEvent(QPaintEvent*)
{
    // As QComboBox paints itself, with the row's text fitted to the field.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    // The style draws the text a pixel in from each side of the field.
    option.currentText = FittedDriveRowText(option.currentText, fontMetrics(), field.width() - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

// The wheel turns the control that has the focus, as on the platform: the
// pointer passing over the closed box must not change drives.
void DriveBox::wheelEvent(QWheelEvent* event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
