// The default title by the system's letters for the ANSI code page: every
// letter of the code page lowered, a character of two bytes kept whole.
// Run with the code page 1252 (Western) and 932 (Japanese, two bytes).
#include "application_text.h"
#include "win32.h"

#include <gtest/gtest.h>

namespace {

TEST(LetterCase, TheDefaultTitleByTheCodePagesLetters)
{
    struct Case { UINT codePage; const char* name; AnsiString exe, title; };
    const Case cases[] = {
        {1252, "umlauts", "C:\\WIN98CD-\xC4\xD6.EXE", "Win98cd-\xE4\xF6"},
        {1252, "a first letter beyond ASCII", "C:\\\xC4" "BC.EXE", "\xC4" "bc"},
        {1252, "letters of the code page's own", "C:\\X\x8A\xDE\xC9.EXE", "X\x9A\xFE\xE9"},
        {1252, "no lower case", "C:\\X\xDF\xD7.EXE", "X\xDF\xD7"},
        // Shift JIS: 0x82 0x60 is a full-width A, 0x83 0x41 a katakana whose
        // second byte is an ASCII A.
        {932, "a first character of two bytes", "C:\\\x82\x60" "BC.EXE", "\x82\x60" "bc"},
        {932, "a second byte that is no letter", "C:\\X\x83\x41" "B.EXE", "X\x83\x41" "b"},
        {932, "a full-width letter", "C:\\XY\x82\x60.EXE", "Xy\x82\x81"},
    };
    int rows = 0;
    for (const Case& c : cases) {
        if (c.codePage != GetACP())
            continue;
        ++rows;
        EXPECT_EQ(DefaultTitle(c.exe, SystemLetterCase()), c.title) << c.name;
    }
    EXPECT_GT(rows, 0) << "no rows for the code page " << GetACP();
}

}  // namespace
