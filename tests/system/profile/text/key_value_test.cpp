// Reading a key's value from a profile text: where the writer would set it.
#include "profile/text/key_edit.h"
#include "profile/text/key_value.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace std::string_literals;

struct ReadCase
{
    // Shown through PrintTo only: the table below has no name generator, so the tests themselves
    // are numbered.
    const char* name;
    std::string text;
    // nullopt means that there is no value to read, which is not the same as an empty value.
    std::optional<std::string> path;  // the value of path in [Win98CD]
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProfileReadTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ProfileReadTest, FindsTheKeyTheWriterWouldReplace)
{
    // ReadValue must stop at the same section and key that WithKey would change; otherwise a
    // written value could be hidden by another line.
    EXPECT_EQ(profile_text::ReadValue(GetParam().text, "Win98CD", "path"), GetParam().path);
}

// UTF-16LE bytes with their mark.
std::string Utf16Le(std::u16string_view text)
{
    // Puts the mark in by itself, so the result is a whole file and not a part to be joined to
    // others.
    std::string out = "\xFF\xFE";
    // The low byte goes first. Units are copied without checks, so a row can hold half of a
    // surrogate pair.
    for (char16_t unit : text)
        out += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return out;
}

// The first matching line decides even when it has no value: after a bare "path" line, a later
// "path=D:\WIN98" is not used. In the same way a second [Win98CD] is not searched when the first
// lacks the key. Blanks around the value are dropped, but a later equals sign belongs to it.
// UTF-16 values come back as UTF-8, with each unpaired surrogate replaced by U+FFFD, the bytes EF
// BF BD. After a UTF-16 mark even plain ASCII bytes are taken in pairs, so no header is found in
// them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    ::testing::Values(
        ReadCase{"Plain", "[Win98CD]\npath=D:\\WIN98\n", "D:\\WIN98"},
        ReadCase{"NoFinalLineEnd", "[Win98CD]\npath=D:\\WIN98", "D:\\WIN98"},
        ReadCase{"CrLf", "[Win98CD]\r\npath=D:\\WIN98\r\n", "D:\\WIN98"},
        ReadCase{"LoneCr", "[A]\rpath=no\r[Win98CD]\rpath=D:\\WIN98\rx=1\r", "D:\\WIN98"},
        ReadCase{"BlanksIncludeVerticalTab", "\v [ \tWin98CD\v] \n\t path \v=\v D:\\WIN98 \t\n", "D:\\WIN98"},
        ReadCase{"NoClosingBracketNoSection", "[Win98CD\npath=D:\\WIN98\n", std::nullopt},
        ReadCase{"NameRunsToTheLastBracket", "[Win98CD]x]\npath=D:\\X\n[Win98CD] ]x\npath=D:\\WIN98\n", std::nullopt},
        ReadCase{"TextAfterTheLastBracket", "[Win98CD]x\npath=D:\\WIN98\n", "D:\\WIN98"},
        ReadCase{"KeyWithoutEqualsHasNoValue", "[Win98CD]\npath\npath=D:\\WIN98\n", std::nullopt},
        ReadCase{"NamesIgnoreAsciiCase", "[WIN98cd]\nPATH=D:\\WIN98\n", "D:\\WIN98"},
        ReadCase{"FirstSectionAndKeyWin", "[Win98CD]\npath=1\npath=2\n[Win98CD]\npath=3\n", "1"},
        ReadCase{"OnlyTheFirstSectionCounts", "[Win98CD]\na=1\n[B]\n[Win98CD]\npath=3\n", std::nullopt},
        ReadCase{"KeyOfOtherSection", "[A]\npath=D:\\X\n", std::nullopt},
        ReadCase{"KeyBeforeAnySection", "path=D:\\X\n[Win98CD]\n", std::nullopt},
        ReadCase{"CommentedKey", "[Win98CD]\n;path=D:\\X\n", std::nullopt},
        ReadCase{"EmptyValue", "[Win98CD]\npath=\n", ""},
        ReadCase{"ValueKeepsInnerEquals", "[Win98CD]\npath=D:\\A=B\n", "D:\\A=B"},
        ReadCase{"Utf8MarkTransparent", "\xEF\xBB\xBF[Win98CD]\npath=D:\\WIN98\n", "D:\\WIN98"},
        ReadCase{"Utf16Le", Utf16Le(u"[Win98CD]\r\npath=D:\\WIN98\r\n"), "D:\\WIN98"},
        ReadCase{"Utf16LeToUtf8", Utf16Le(u"[Win98CD]\rpath=D:\\\u00E9\U0001F600\r"), "D:\\\xC3\xA9\xF0\x9F\x98\x80"},
        ReadCase{"Utf16LeUnpairedSurrogate", Utf16Le(u"[Win98CD]\npath=\xD800x\xDC00"), "\xEF\xBF\xBDx\xEF\xBF\xBD"},
        ReadCase{"Utf16LeStrayByteAfterTheKey", Utf16Le(u"[Win98CD]\npath=x\n") + "y", "x"},
        ReadCase{"Utf16MarkIsNotEightBitText", "\xFF\xFE[Win98CD]\npath=x\n", std::nullopt},
        ReadCase{"Empty", "", std::nullopt}));

// Whatever the writer puts in, the reader gets back, in every shape of file.
TEST(ProfileRead, ReadsBackWhatTheWriterWrote)
{
    // The starts lead the writer down different paths: replacing a value, adding a key to a
    // section, and adding a section to a text that is empty, has other sections or has only an
    // unclosed header.
    const std::string starts[] = {"", "[Win98CD]\npath=old\n", "[A]\r\nx=1\r\n", "  [ win98cd ]  \n  PATH =E:\\OLD\n",
                                  "[Win98CD]\npath=1\n[Win98CD]\npath=3\n", "\xEF\xBB\xBF[A]\n", "[Win98CD]\nx=1",
                                  "[Win98CD]\rpath=old\r", "[Win98CD\npath=old\n", Utf16Le(u"[A]\r\nx=1\r\n")};
    for (const std::string& start : starts) {
        SCOPED_TRACE(start);
        // Each start must be one that the writer accepts, since value() throws on a refusal and so
        // fails the test.
        std::string written = profile_text::WithKey(start, "Win98CD", "path", "D:\\WIN98").value();
        EXPECT_EQ(profile_text::ReadValue(written, "Win98CD", "path"), "D:\\WIN98");
    }
}

}  // namespace
