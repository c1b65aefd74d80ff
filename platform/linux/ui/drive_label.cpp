#include "drive_label.h"

#include "Classes.h"
#include "acting_characters.h"

#include <QFontMetrics>

namespace {

const QChar kFirstStrongIsolate(0x2068), kPopDirectionalIsolate(0x2069);
const QString kLabelStart = QStringLiteral(": [");

QString Escaped(char32_t c)
{
    switch (c) {
    case '\t': return QStringLiteral("\\t");
    case '\n': return QStringLiteral("\\n");
    case '\r': return QStringLiteral("\\r");
    default: break;
    }
    const QString digits = QString::number(uint(c), 16).toUpper();
    return c < 0x100 ? "\\x" + digits.rightJustified(2, '0') : "\\u" + digits.rightJustified(4, '0');
}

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

QString DriveRowText(char shownLetter, const std::string& label)
{
    QString row = QString(QChar(shownLetter)) + ":";
    if (label.empty())
        return row;
    QString shown;
    bool rightToLeft = false;
    for (char32_t c : DisplayText(label).toUcs4()) {
        if (ActsRatherThanShows(c)) {
            shown += Escaped(c);
        } else {
            shown += QString::fromUcs4(&c, 1);
            rightToLeft |= IsRightToLeft(c);
        }
    }
    return row + " [" + (rightToLeft ? Isolated(shown) : shown) + "]";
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
    if (isolated)
        label = label.mid(1, label.size() - 2);
    const QString fitted =
        metrics.elidedText(label, Qt::ElideRight, width - metrics.horizontalAdvance(before + "]"));
    return before + (isolated ? Isolated(fitted) : fitted) + "]";
}
