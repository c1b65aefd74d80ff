// The text of a drive box row, as both platforms make it: what acts rather
// than shows is escaped, in UTF-8 (Linux) and in a code page (Windows).
#include "drive_row_text.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Hebrew's block and the right-to-left mark, for the cases: the platforms
// ask their Unicode data.
bool IsRightToLeft(char32_t c)
{
    return (c >= 0x0590 && c <= 0x05FF) || c == 0x200F;
}

const LabelText kUtf8{LabelText::Bytes::Utf8, IsRightToLeft};
const LabelText kCodePage{LabelText::Bytes::CodePage};

struct Label
{
    const char* name;
    const LabelText* text;
    std::string label;
    std::string row;
};

void PrintTo(const Label& row, std::ostream* out)
{
    *out << row.name;
}

class RowText : public testing::TestWithParam<Label> {};

TEST_P(RowText, EscapesWhatActsRatherThanShows)
{
    EXPECT_EQ(DriveRowText('d', GetParam().label, *GetParam().text), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, RowText,
    testing::Values(
        Label{"None", &kUtf8, "", "d:"},
        Label{"Plain", &kUtf8, "WIN98 SE", "d: [WIN98 SE]"},
        Label{"Controls", &kUtf8, "a\tb\nc\rd\x1b" "e\x7f", "d: [a\\tb\\nc\\rd\\x1Be\\x7F]"},
        Label{"Nul", &kUtf8, std::string("a\0b", 3), "d: [a\\x00b]"},
        Label{"C1Control", &kUtf8, "next\xc2\x85line", "d: [next\\x85line]"},
        Label{"Override", &kUtf8, "\xe2\x80\xae" "DC89NIW", "d: [\\u202EDC89NIW]"},
        Label{"NotUtf8KeptForThePlatform", &kUtf8, "bad\xff\xe2\x80", "d: [bad\xff\xe2\x80]"},
        Label{"RightToLeftIsolated", &kUtf8, "\xd7\xa9 98", "d: [\xe2\x81\xa8\xd7\xa9 98\xe2\x81\xa9]"},
        Label{"EscapedMarkIsolatesNothing", &kUtf8, "\xe2\x80\x8f" "abc", "d: [\\u200Fabc]"},
        Label{"CodePageControls", &kCodePage, "a\tb\x1b", "d: [a\\tb\\x1B]"},
        // 0x85 is "..." in Windows-1252, not a control; and no isolate in a code page.
        Label{"CodePageHighBytesAreItsOwn", &kCodePage, "Caf\xe9\x85\xc2\x85", "d: [Caf\xe9\x85\xc2\x85]"}),
    [](const testing::TestParamInfo<Label>& info) { return info.param.name; });

TEST(RowTextIsolate, OnlyWhereThePlatformCanLayOneOut)
{
    const std::string hebrew = "\xd7\xa9";
    EXPECT_EQ(DriveRowText('e', hebrew, LabelText{LabelText::Bytes::Utf8}), "e: [" + hebrew + "]")
        << "no Unicode data given";
    EXPECT_EQ(DriveRowText('e', hebrew, kCodePage), "e: [" + hebrew + "]");
}

}  // namespace
