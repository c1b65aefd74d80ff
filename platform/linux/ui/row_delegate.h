// Rows of a fixed height, indented by the level the model gives them, drawn
// as the platform draws a list's rows.
#pragma once

#include <QStyledItemDelegate>

class RowDelegate : public QStyledItemDelegate
{
public:
    static constexpr int LevelRole = Qt::UserRole + 1;

    RowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    int Height() const { return height_; }
    void SetHeight(int height) { height_ = height; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int height_;
};
