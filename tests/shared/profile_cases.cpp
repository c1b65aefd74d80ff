// The profile rules, each row run through this platform's profile service.
#include "profile_cases.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

using namespace std::string_literals;

// The service writes the whole file anew from what it read; the Linux writer
// changes the one line and nothing else.
constexpr const char* kOtherBytesKept =
    "every byte outside the one changed line stays as it was: blanks, blank lines, text after the header's `]`";
// LfLines shows it: three lines ended by LF keep their LF, where the service turns them all into
// CR LF. In NoFinalLineEnd the last line has no ending, and it still has none once its value is
// changed.
constexpr const char* kLineEndsKept =
    "each line keeps its own line ending, and new lines take the file's first one; the service writes CR LF "
    "throughout";
// For a file with no ending to copy: an empty one, or "[Win98CD]" alone, whose header must get an
// LF before the key can follow it.
constexpr const char* kFirstFileLf = "a file that has no line ending yet takes the host's, LF";
// The line x=\0y comes through whole, while the service writes it back as x= and loses the y.
constexpr const char* kNothingLost = "a NUL byte is kept with the rest of its line, which the service cuts there";
// D:\A, CR LF, B would leave path=D:\A and a stray line B, and a later read would give D:\A. The
// row expects nullopt in place of the file's bytes.
constexpr const char* kLineBreakRefused =
    "a value that holds CR or LF is refused: it would split its line, and the file would never read back as "
    "written";
// In SameValueAsStored the file already reads as D:\WIN98, and the service leaves its line alone,
// blanks included. The Linux writer still replaces all that follows the equals sign, so "path =
// D:\WIN98 " becomes "path =D:\WIN98".
constexpr const char* kWrittenAgain =
    "a key is written even when it holds the value already, as given: the new file tells a script that OK was "
    "pressed again (win98cd-path --record-id)";
// Of "  v  " the service drops the blanks in front and keeps those behind, giving "k=v  ", where
// the Linux writer gives "k=  v  ". A later read gives v from both.
constexpr const char* kValueAsGiven =
    "the value is stored as given, blanks too, as the program hands it over; both readers drop the blanks around a "
    "value";
// With a header right after the mark, as in Utf8MarkKept, the two share a line and the header
// still matches. Alone, the mark is closed with an LF, as the file has no ending to copy, and the
// new section starts on the next line.
constexpr const char* kMarkAlone =
    "a UTF-8 mark alone is taken as a line of its own: a reader that does not know the mark would read it as part "
    "of the header after it";

