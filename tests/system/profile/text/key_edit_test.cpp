/*
 * Checks that setting a key in a profile text changes the one line and keeps the other bytes, in
 * 8-bit text and in UTF-16LE. WithKey makes the change on a whole text, while InPieces gets it
 * through KeyFinder, which is fed the text and then finished, and EditFor, which turns the
 * location found into an edit. The table rows and the shared rows go through both ways and must
 * agree. The zeros test compares locations as well as edits, for runs of zeros given as bytes and
 * as a count. The last tests cover input that is refused: names or values that the encoding or the
 * line format cannot hold.
 */
#include "profile/text/key_edit.h"
#include "profile/text/key_finder.h"
#include "profile_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

struct Case
{
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string before;
    std::string after;  // with path=D:\WIN98 written into [Win98CD]
};

class ProfileTextTest : public ::testing::TestWithParam<Case>
{
};

// The writer reads a file in pieces; every cut must give the same edit.
std::optional<std::string> InPieces(const std::string& text, size_t piece, std::string_view section = "Win98CD",
                                    std::string_view key = "path", std::string_view value = "D:\\WIN98")
{
    // Feed returns false once the finder needs no more text, and the loop then stops. The last
    // piece may be short, since substr cuts its length at the end of the text.
    profile_text::KeyFinder finder(section, key);
    for (size_t at = 0; at < text.size() && finder.Feed(std::string_view(text).substr(at, piece)); at += piece) {
    }
    // Empty when the text cannot be placed, such as UTF-16 that ends in half a unit while the
    // finder is still reading. EditFor can refuse as well, when a name or value has no UTF-16
    // form, and both refusals come back as nullopt.
    const std::optional<profile_text::KeyLocation> location = finder.Finish();
    const std::optional<profile_text::Edit> edit =
        location ? profile_text::EditFor(*location, section, key, value) : std::nullopt;
    if (!edit)
        return std::nullopt;
    // The edit counts in bytes of the old text. In "[Win98CD]\npath=old\n" the value is the 3
    // bytes at 15, so putting the 8 bytes of D:\WIN98 there makes 19 bytes into 24.
    return text.substr(0, edit->at) + edit->insert + text.substr(edit->at + edit->erase);
}

TEST_P(ProfileTextTest, WritesOnlyTheOneLine)
{
    const Case& c = GetParam();
    EXPECT_EQ(profile_text::WithKey(c.before, "Win98CD", "path", "D:\\WIN98"), c.after);
    // The megabyte line would take over a million calls of Feed in pieces of one byte, so long
    // texts are checked whole only.
    if (c.before.size() > 4096)
        return;
    // Pieces of 1 cut between CR and LF, inside the byte order marks and inside each UTF-16 unit.
    // Pieces of 2 keep the units whole, and 3 and 7 cut some units and not others.
    for (size_t piece : {1, 2, 3, 7})
        EXPECT_EQ(InPieces(c.before, piece), c.after) << "in pieces of " << piece;
}

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Case.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The rows of the table that the system's service is checked against too.
TEST(ProfileTextSharedRows, EveryCutGivesTheEditOfTheWholeText)
{
    for (const ProfileCase& c : ProfileCases()) {
        SCOPED_TRACE(c.name);
        // May be nullopt, when the row is refused; the pieces must then be refused too.
        const std::optional<std::string> whole = profile_text::WithKey(c.before, c.section, c.key, c.value);
        for (size_t piece : {1, 2, 3, 7})
            EXPECT_EQ(InPieces(c.before, piece, c.section, c.key, c.value), whole) << "in pieces of " << piece;
    }
}

const std::string kBom = "\xEF\xBB\xBF";
const std::string kUtf16Mark = "\xFF\xFE";

// ASCII text as UTF-16LE.
std::string U16(std::string_view ascii)
{
    // Adds no mark, so that the rows can join several runs after a single kUtf16Mark. The zero
    // high byte is right for ASCII only.
    std::string units;
    // The braces make a string of these two characters; parentheses would take the first one as a
    // count.
    for (char c : ascii)
        units += std::string{c, '\0'};
    return units;
}

