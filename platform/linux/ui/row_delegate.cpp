#include "row_delegate.h"

#include "focus_mark.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int kIndentPerLevel = 10;
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
}

// Drawn as the platform's lists draw a row: the picture as it is, the text
// on the highlight when the row is selected, the highlight as wide as the
// text, and the focus mark around the whole row.
void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    row.rect.setLeft(option.rect.left() + index.data(LevelRole).toInt() * kIndentPerLevel);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();

    if (row.features & QStyleOptionViewItem::HasDecoration) {
        const QRect pictureArea = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &row, widget);
        row.icon.paint(painter, pictureArea, row.decorationAlignment, QIcon::Normal, QIcon::Off);
    }

    const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &row, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QFontMetrics metrics(row.font);
    const QString text = metrics.elidedText(row.text, row.textElideMode, textArea.width() - 2 * margin);
    const QRect textBox(textArea.left(), row.rect.top(),
                        std::min(metrics.horizontalAdvance(text) + 2 * margin, textArea.width()), row.rect.height());
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(textBox, row.palette.brush(group, QPalette::Highlight));
    painter->save();
    painter->setFont(row.font);
    painter->setPen(row.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // Centred in the row, but raised where the font's descent would reach
    // the focus mark's bottom edge: in a row no higher than the font's line
    // (13 pixels for the dialog's 11-pixel font), the descenders would run
    // into the mark.
    const int centredBaseline = row.rect.top() + (row.rect.height() - metrics.height() + 1) / 2 + metrics.ascent();
    const int raise = std::max(0, centredBaseline + metrics.descent() - row.rect.bottom());
    painter->drawText(textBox.adjusted(margin, -raise, -margin, -raise),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();

    if (option.state & QStyle::State_HasFocus)
        focus_mark::Draw(*painter, option.rect);
}
