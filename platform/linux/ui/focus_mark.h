// The platform's focus mark: a dotted rectangle one pixel wide whose dots
// invert what they cross, so that it shows on a highlight as on the window.
#pragma once

#include <QRect>

class QPainter;

namespace focus_mark {

void Draw(QPainter& painter, const QRect& rect);

}  // namespace focus_mark
