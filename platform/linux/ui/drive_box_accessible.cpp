/*
 * Presents a combo box to assistive technology through Qt's accessibility interfaces, both as a
 * control that opens a list and as read-only text. State, text and geometry are read from the
 * widget at each call; only the last reported text is stored, to tell real changes from repeated
 * ones. Character rectangles are computed from the label area and the font metrics, and
 * offsetAtPoint searches those same rectangles, so the two directions agree.
 */
#include "drive_box_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

class DriveBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // told_ is declared before following_ and so is filled before the connection exists; the first
    // change then has an old text to be compared with.
    explicit DriveBoxAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox), told_(box->currentText()),
          following_(QObject::connect(box, &QComboBox::currentTextChanged, box,
                                      [this](const QString& now) { TellTextChanged(now); }))
    {
    }
    // The lambda captures this, and the box may outlive this object; left connected, a later text
    // change would call into a destroyed object.
    ~DriveBoxAccessible() override { QObject::disconnect(following_); }

    QString text(QAccessible::Text which) const override
    {
        return which == QAccessible::Value ? Shown() : QAccessibleWidget::text(which);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Asks the list itself, so the state is right however the list was opened or closed.
        state.expanded = Box()->view()->isVisible();
        return state;
    }

    // The list is a window of its own, so it is no child widget of the box.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == Box()->view() ? 0 : -1;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast moves the pointer to the second base class; a plain this, turned into void*,
        // would point at the wrong part of the object.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        // Both names stand for the same step, opening the list, as Opens() decides; the base
        // class's own actions follow them.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    QString localizedActionDescription(const QString& action) const override
    {
        if (Opens(action))
            return QComboBox::tr("Open the combo box selection popup");
        return QAccessibleWidget::localizedActionDescription(action);
    }
    void doAction(const QString& action) override
    {
        if (!Opens(action))
            QAccessibleWidget::doAction(action);
        else if (!Box()->view()->isVisible())
            Box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (Opens(action))
            return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    // The text shown reads like a label's: no caret to move, nothing to
    // select, always in view, in the box's one font.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The end is exclusive: from 2 to 5 gives three characters.
    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        // An empty answer over the range from 0 to the full length says that the whole text is one
        // run without special attributes.
        return {};
    }

    QRect characterRect(int offset) const override
    {
        // Needed before shown.at(offset), which requires a valid index.
        if (offset < 0 || offset >= characterCount())
            return {};
        const QFontMetrics metrics = Box()->fontMetrics();
        const QString shown = Shown();
        const QRect label = Label();
        // The left edge is the width of the text before the character: with a label starting at 10
        // and two characters of 6 pixels each before it, 22.
        QRect character(label.left() + metrics.horizontalAdvance(shown.left(offset)), 0,
                        metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        character.moveCenter({character.center().x(), label.center().y()});
        // Only the corner is mapped to the screen; the size stays the same.
        return QRect(Box()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The point is in screen coordinates, as characterRect's results are. A point beside the
        // text matches no character and gives -1.
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }

private:
    // Whoever reads the text learns that it changed, as from an edit field;
    // the box also says so when a row's text is only set again.
    void TellTextChanged(const QString& now)
    {
        if (now == told_)
            return;
        // Reported as a replacement from position 0 of the whole old text by the whole new one,
        // without working out which part differs.
        QAccessibleTextUpdateEvent event(Box(), 0, told_, now);
        // Updated before the event goes out, so a change arriving meanwhile is compared with the
        // new text; the event already has the old one.
        told_ = now;
        QAccessible::updateAccessibility(&event);
    }

    // The cast is valid because the constructor accepts nothing but a QComboBox.
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
    QString Shown() const { return Box()->currentText(); }
    static bool Opens(const QString& action) { return action == showMenuAction() || action == pressAction(); }

    // Where the style draws the text, in the box: its edit field, after the
    // drive's picture and the gap the style leaves beside it, and a pixel in.
    QRect Label() const
    {
        // Filled in by hand, since QComboBox's initStyleOption is protected and cannot be called
        // from here.
        QStyleOptionComboBox option;
        option.initFrom(Box());
        option.frame = Box()->hasFrame();
        option.currentText = Shown();
        option.currentIcon = Box()->itemIcon(Box()->currentIndex());
        option.iconSize = Box()->iconSize();
        QRect label = Box()->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, Box());
        // The same offset as in DriveBox::paintEvent, and the two must stay equal. A field
        // starting at 3 with a 16-pixel icon gives 23, and 24 after the pixel taken off below.
        if (!option.currentIcon.isNull())
            label.setLeft(label.left() + option.iconSize.width() + 4);
        return label.adjusted(1, 0, -1, 0);
    }

    QString told_;  // the text as last told
    // Kept so that the destructor can end exactly this connection.
    QMetaObject::Connection following_;
};

}  // namespace

// The new object is not kept here; it passes to the caller.
QAccessibleInterface* NewDriveBoxAccessible(QComboBox* box)
{
    return new DriveBoxAccessible(box);
}