// New lines take the first line ending of the text, or LF if it has none:
// "[Win98CD]\r\na=1\nb=2\r\n" gets its key with CR LF. A new key follows the last line of the
// section that is not blank, and a new section goes at the end of the text. A last line without an
// ending is given one before anything is added, but a replaced value stays without. Rows with NUL
// bytes need the s suffix, or the text would stop at the first NUL. The bytes 0A 01 are the single
// unit 010A, not a line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileTextTest,
    ::testing::Values(
        Case{"NewFile", "", "[Win98CD]\npath=D:\\WIN98\n"},
        Case{"NewSectionAtEnd", "[Other]\na=1\n", "[Other]\na=1\n[Win98CD]\npath=D:\\WIN98\n"},
        Case{"ReplaceInPlace", "[Win98CD]\npath=E:\\OLD\nother=2\n[X]\npath=keep\n",
             "[Win98CD]\npath=D:\\WIN98\nother=2\n[X]\npath=keep\n"},
        Case{"NamesIgnoreCaseAndBlanks", "  [ win98cd ]  \n  PATH =E:\\OLD\n",
             "  [ win98cd ]  \n  PATH =D:\\WIN98\n"},
        Case{"FirstDuplicateSectionAndKeyWin", "[Win98CD]\npath=1\npath=2\n[Win98CD]\npath=3\n",
             "[Win98CD]\npath=D:\\WIN98\npath=2\n[Win98CD]\npath=3\n"},
        Case{"NewKeyAfterTheLastLineOfSection", "[Win98CD]\na=1\n\n; note\n[Next]\nb=2\n",
             "[Win98CD]\na=1\n\n; note\npath=D:\\WIN98\n[Next]\nb=2\n"},
        Case{"NewKeyInEmptySectionAfterHeader", "[Win98CD]\n\n[Next]\n", "[Win98CD]\npath=D:\\WIN98\n\n[Next]\n"},
        Case{"CommentsBlankAndUnknownLinesKept", "; head\n\ngarbage line\n[Win98CD]\n;path=no\npath=old\n",
             "; head\n\ngarbage line\n[Win98CD]\n;path=no\npath=D:\\WIN98\n"},
        Case{"ByteOrderMarkKept", kBom + "[Win98CD]\npath=old\n", kBom + "[Win98CD]\npath=D:\\WIN98\n"},
        Case{"ByteOrderMarkBeforeOtherSection", kBom + "[A]\n", kBom + "[A]\n[Win98CD]\npath=D:\\WIN98\n"},
        // Readers that do not know the mark see a line that starts with it.
        Case{"ByteOrderMarkAlone", kBom, kBom + "\n[Win98CD]\npath=D:\\WIN98\n"},
        Case{"CrLfStaysCrLf", "[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n[Win98CD]\r\npath=D:\\WIN98\r\n"},
        Case{"CrLfReplace", "[Win98CD]\r\npath=old\r\n", "[Win98CD]\r\npath=D:\\WIN98\r\n"},
        Case{"NoNewlineAtEndNewSection", "[A]\nx=1", "[A]\nx=1\n[Win98CD]\npath=D:\\WIN98\n"},
        Case{"NoNewlineAtEndNewKey", "[Win98CD]\nx=1", "[Win98CD]\nx=1\npath=D:\\WIN98\n"},
        Case{"NoNewlineAtEndReplace", "[Win98CD]\npath=old", "[Win98CD]\npath=D:\\WIN98"},
        Case{"LoneCarriageReturnEndsTheLastLine", "[Win98CD]\nx=1\r", "[Win98CD]\nx=1\rpath=D:\\WIN98\n"},
        Case{"LoneCarriageReturnLines", "[Win98CD]\rpath=old\rx=1\r", "[Win98CD]\rpath=D:\\WIN98\rx=1\r"},
        Case{"LoneCarriageReturnForNewLines", "[A]\rx=1\r", "[A]\rx=1\r[Win98CD]\rpath=D:\\WIN98\r"},
        Case{"CarriageReturnThenLfIsOneEnding", "[Win98CD]\r\n\r\npath=old\r\n",
             "[Win98CD]\r\n\r\npath=D:\\WIN98\r\n"},
        Case{"VerticalTabIsBlank", "\v[\vWin98CD\v]\v\n\vpath\v=old\n", "\v[\vWin98CD\v]\v\n\vpath\v=D:\\WIN98\n"},
        Case{"BlanksInsideNameMatter", "[Win 98CD]\npath=old\n[Win98CD]\npa th=x\n",
             "[Win 98CD]\npath=old\n[Win98CD]\npa th=x\npath=D:\\WIN98\n"},
        Case{"NoClosingBracketNoHeader", " [ Win98CD \t\npath=old\n",
             " [ Win98CD \t\npath=old\n[Win98CD]\npath=D:\\WIN98\n"},
        Case{"NameRunsToTheLastBracket", "[Win98CD] x]\npath=old\n[ Win98CD ]] \npath=2\n",
             "[Win98CD] x]\npath=old\n[ Win98CD ]] \npath=2\n[Win98CD]\npath=D:\\WIN98\n"},
        Case{"UnclosedLineStaysInTheSection", "[Win98CD]\na=1\n[Other\nb=2\n",
             "[Win98CD]\na=1\n[Other\nb=2\npath=D:\\WIN98\n"},
        Case{"UnclosedLineIsAKeyLine", "[Win98CD]\n[path\n[ path=old\n", "[Win98CD]\n[path\n[ path=old\npath=D:\\WIN98\n"},
        Case{"KeyWithoutEqualsAtTheEnd", "[Win98CD]\n path ", "[Win98CD]\n path =D:\\WIN98"},
        Case{"BracketInsideALineIsNoSection", "x=[Win98CD]\n[A]\n", "x=[Win98CD]\n[A]\n[Win98CD]\npath=D:\\WIN98\n"},
        Case{"Utf16Replace", kUtf16Mark + U16("[Win98CD]\r\npath=old\r\n"),
             kUtf16Mark + U16("[Win98CD]\r\npath=D:\\WIN98\r\n")},
        Case{"Utf16NewSection", kUtf16Mark + U16("[A]\r\nx=1"),
             kUtf16Mark + U16("[A]\r\nx=1\r\n[Win98CD]\r\npath=D:\\WIN98\r\n")},
        Case{"Utf16NewKeyOtherCharactersKept", kUtf16Mark + U16("[win98cd]\n") + "\xE9\x00\x3D\x00\x20\xAC"s + U16("\n"),
             kUtf16Mark + U16("[win98cd]\n") + "\xE9\x00\x3D\x00\x20\xAC"s + U16("\npath=D:\\WIN98\n")},
        Case{"Utf16MarkOnly", kUtf16Mark, kUtf16Mark + U16("[Win98CD]\npath=D:\\WIN98\n")},
        Case{"Utf16UnitsThatLookLikeAsciiAreNot", kUtf16Mark + U16("[A]\n") + "\x0A\x01"s + U16("\n"),
             kUtf16Mark + U16("[A]\n") + "\x0A\x01"s + U16("\n[Win98CD]\npath=D:\\WIN98\n")},
        Case{"BinaryBytesAndNulsKept", "\0\xff\x01junk\n[Win98CD]\npath=old\n\xfe\0tail"s,
             "\0\xff\x01junk\n[Win98CD]\npath=D:\\WIN98\n\xfe\0tail"s},
        Case{"MegabyteLineKept", "[A]\nk=" + std::string(1 << 20, 'x') + "\n",
             "[A]\nk=" + std::string(1 << 20, 'x') + "\n[Win98CD]\npath=D:\\WIN98\n"},
        Case{"MixedLineEndingsKeepTheirOwn", "[Win98CD]\r\na=1\nb=2\r\n[B]\n",
             "[Win98CD]\r\na=1\nb=2\r\npath=D:\\WIN98\r\n[B]\n"},
        Case{"KeyInsideOtherSectionIgnored", "[A]\npath=a\n", "[A]\npath=a\n[Win98CD]\npath=D:\\WIN98\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A hole in a sparse file is given to the finder as a count of zeros; the
// location, and so the edit, must be the one that the zeros themselves
// give, wherever they stand.
TEST(ProfileTextZeros, CountOfZerosGivesTheEditOfTheZeros)
{
    struct Case { std::string section, text; };  // the zeros stand at `|`
    // Each text needs exactly one `|`, as the test cuts at the first. The zeros fall between
    // lines, inside names and values, between CR and LF, at the end of the text and inside a
    // UTF-16 unit. In the last row the section is U+0100, whose UTF-16LE bytes are 00 01: with two
    // zeros the first ends the `[` and the second begins the name, so the header does match, and
    // with other counts it does not.
    const Case cases[] = {
        {"Win98CD", "[A]\nx=1\n|[Win98CD]\npath=old\n"}, {"Win98CD", "[Win98CD]\npath=o|ld\nb=2\n"},
        {"Win98CD", "[Win98CD]\npa|th=old\n"}, {"Win98CD", "[Win|98CD]\npath=old\n"},
        {"Win98CD", "[Win98CD]\r|\npath=old\r\n"}, {"Win98CD", "[Win98CD]\nk=1\r|path=old\r"},
        {"Win98CD", "[A]\nx=1|"}, {"Win98CD", kBom + "|[Win98CD]\n"}, {"Win98CD", "|"},
        {"Win98CD", kUtf16Mark + U16("[A]\n") + "|" + U16("x\n")},
        {"Win98CD", kUtf16Mark + U16("[Win98CD]\npath=") + "o|" + U16("\n")},
        {"Win98CD", kUtf16Mark + U16("[Win98CD]\r\nk=1\r") + "|" + U16("\n")},
        // Half a unit before the zeros, which end it; the units after them
        // must not be taken as the rest of the name.
        {"\xC4\x80", kUtf16Mark + "[|\x01]\0\n\0"s + U16("path=old\n")}};
    for (const Case& c : cases) {
        const size_t cut = c.text.find('|');
        const std::string before = c.text.substr(0, cut), after = c.text.substr(cut + 1);
        // Odd counts shift the UTF-16 units that follow by a byte, even counts keep them in step.
        // After the whole units of "[A]\n" one zero leaves an odd number of bytes in all, which
        // has no location.
        for (uint64_t zeros : {1, 2, 7, 8, 9, 10, 101, 4096}) {
            SCOPED_TRACE(testing::PrintToString(c.text) + " with " + std::to_string(zeros) + " zeros");
            const std::string whole = before + std::string(zeros, '\0') + after;
            profile_text::KeyFinder expected(c.section, "path");
            expected.Feed(whole);
            profile_text::KeyFinder counted(c.section, "path");
            // Nothing more is fed once a call returns false, the same rule that the loop in
            // InPieces keeps.
            if (counted.Feed(before) && counted.FeedZeros(zeros))
                counted.Feed(after);
            const std::optional<profile_text::KeyLocation> want = expected.Finish(), got = counted.Finish();
            // Two refusals agree as well. This has to stop the test on a difference, because got
            // is read below whenever want has a value.
            ASSERT_EQ(got.has_value(), want.has_value());
            if (want) {
                // The parts are compared one by one so that a failure shows which of them differs.
                EXPECT_EQ(got->section, want->section);
                EXPECT_EQ(got->key, want->key);
                EXPECT_EQ(got->text, want->text);
                EXPECT_EQ(profile_text::EditFor(*got, c.section, "path", "D:\\WIN98"),
                          profile_text::EditFor(*want, c.section, "path", "D:\\WIN98"));
            }
        }
    }
}

TEST(ProfileTextUtf16, ValueInUtf16OrRefused)
{
    const std::string before = kUtf16Mark + U16("[Win98CD]\npath=old\n");
    // The value arrives as UTF-8 and is stored as UTF-16LE: C3 89 is U+00C9, stored as C9 00, and
    // F0 9F 92 BF is U+1F4BF, stored as the surrogates D83D DCBF.
    EXPECT_EQ(profile_text::WithKey(before, "Win98CD", "path", "D:\\CAF\xC3\x89\xF0\x9F\x92\xBF"),
              kUtf16Mark + U16("[Win98CD]\npath=D:\\CAF") + "\xC9\x00\x3D\xD8\xBF\xDC"s + U16("\n"));
    // In order: a byte that UTF-8 never uses, a lead byte with nothing after it, an overlong NUL,
    // a surrogate, and a code point above U+10FFFF.
    for (std::string bad : {"\xFF", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_EQ(profile_text::WithKey(before, "Win98CD", "path", bad), std::nullopt);
        EXPECT_EQ(profile_text::WithKey(before, bad, "path", "v"), std::nullopt);
    }
    // The key is missing here, so the finder reads on to the end and meets the odd byte.
    EXPECT_EQ(profile_text::WithKey(before + "x", "Win98CD", "other", "v"), std::nullopt) << "half a unit at the end";
    EXPECT_EQ(profile_text::WithKey(kBom + "[A]\n", "Win98CD", "path", "\xFF"), kBom + "[A]\n[Win98CD]\npath=\xFF\n")
        << "8-bit text takes any byte";
}

TEST(ProfileTextWritable, RefusesLineBreaksAndNul)
{
    EXPECT_TRUE(profile_text::IsWritable("Win98CD", "path", "D:\\WIN98"));
    // An empty value is allowed and differs from a missing key: it leaves "path=" in the file.
    EXPECT_TRUE(profile_text::IsWritable("Win98CD", "path", ""));
    // A line break would end the line early and turn the rest into a line of its own. The length
    // is given for the last string because the constructor would otherwise stop at the NUL.
    for (std::string bad : {std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3)}) {
        EXPECT_FALSE(profile_text::IsWritable("Win98CD", "path", bad));
        EXPECT_FALSE(profile_text::IsWritable(bad, "path", "v"));
        EXPECT_FALSE(profile_text::IsWritable("Win98CD", bad, "v"));
    }
}

}  // namespace
