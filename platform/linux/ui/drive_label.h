// How the drive box shows the text of a row, "d: [label]" (drive_row_text.h):
// the label read as Qt reads text, and fitted to the room it has.
#pragma once

#include "drive_row_text.h"

#include <QString>

class QFontMetrics;

// A label's bytes as UTF-8, and right-to-left text as Qt's Unicode data
// tells it, so that such a label is isolated.
LabelText DriveLabelText();

// A row text fitted to that many pixels: a label too long is cut with an
// ellipsis at its end, the letter and the brackets kept.
QString FittedDriveRowText(const QString& row, const QFontMetrics& metrics, int width);
