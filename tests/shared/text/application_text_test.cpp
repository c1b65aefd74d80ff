// The texts the application object shows, the same on both platforms.
#include "application_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ExceptionDisplay, FullStopOnlyAfterCharactersThatSortAfterIt)
{
    struct Case { AnsiString message, shown; };
    const Case cases[] = {
        {"Unable to write to 98CD.ini", "Unable to write to 98CD.ini."},
        {"I/O error 21", "I/O error 21."},
        {"Done.", "Done."},
        {"Really?", "Really?."},  // '?' sorts after '.'
        {"Wait!", "Wait!"},       // '!' sorts before it
        {"Path -", "Path -"},
        {"Dash /", "Dash /."},
        {"", ""},
        {"caf\xC3\xA9", "caf\xC3\xA9."},  // 8-bit characters sort after it too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ExceptionDisplayText(c.message), c.shown);
    }
}

TEST(ExceptionDisplay, DefaultTitleFromTheExecutableName)
{
    struct Case { AnsiString exe, title; };
    const Case cases[] = {{"/usr/bin/win98cd", "win98cd"},
                          {"/opt/WIN98CD.EXE", "Win98cd"},
                          {"Setup.tar.gz", "Setup.tar"},
                          {"/x/.hidden", ".hidden"},
                          {"C:\\Program Files\\win98cd\\WIN98CD.EXE", "Win98cd"},
                          {"D:\\a.b\\setup", "setup"},
                          {"E:\\mixed/both\\Seps.exe", "Seps"},
                          {"/opt/", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        EXPECT_EQ(DefaultTitle(c.exe, SystemLetterCase()), c.title);
    }
}

// The rule asks the platform where the first character ends and how the
// rest is lowered: here a platform whose characters are two bytes each, and
// whose lower case of a character is "<" ">" around it.
TEST(ExceptionDisplay, DefaultTitleKeepsThePlatformsFirstCharacterAndLowersTheRest)
{
    const LetterCase pairs{
        [](const AnsiString& text) { return text.size() < 2 ? text.size() : size_t(2); },
        [](const AnsiString& text) { return text.empty() ? text : "<" + text + ">"; }};
    EXPECT_EQ(DefaultTitle("C:\\ABCD.EXE", pairs), "AB<CD>");
    EXPECT_EQ(DefaultTitle("/opt/AB", pairs), "AB");
    EXPECT_EQ(DefaultTitle("/opt/A", pairs), "A");
}

}  // namespace