// ASCII text as UTF-16LE, after the mark that tells it.
std::string Utf16(std::string_view ascii)
{
    // FF FE marks UTF-16 with the low byte first, so "[" (5B) is stored as 5B 00. A zero high byte
    // is right for ASCII, which is why the text may hold nothing else.
    std::string bytes = "\xFF\xFE";
    // The braces make a string of two characters, c and a NUL. With parentheses it would be c
    // copies of NUL, 65 of them for "A".
    for (char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

// A row gives its name, the file's bytes, the section, key and value to write, what a read gives
// before the write, and the bytes after it. A read of nullopt means there is no value to find, as
// for a key without an equals sign; "" means the key is there with nothing after its equals sign.
// The Departure at the end, if any, holds what the Linux writer leaves instead, and why. Bytes
// with a NUL inside need the s suffix, since a plain literal would end at the NUL.
const std::vector<ProfileCase> kCases = {
    {"EmptyFile", "", "Win98CD", "path", "D:\\WIN98", std::nullopt, "[Win98CD]\r\npath=D:\\WIN98\r\n",
     ProfileCase::Departure{"[Win98CD]\npath=D:\\WIN98\n", kFirstFileLf}},
    {"ReplacedInPlace", "[Other]\r\npath=X:\\\r\n[Win98CD]\r\nbefore=1\r\npath=C:\\OLD\r\nafter=2\r\n", "Win98CD",
     "path", "D:\\WIN98", "C:\\OLD", "[Other]\r\npath=X:\\\r\n[Win98CD]\r\nbefore=1\r\npath=D:\\WIN98\r\nafter=2\r\n"},
    {"NewSectionAtTheEnd", "[A]\r\nx=1\r\n", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "[A]\r\nx=1\r\n[Win98CD]\r\npath=D:\\WIN98\r\n"},
    {"NewKeyAfterTheLastKeyOfItsSection", "[Win98CD]\r\na=1\r\nb=2\r\n[Next]\r\nc=3\r\n", "Win98CD", "path",
     "D:\\WIN98", std::nullopt, "[Win98CD]\r\na=1\r\nb=2\r\npath=D:\\WIN98\r\n[Next]\r\nc=3\r\n"},
    {"NewKeyInASectionOfNone", "[Win98CD]\r\n[Next]\r\n", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "[Win98CD]\r\npath=D:\\WIN98\r\n[Next]\r\n"},
    {"NewKeyBeforeTheBlankLineBetweenSections", "[Win98CD]\r\na=1\r\n\r\n[Next]\r\nb=2\r\n", "Win98CD", "path",
     "D:\\WIN98", std::nullopt, "[Win98CD]\r\na=1\r\npath=D:\\WIN98\r\n[Next]\r\nb=2\r\n",
     ProfileCase::Departure{"[Win98CD]\r\na=1\r\npath=D:\\WIN98\r\n\r\n[Next]\r\nb=2\r\n", kOtherBytesKept}},
    {"NewKeyAfterACommentOfItsSection", "[Win98CD]\r\na=1\r\n\r\n; about Next\r\n[Next]\r\n", "Win98CD", "path",
     "D:\\WIN98", std::nullopt, "[Win98CD]\r\na=1\r\n; about Next\r\npath=D:\\WIN98\r\n[Next]\r\n",
     ProfileCase::Departure{"[Win98CD]\r\na=1\r\n\r\n; about Next\r\npath=D:\\WIN98\r\n[Next]\r\n", kOtherBytesKept}},
    {"CommentedKeyIsNoKey", "; head\r\n[Win98CD]\r\n;path=C:\\NO\r\npath=C:\\OLD\r\n", "Win98CD", "path", "D:\\WIN98",
     "C:\\OLD", "; head\r\n[Win98CD]\r\n;path=C:\\NO\r\npath=D:\\WIN98\r\n"},
    {"FirstMatchingSectionWins", "[Win98CD]\r\npath=1\r\n[Win98CD]\r\npath=2\r\n", "Win98CD", "path", "D:\\WIN98", "1",
     "[Win98CD]\r\npath=D:\\WIN98\r\n[Win98CD]\r\npath=2\r\n"},
    {"FirstMatchingKeyWins", "[Win98CD]\r\npath=1\r\npath=2\r\n", "Win98CD", "path", "D:\\WIN98", "1",
     "[Win98CD]\r\npath=D:\\WIN98\r\npath=2\r\n"},
    {"OnlyTheFirstMatchingSectionIsRead", "[Win98CD]\r\na=1\r\n[B]\r\n[Win98CD]\r\npath=3\r\n", "Win98CD", "path",
     "D:\\WIN98", std::nullopt, "[Win98CD]\r\na=1\r\npath=D:\\WIN98\r\n[B]\r\n[Win98CD]\r\npath=3\r\n"},
    {"NamesMatchIgnoringCase", "[WIN98cd]\r\nPATH=C:\\OLD\r\n", "Win98CD", "path", "D:\\WIN98", "C:\\OLD",
     "[WIN98cd]\r\nPATH=D:\\WIN98\r\n"},
    {"BlanksAroundNamesAndEqualsIgnored", "  [  Win98CD  ]  \r\n  path  =  C:\\OLD  \r\n", "Win98CD", "path",
     "D:\\WIN98", "C:\\OLD", "[Win98CD]\r\npath=D:\\WIN98\r\n",
     ProfileCase::Departure{"  [  Win98CD  ]  \r\n  path  =D:\\WIN98\r\n", kOtherBytesKept}},
    {"TabsAndVerticalTabsAreBlanks", "\t[\vWin98CD\t]\v\r\n\vpath\t=C:\\OLD\r\n", "Win98CD", "path", "D:\\WIN98",
     "C:\\OLD", "[Win98CD]\r\npath=D:\\WIN98\r\n",
     ProfileCase::Departure{"\t[\vWin98CD\t]\v\r\n\vpath\t=D:\\WIN98\r\n", kOtherBytesKept}},
    {"NamesGivenWithBlanksMatchWithout", "[Win98CD]\r\npath=C:\\OLD\r\n", " Win98CD ", " path ", "D:\\WIN98",
     "C:\\OLD", "[Win98CD]\r\npath=D:\\WIN98\r\n"},
    {"BlanksInsideANameCount", "[Win 98CD]\r\npath=C:\\OLD\r\n", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "[Win 98CD]\r\npath=C:\\OLD\r\n[Win98CD]\r\npath=D:\\WIN98\r\n"},
    {"HeaderNameRunsToTheLastBracket", "[a]b]\r\npath=C:\\OLD\r\n", "a]b", "path", "D:\\WIN98", "C:\\OLD",
     "[a]b]\r\npath=D:\\WIN98\r\n"},
    {"HeaderNameIsNotCutAtTheFirstBracket", "[a]b]\r\npath=C:\\OLD\r\n", "a", "path", "D:\\WIN98", std::nullopt,
     "[a]b]\r\npath=C:\\OLD\r\n[a]\r\npath=D:\\WIN98\r\n"},
    {"TextAfterTheLastBracketIgnored", "[Win98CD] x\r\npath=C:\\OLD\r\n", "Win98CD", "path", "D:\\WIN98", "C:\\OLD",
     "[Win98CD]\r\npath=D:\\WIN98\r\n", ProfileCase::Departure{"[Win98CD] x\r\npath=D:\\WIN98\r\n", kOtherBytesKept}},
    {"LineWithoutABracketIsNoHeader", "[Win98CD\r\npath=C:\\OLD\r\n", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "[Win98CD\r\npath=C:\\OLD\r\n[Win98CD]\r\npath=D:\\WIN98\r\n"},
    {"LineWithoutABracketStaysInItsSection", "[A]\r\nx=1\r\n[Win98CD\r\npath=C:\\OLD\r\n", "A", "path", "D:\\WIN98",
     "C:\\OLD", "[A]\r\nx=1\r\n[Win98CD\r\npath=D:\\WIN98\r\n"},
    {"BracketAfterTheLineStartIsNoHeader", "x=[Win98CD]\r\n[A]\r\n", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "x=[Win98CD]\r\n[A]\r\n[Win98CD]\r\npath=D:\\WIN98\r\n"},
    {"KeyWithoutEqualsGetsOne", "[Win98CD]\r\npath\r\nb=2\r\n", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "[Win98CD]\r\npath=D:\\WIN98\r\nb=2\r\n"},
    {"KeyWithoutEqualsKeepsItsBlanks", "[Win98CD]\r\n  path  \r\n", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "[Win98CD]\r\npath=D:\\WIN98\r\n", ProfileCase::Departure{"[Win98CD]\r\n  path  =D:\\WIN98\r\n", kOtherBytesKept}},
    {"KeyWithoutEqualsIsTheFirstKey", "[Win98CD]\r\npath\r\npath=C:\\OLD\r\n", "Win98CD", "path", "D:\\WIN98",
     std::nullopt, "[Win98CD]\r\npath=D:\\WIN98\r\npath=C:\\OLD\r\n"},
    {"NewKeyAfterALineWithoutEquals", "[Win98CD]\r\nother\r\n", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "[Win98CD]\r\nother\r\npath=D:\\WIN98\r\n"},
    {"KeyBeforeAnySectionIsNoKey", "path=C:\\OLD\r\n[Win98CD]\r\n", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "path=C:\\OLD\r\n[Win98CD]\r\npath=D:\\WIN98\r\n"},
    {"ValueKeepsItsEqualsAndBrackets", "[Win98CD]\r\npath=[a]=b;c\r\n", "Win98CD", "path", "D:\\WIN98", "[a]=b;c",
     "[Win98CD]\r\npath=D:\\WIN98\r\n"},
    {"EmptyValue", "[Win98CD]\r\npath=\r\n", "Win98CD", "path", "D:\\WIN98", "", "[Win98CD]\r\npath=D:\\WIN98\r\n"},
    {"SameValueAsStored", "[Win98CD]\r\npath = D:\\WIN98 \r\n", "Win98CD", "path", "D:\\WIN98", "D:\\WIN98",
     "[Win98CD]\r\npath = D:\\WIN98 \r\n", ProfileCase::Departure{"[Win98CD]\r\npath =D:\\WIN98\r\n", kWrittenAgain}},
    {"ValueWithBlanks", "[A]\r\n", "A", "k", "  v  ", std::nullopt, "[A]\r\nk=v  \r\n",
     ProfileCase::Departure{"[A]\r\nk=  v  \r\n", kValueAsGiven}},
    {"ValueWithALineBreak", "[Win98CD]\r\npath=C:\\OLD\r\n", "Win98CD", "path", "D:\\A\r\nB", "C:\\OLD",
     "[Win98CD]\r\npath=D:\\A\r\nB\r\n", ProfileCase::Departure{std::nullopt, kLineBreakRefused}},
    {"LfLines", "[Win98CD]\npath=C:\\OLD\nb=2\n", "Win98CD", "path", "D:\\WIN98", "C:\\OLD",
     "[Win98CD]\r\npath=D:\\WIN98\r\nb=2\r\n",
     ProfileCase::Departure{"[Win98CD]\npath=D:\\WIN98\nb=2\n", kLineEndsKept}},
    {"LfLinesNewSection", "[A]\nx=1\n", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "[A]\r\nx=1\r\n[Win98CD]\r\npath=D:\\WIN98\r\n",
     ProfileCase::Departure{"[A]\nx=1\n[Win98CD]\npath=D:\\WIN98\n", kLineEndsKept}},
    {"LoneCarriageReturnsEndLines", "[Win98CD]\rpath=C:\\OLD\rx=1\r", "Win98CD", "path", "D:\\WIN98", "C:\\OLD",
     "[Win98CD]\r\npath=D:\\WIN98\r\nx=1\r\n",
     ProfileCase::Departure{"[Win98CD]\rpath=D:\\WIN98\rx=1\r", kLineEndsKept}},
    {"CarriageReturnsAloneAreBlankLines", "[Win98CD]\r\r\rpath=C:\\OLD\r", "Win98CD", "path", "D:\\WIN98", "C:\\OLD",
     "[Win98CD]\r\npath=D:\\WIN98\r\n", ProfileCase::Departure{"[Win98CD]\r\r\rpath=D:\\WIN98\r", kLineEndsKept}},
    {"NoFinalLineEnd", "[Win98CD]\r\npath=C:\\OLD", "Win98CD", "path", "D:\\WIN98", "C:\\OLD",
     "[Win98CD]\r\npath=D:\\WIN98\r\n", ProfileCase::Departure{"[Win98CD]\r\npath=D:\\WIN98", kLineEndsKept}},
    {"NoFinalLineEndNewSection", "[A]\r\nx=1", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "[A]\r\nx=1\r\n[Win98CD]\r\npath=D:\\WIN98\r\n"},
    {"NoFinalLineEndAfterTheHeader", "[Win98CD]", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "[Win98CD]\r\npath=D:\\WIN98\r\n",
     ProfileCase::Departure{"[Win98CD]\npath=D:\\WIN98\n", kFirstFileLf}},
    {"NulInALineIsKept", "[A]\r\nx=\0y\r\n"s, "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "[A]\r\nx=\r\n[Win98CD]\r\npath=D:\\WIN98\r\n",
     ProfileCase::Departure{"[A]\r\nx=\0y\r\n[Win98CD]\r\npath=D:\\WIN98\r\n"s, kNothingLost}},
    {"Utf8MarkKept", "\xEF\xBB\xBF[Win98CD]\r\npath=C:\\OLD\r\n", "Win98CD", "path", "D:\\WIN98", "C:\\OLD",
     "\xEF\xBB\xBF[Win98CD]\r\npath=D:\\WIN98\r\n"},
    {"Utf8MarkBeforeANewSection", "\xEF\xBB\xBF[A]\r\n", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "\xEF\xBB\xBF[A]\r\n[Win98CD]\r\npath=D:\\WIN98\r\n"},
    {"Utf8MarkAlone", "\xEF\xBB\xBF", "Win98CD", "path", "D:\\WIN98", std::nullopt,
     "\xEF\xBB\xBF[Win98CD]\r\npath=D:\\WIN98\r\n",
     ProfileCase::Departure{"\xEF\xBB\xBF\n[Win98CD]\npath=D:\\WIN98\n", kMarkAlone}},
    {"Utf16Replaced", Utf16("[Win98CD]\r\npath=C:\\OLD\r\n"), "Win98CD", "path", "D:\\WIN98", "C:\\OLD",
     Utf16("[Win98CD]\r\npath=D:\\WIN98\r\n")},
    {"Utf16NewSection", Utf16("[A]\r\n"), "Win98CD", "path", "D:\\WIN98", std::nullopt,
     Utf16("[A]\r\n[Win98CD]\r\npath=D:\\WIN98\r\n")},
};

// Holds no state of its own: a test takes its row from GetParam(), so writing and reading are
// checked apart from each other for the same row.
class ProfileRules : public testing::TestWithParam<ProfileCase>
{
};

// Compares the whole file and not just the key's line, so a change to any other byte fails the row
// too.
TEST_P(ProfileRules, WriteGivesTheRowsBytes)
{
    const ProfileCase& c = GetParam();
    // A row without a Departure holds for both writers. One with it is held to the Departure only
    // where the service is not the system's own: EmptyFile then expects LF, and otherwise CR LF.
    const bool departs = !kTheSystemsOwnService && c.onLinux;
    // Optional, because a refused write leaves no bytes to compare, as for the value with a line
    // break.
    const std::optional<std::string> expected = departs ? c.onLinux->after : c.after;
    // On a failure the text says which of the two results was expected, with the reason for the
    // difference when the Linux one was.
    EXPECT_EQ(WrittenByTheService(c), expected) << (departs ? c.onLinux->why : "as the system's own service");
}

// No Departure is looked at here: the two writers may leave different bytes, but a read of the
// same file has to give the same value on both platforms.
TEST_P(ProfileRules, ReadGivesTheRowsValue)
{
    // Both sides are optional, so a missing key and an empty value count as different results.
    EXPECT_EQ(ReadByTheService(GetParam()), GetParam().read);
}

// Ends a test's name with the name of its row instead of a number, as in
// Rows/ProfileRules.ReadGivesTheRowsValue/EmptyFile. GoogleTest wants these names unique and made
// of letters, digits and underscores, so a new row's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Rows, ProfileRules, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Lends the rows to tests outside this file, which see the very same table. The vector is filled
// during static initialization, whose order between source files is not fixed, so it must not be
// read from another file's static initializers.
const std::vector<ProfileCase>& ProfileCases()
{
    return kCases;
}
