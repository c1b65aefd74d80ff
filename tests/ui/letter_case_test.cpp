// The default title by the locale's letters: UTF-8, each letter lowered by
// the locale's rule.
#include "application_text.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(LetterCase, TheDefaultTitleByTheLocalesLetters)
{
    struct Case { const char* name; AnsiString exe, title; };
    // The folder and the extension go, the first character stays and the rest is lowered.
    // "ÉTÉ.EXE" gives "Été", so the first character must be stepped over whole, not by one byte.
    const Case cases[] = {
        {"umlauts", "/opt/WIN98CD-ÄÖ", "Win98cd-äö"},
        {"a first letter of two bytes", "/opt/ÉTÉ.EXE", "Été"},
        {"a first character of four bytes", "/opt/\U0001F4BFCD", "\U0001F4BFcd"},
        {"Cyrillic and Greek", "/opt/ДИСКΩ", "Дискω"},
        {"no lower case", "/opt/Xß×", "Xß×"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultTitle(c.exe, SystemLetterCase()), c.title) << c.name;
}

TEST(LetterCase, TheLocalesOwnRule)
{
    // The default locale belongs to the whole process, so it is kept here and put back for other
    // tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The title is made while the Turkish default is in force.
    const AnsiString turkish = DefaultTitle("/opt/DISK", SystemLetterCase());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const AnsiString english = DefaultTitle("/opt/DISK", SystemLetterCase());
    QLocale::setDefault(before);
    EXPECT_EQ(turkish, "Dısk");  // a dotless i
    EXPECT_EQ(english, "Disk");
}

}  // namespace
