#include "FileCtrl.h"

#include "focus_mark.h"
#include "row_delegate.h"

#include <QListView>
#include <QPainter>

namespace {

// A list that shows its focus also while it has no rows, as the platform's
// does: the focus mark where the first row would be.
class ListView : public QListView
{
public:
    explicit ListView(QWidget* parent) : QListView(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QListView::paintEvent(event);
        // model() is null until the derived list sets one.
        if (hasFocus() && model() && model()->rowCount(rootIndex()) == 0) {
            QPainter painter(viewport());
            // The cast holds only while the delegate is a RowDelegate, which the TCustomListBox
            // constructor installs.
            const int rowHeight = static_cast<const RowDelegate*>(itemDelegate())->Height();
            focus_mark::Draw(painter, QRect(0, 0, viewport()->width(), rowHeight));
        }
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QListView::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QListView::focusOutEvent(event);
        viewport()->update();
    }
};

}  // namespace

TCustomListBox::TCustomListBox(QWidget* parent, int itemHeight)
    : TControl(parent),
      view_(new ListView(this)),
      delegate_(new RowDelegate(itemHeight, this))
{
    Embed(view_);
    view_->setItemDelegate(delegate_);
    view_->setUniformItemSizes(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetItemHeight(itemHeight);
}

int TCustomListBox::ItemHeight() const
{
    return delegate_->Height();
}

void TCustomListBox::SetItemHeight(int height) noexcept
{
    delegate_->SetHeight(height);
    // A picture as tall as its row, so that no picture reaches into another.
    view_->setIconSize({height, height});
    view_->doItemsLayout();
}

void TCustomListBox::ScaleBy(double ratio)
{
    TControl::ScaleBy(ratio);
    // Goes through the setter so that icons and layout follow: a height of 16 at ratio 1.25
    // becomes 20.
    SetItemHeight(ScaledCoordinate(ItemHeight() * ratio));
}
