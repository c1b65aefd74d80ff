// The rules by which drives keep their letters, on the table alone.
#include "drives/letter_table.h"

#include <gtest/gtest.h>

namespace {

using letter_table::LetterTable;

// Each entry as "letter=drive", with "(gone N)" for a drive that has gone.
std::string Describe(const LetterTable& table)
{
    std::string text;
    for (const auto& entry : table.Entries()) {
        text += text.empty() ? "" : " ";
        text += std::string(1, entry.letter) + "=" + entry.drive;
        if (entry.gone)
            text += "(gone " + std::to_string(entry.gone) + ")";
    }
    return text;
}

TEST(LetterTable, FirstSightTakesTheLowestLetterNoDriveHolds)
{
    LetterTable table;
    EXPECT_TRUE(table.TakeIn({"/dev/sr0", "/media/u/STICK", "/mnt/share"}, 0));
    EXPECT_EQ(Describe(table), "D=/dev/sr0 E=/media/u/STICK F=/mnt/share") << "in the order given";
    EXPECT_FALSE(table.TakeIn({"/dev/sr0", "/media/u/STICK", "/mnt/share"}, 0)) << "nothing new, nothing changed";

    EXPECT_TRUE(table.TakeIn({"/mnt/share", "/media/u/NEW"}, 0));
    EXPECT_EQ(Describe(table), "D=/dev/sr0(gone 1) E=/media/u/STICK(gone 2) F=/mnt/share G=/media/u/NEW")
        << "the letters of drives that have gone stay theirs";
    EXPECT_EQ(table.LetterOf("/media/u/NEW"), 'G');
    EXPECT_EQ(table.LetterOf("/media/u/OTHER"), 0);
    EXPECT_EQ(table.DriveOf('E'), "/media/u/STICK");
    EXPECT_EQ(table.DriveOf('H'), "");
}

TEST(LetterTable, ADriveThatReturnsGetsItsLetterBack)
{
    LetterTable table;
    table.TakeIn({"/media/u/A", "/media/u/B"}, 0);
    table.TakeIn({"/media/u/B"}, 0);
    table.TakeIn({"/media/u/B", "/media/u/C"}, 0);
    EXPECT_TRUE(table.TakeIn({"/media/u/C", "/media/u/A"}, 0));
    EXPECT_EQ(Describe(table), "D=/media/u/A E=/media/u/B(gone 2) F=/media/u/C")
        << "back at D, whatever the order it is seen in; B went after A did";
}

// 23 letters, D to Z, each held by a drive /mnt/<letter>.
LetterTable FullTable()
{
    std::vector<std::string> drives;
    for (char letter = 'D'; letter <= 'Z'; ++letter)
        drives.push_back(std::string("/mnt/") + letter);
    LetterTable table;
    table.TakeIn(drives, 0);
    return table;
}

std::vector<std::string> AllBut(const std::vector<char>& gone)
{
    std::vector<std::string> drives;
    for (char letter = 'D'; letter <= 'Z'; ++letter)
        if (std::find(gone.begin(), gone.end(), letter) == gone.end())
            drives.push_back(std::string("/mnt/") + letter);
    return drives;
}

TEST(LetterTable, AFullTableGivesUpTheDriveGoneLongest)
{
    LetterTable table = FullTable();
    ASSERT_EQ(table.Entries().size(), 23u);
    table.TakeIn(AllBut({'Q'}), 0);
    table.TakeIn(AllBut({'Q', 'F'}), 0);
    table.TakeIn(AllBut({'Q', 'F', 'K'}), 0);

    std::vector<std::string> now = AllBut({'Q', 'F', 'K'});
    now.push_back("/media/u/NEW");
    table.TakeIn(now, 0);
    EXPECT_EQ(table.LetterOf("/media/u/NEW"), 'Q') << "Q went first";
    EXPECT_EQ(table.LetterOf("/mnt/Q"), 0) << "and is forgotten";

    now.push_back("/media/u/NEWER");
    table.TakeIn(now, 'F');
    EXPECT_EQ(table.LetterOf("/media/u/NEWER"), 'K') << "F is shown, so the next gone longest gives way";
    EXPECT_EQ(table.LetterOf("/mnt/F"), 'F');

    now.push_back("/media/u/NEWEST");
    table.TakeIn(now, 'F');
    EXPECT_EQ(table.LetterOf("/media/u/NEWEST"), 0) << "no letter to give: the drive shown keeps its";
    EXPECT_EQ(table.Entries().size(), 23u);
}

TEST(LetterTable, AFullTableOfDrivesThatAreThereGivesNoLetter)
{
    LetterTable table = FullTable();
    std::vector<std::string> now = AllBut({});
    now.push_back("/media/u/LATE");
    EXPECT_FALSE(table.TakeIn(now, 0));
    EXPECT_EQ(table.LetterOf("/media/u/LATE"), 0);

    now.erase(now.begin() + 3);  // G goes
    table.TakeIn(now, 0);
    EXPECT_EQ(table.LetterOf("/media/u/LATE"), 'G') << "the waiting drive takes the letter once one has gone";
}

TEST(LetterTable, TextKeepsEveryNameAsItWas)
{
    LetterTable table;
    const std::vector<std::string> drives = {"/dev/sr0", "/media/u/two words", "/media/u/back\\slash",
                                             "/media/u/line\nbreak", "/media/u/tab\there", "/media/u/caf\xC3\xA9"};
    table.TakeIn(drives, 0);
    table.TakeIn({"/media/u/two words"}, 0);
    const std::string text = table.Text();
    EXPECT_NE(text.find("\nE 0 /media/u/two words\n"), std::string::npos) << text;
    EXPECT_NE(text.find("F 2 /media/u/back\\134slash\n"), std::string::npos) << text;
    EXPECT_NE(text.find("G 3 /media/u/line\\012break\n"), std::string::npos) << text;
    EXPECT_EQ(Describe(LetterTable::Parse(text)), Describe(table));
    EXPECT_EQ(LetterTable::Parse(text).Text(), text);
    EXPECT_EQ(LetterTable().Text(), "") << "an empty table has no text";
}

struct DamagedCase
{
    const char* name;
    const char* line;
};

class DamagedTable : public ::testing::TestWithParam<DamagedCase>
{
};

TEST_P(DamagedTable, ALineThatIsNoEntryIsLeftOut)
{
    const std::string text = std::string("D 0 /dev/sr0\n") + GetParam().line + "\nF 4 /media/u/KEPT\n";
    LetterTable table = LetterTable::Parse(text);
    EXPECT_EQ(Describe(table), "D=/dev/sr0 F=/media/u/KEPT(gone 4)");
    table.TakeIn({"/dev/sr0", "/media/u/NEW"}, 0);
    EXPECT_EQ(table.LetterOf("/media/u/NEW"), 'E') << "what the damage held is free";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedTable,
    ::testing::Values(DamagedCase{"Garbage", "\x01\xFFgarbage"}, DamagedCase{"Empty", ""},
                      DamagedCase{"LetterC", "C 0 /media/u/ROOT"}, DamagedCase{"LowerCase", "e 0 /media/u/LOWER"},
                      DamagedCase{"NotALetter", "[ 0 /media/u/BRACKET"},
                      DamagedCase{"LetterTakenAbove", "D 0 /media/u/SECOND"},
                      DamagedCase{"DriveTakenAbove", "E 0 /dev/sr0"},
                      DamagedCase{"RelativeDrive", "E 0 media/u/RELATIVE"},
                      DamagedCase{"NoOrder", "E /media/u/NOORDER"}, DamagedCase{"NegativeOrder", "E -1 /media/u/NEG"},
                      DamagedCase{"OrderTooLarge", "E 99999999999999999999 /media/u/HUGE"},
                      DamagedCase{"BadEscape", "E 0 /media/u/bad\\9x"},
                      DamagedCase{"EscapeTooLarge", "E 0 /media/u/bad\\777"},
                      DamagedCase{"EscapedNul", "E 0 /media/u/nul\\000byte"},
                      DamagedCase{"CarriageReturnInside", "E 0 /media/u/cr\rlf"}, DamagedCase{"NoDrive", "E 0 "},
                      DamagedCase{"OnlyBlanks", "E 0  \t "}),
    [](const auto& info) { return std::string(info.param.name); });

// Several damaged lines among sound ones, a letter claimed twice among them:
// each costs its own line, and the drives of the sound lines keep theirs.
TEST(LetterTable, DamageCostsTheDamagedLinesAlone)
{
    const LetterTable table = LetterTable::Parse(
        "# The drive letters of win98cd\n"
        "D 0 /dev/sr0\n"
        "E 0 /media/u/STICK\n"
        "E 0 /media/u/PASTED\n"
        "F 3 /media/u/CD\n"
        "G x /media/u/TYPO\n"
        "H 0 /media/u/KEPT\n");
    EXPECT_EQ(Describe(table), "D=/dev/sr0 E=/media/u/STICK F=/media/u/CD(gone 3) H=/media/u/KEPT");
}

struct LeftoverCase
{
    const char* name;
    const char* line;
};

class EditorsLeftover : public ::testing::TestWithParam<LeftoverCase>
{
};

// What an editor leaves at the end of a line is no part of the drive: the
// stick keeps E:, where it would otherwise take a new letter.
TEST_P(EditorsLeftover, GivesNoDriveANewLetter)
{
    LetterTable table = LetterTable::Parse(std::string("D 0 /dev/sr0\n") + GetParam().line + "\nF 0 /media/u/CD\n");
    EXPECT_FALSE(table.TakeIn({"/dev/sr0", "/media/u/STICK", "/media/u/CD"}, 0));
    EXPECT_EQ(Describe(table), "D=/dev/sr0 E=/media/u/STICK F=/media/u/CD");
}

INSTANTIATE_TEST_SUITE_P(Lines, EditorsLeftover,
                         ::testing::Values(LeftoverCase{"Space", "E 0 /media/u/STICK "},
                                           LeftoverCase{"Tab", "E 0 /media/u/STICK\t"},
                                           LeftoverCase{"Blanks", "E 0 /media/u/STICK \t  "},
                                           LeftoverCase{"CarriageReturn", "E 0 /media/u/STICK\r"},
                                           LeftoverCase{"SpaceAndCarriageReturn", "E 0 /media/u/STICK \r"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drive whose name really ends in a blank keeps it: the table writes
// that blank so that it is not taken for an editor's.
TEST(LetterTable, ADriveEndingInABlankKeepsIt)
{
    LetterTable table;
    table.TakeIn({"/media/u/WIN98 ", "/media/u/WIN98", "/media/u/tab\t"}, 0);
    const std::string text = table.Text();
    EXPECT_NE(text.find("\nD 0 /media/u/WIN98\\040\n"), std::string::npos) << text;
    EXPECT_EQ(Describe(LetterTable::Parse(text)), "D=/media/u/WIN98  E=/media/u/WIN98 F=/media/u/tab\t");
}

// The count of when drives went, at its largest: the next drive to go must
// not wrap to 0, which would say it is there, and the order they went in
// stays.
TEST(LetterTable, TheGoneCountDoesNotWrap)
{
    LetterTable table = LetterTable::Parse(
        "D 18446744073709551614 /media/u/A\n"
        "E 18446744073709551615 /media/u/B\n"
        "F 0 /media/u/C\n"
        "G 0 /media/u/D\n");
    EXPECT_TRUE(table.TakeIn({"/media/u/D"}, 0));
    EXPECT_EQ(Describe(table), "D=/media/u/A(gone 1) E=/media/u/B(gone 2) F=/media/u/C(gone 3) G=/media/u/D");
    EXPECT_EQ(Describe(LetterTable::Parse(table.Text())), Describe(table));

    // All 23 letters held: the one gone longest is still the first given up.
    std::vector<std::string> there = {"/media/u/D"};
    for (char letter = 'H'; letter <= 'Z'; ++letter)
        there.push_back(std::string("/mnt/") + letter);
    table.TakeIn(there, 0);
    there.push_back("/media/u/NEW");
    table.TakeIn(there, 0);
    EXPECT_EQ(table.LetterOf("/media/u/NEW"), 'D');
}

TEST(LetterTable, AdoptedEntriesYieldToTheTableOwn)
{
    LetterTable own = LetterTable::Parse("D 0 /dev/sr0\nE 0 /media/u/A\n");
    own.Adopt(LetterTable::Parse("E 0 /media/u/B\nF 0 /media/u/A\nG 1 /media/u/C\n"));
    EXPECT_EQ(Describe(own), "D=/dev/sr0 E=/media/u/A G=/media/u/C(gone 1)")
        << "a letter held or a drive known stays as the table has it";
}

}  // namespace
