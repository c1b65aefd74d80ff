/*
 * Draws list rows indented by the level their model reports, all at one height.
 */
#include "row_delegate.h"

namespace {
constexpr int kIndentPerLevel = 10;
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem indented = option;
    // Only the left edge moves: level 3 starts 30 pixels further in.
    indented.rect.setLeft(option.rect.left() + index.data(LevelRole).toInt() * kIndentPerLevel);
    QStyledItemDelegate::paint(painter, indented, index);
}
