// The text of a drive box row, "d: [label]", made safe to show and fitted
// to the room it has.
#pragma once

#include <QString>
#include <string>

class QFontMetrics;

// The row of a drive: its letter as shown and, when it has one, its label,
// with every control character and direction mark escaped visibly ("\t",
// "\x1B", "\u202E"), so that none can move, hide or reorder what is shown,
// and a label that holds right-to-left text isolated in a direction of its
// own, so that it cannot reorder the letter or the bracket after it.
QString DriveRowText(char shownLetter, const std::string& label);

// A row text fitted to that many pixels: a label too long is cut with an
// ellipsis at its end, the letter and the brackets kept.
QString FittedDriveRowText(const QString& row, const QFontMetrics& metrics, int width);
