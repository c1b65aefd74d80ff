/*
 * Supplies the rules for reading a drive's label and shortens a row's text to a pixel width. A row
 * that fits is returned as it is; otherwise the label is cut out, elided and put back between the
 * unchanged letter and brackets.
 */
#include "drive_label.h"

#include <QFontMetrics>

namespace {

const QChar kFirstStrongIsolate(0x2068), kPopDirectionalIsolate(0x2069);
const QString kLabelStart = QStringLiteral(": [");

bool IsRightToLeft(char32_t c)
{
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN;
}

QString Isolated(const QString& label)
{
    return kFirstStrongIsolate + label + kPopDirectionalIsolate;
}

}  // namespace

LabelText DriveLabelText()
{
    return {LabelText::Bytes::Utf8, IsRightToLeft};
}

QString FittedDriveRowText(const QString& row, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(row) <= width)
        return row;
    // "d: [" label "]": the label alone gives way.
    const qsizetype start = row.indexOf(kLabelStart);
    if (start < 0 || !row.endsWith(']'))
        return metrics.elidedText(row, Qt::ElideRight, width);
    const QString before = row.left(start + kLabelStart.size());
    QString label = row.mid(before.size(), row.size() - before.size() - 1);
    const bool isolated = label.startsWith(kFirstStrongIsolate) && label.endsWith(kPopDirectionalIsolate);
    // The marks come off before the cut, which would otherwise take the closing one with it and
    // leave the isolate open.
    if (isolated)
        label = label.mid(1, label.size() - 2);
    // With 100 pixels in all and 30 for the letter and brackets, the label gets 70.
    const QString fitted =
        metrics.elidedText(label, Qt::ElideRight, width - metrics.horizontalAdvance(before + "]"));
    return before + (isolated ? Isolated(fitted) : fitted) + "]";
}
