// The text of a drive box row: labels that are not plain text shown so that
// they cannot move, hide or reorder anything, and long labels fitted.
#include "Classes.h"
#include "drive_label.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// The Unicode characters that open and close an isolate: text between them finds its own direction
// from its first strong letter and does not affect the order of what is around it.
const QString FSI(QChar(0x2068)), PDI(QChar(0x2069));

struct Label
{
    // Also used as the last part of the test's name, so it holds letters and digits alone and
    // differs from row to row.
    const char* name;
    std::string label;  // as the system gives it, UTF-8
    QString shown;      // the row
};

// GoogleTest finds this by the type of its argument and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Label& row, std::ostream* out)
{
    *out << row.name;
}

class DriveRow : public testing::TestWithParam<Label> {};

// The row as the drive box shows it.
QString DriveRowText(char shownLetter, const std::string& label)
{
    return DisplayText(::DriveRowText(shownLetter, label, DriveLabelText()));
}

TEST_P(DriveRow, ShowsTheLabelSafely)
{
    EXPECT_EQ(DriveRowText('d', GetParam().label), GetParam().shown);
}

// Laid out as one line, left to right as the box is: the letter comes first
// and the closing bracket last, whatever the label holds.
TEST_P(DriveRow, LabelReordersNothingAroundIt)
{
    const QString row = DriveRowText('d', GetParam().label);
    QTextLayout layout(row, QFont());
    QTextOption option;
    // Fixed, so that a Hebrew or Arabic label cannot turn the whole line to right to left.
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // Positions are the places of the cursor before a character: index 0 is the letter and the
    // last index the closing bracket. For "d: [WIN98 SE]", 13 characters long, that is index 12.
    const qreal letter = line.cursorToX(0), end = line.cursorToX(row.size() - 1);
    // For the bare row "d:" there is nothing between the first and the last character, so the loop
    // does not run.
    for (int at = 1; at < row.size() - 1; ++at) {
        SCOPED_TRACE(at);
        EXPECT_GT(line.cursorToX(at), letter);
        if (row.endsWith(']')) {
            EXPECT_LE(line.cursorToX(at), end) << "the bracket is not last";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, DriveRow,
    testing::Values(
        Label{"Plain", "WIN98 SE", "d: [WIN98 SE]"},
        Label{"None", "", "d:"},
        Label{"Tab", "tab\there", "d: [tab\\there]"},
        Label{"LineFeed", "two\nlines", "d: [two\\nlines]"},
        Label{"CarriageReturn", "cr\r", "d: [cr\\r]"},
        Label{"Escape", "esc\x1b[31mred", "d: [esc\\x1B[31mred]"},
        Label{"Delete", "del\x7f", "d: [del\\x7F]"},
        Label{"C1Control", "next\xc2\x85line", "d: [next\\x85line]"},
        Label{"RightToLeftOverride", "\xe2\x80\xae" "DC89NIW", "d: [\\u202EDC89NIW]"},
        Label{"RightToLeftMark", "a\xe2\x80\x8f" "b", "d: [a\\u200Fb]"},
        Label{"IsolateOfItsOwn", "\xe2\x81\xa7" "abc", "d: [\\u2067abc]"},
        Label{"LineSeparator", "a\xe2\x80\xa8" "b", "d: [a\\u2028b]"},
        Label{"Hebrew", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 98", "d: [" + FSI + QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 98") + PDI + "]"},
        Label{"ArabicAndBracket", "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 (1",
              "d: [" + FSI + QString::fromUtf8("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 (1") + PDI + "]"},
        Label{"InvalidUtf8", "bad\xff", "d: [bad\xef\xbf\xbd]"},
        Label{"Accents", "Caf\xc3\xa9", "d: [Caf\xc3\xa9]"}),
    [](const testing::TestParamInfo<Label>& info) { return info.param.name; });

TEST(DriveRowFitted, LongLabelIsCutWithAnEllipsisKeepingLetterAndBrackets)
{
    const QFontMetrics metrics{QFont()};
    const QString row = DriveRowText('d', std::string(200, 'W'));
    // Measured in the same font as the row, so the test does not depend on which font that is. Ten
    // letters fit and two hundred cannot.
    const int width = metrics.horizontalAdvance("d: [WWWWWWWWWW]");
    const QString fitted = FittedDriveRowText(row, metrics, width);
    EXPECT_LE(metrics.horizontalAdvance(fitted), width);
    EXPECT_TRUE(fitted.startsWith("d: [W")) << fitted.toStdString();
    EXPECT_TRUE(fitted.endsWith(QString(QChar(0x2026)) + "]")) << fitted.toStdString();

    EXPECT_EQ(FittedDriveRowText("d: [SHORT]", metrics, width), "d: [SHORT]") << "a row that fits is as it is";

    // An isolated label stays isolated, the ellipsis inside.
    std::string longHebrew;
    // Each pass adds one letter of two bytes, 60 letters in all.
    for (int i = 0; i < 60; ++i)
        longHebrew += "\xd7\xa9";
    const QString hebrew = DriveRowText('e', longHebrew);
    const QString cut = FittedDriveRowText(hebrew, metrics, width);
    EXPECT_LE(metrics.horizontalAdvance(cut), width);
    EXPECT_TRUE(cut.startsWith("e: [" + FSI)) << cut.toStdString();
    // The closing mark has to survive the cut; without it the isolate would run on over the
    // bracket.
    EXPECT_TRUE(cut.endsWith(QString(QChar(0x2026)) + PDI + "]")) << cut.toStdString();
}

}  // namespace
