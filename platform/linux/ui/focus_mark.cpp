#include "focus_mark.h"

#include <QPainter>

namespace focus_mark {

void Draw(QPainter& painter, const QRect& rect)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Every other pixel, starting with one at the top-left corner.
    painter.setBrushOrigin(rect.topLeft());
    const QBrush dots(Qt::white, Qt::Dense4Pattern);
    // Edges that do not overlap: a pixel inverted twice would not show.
    const int inner = rect.height() - 2;
    const QRect edges[] = {
        {rect.left(), rect.top(), rect.width(), 1},
        {rect.left(), rect.bottom(), rect.width(), rect.height() > 1 ? 1 : 0},
        {rect.left(), rect.top() + 1, 1, inner},
        {rect.right(), rect.top() + 1, rect.width() > 1 ? 1 : 0, inner},
    };
    for (const QRect& edge : edges)
        if (!edge.isEmpty())
            painter.fillRect(edge, dots);
    painter.restore();
}

}  // namespace focus_mark
