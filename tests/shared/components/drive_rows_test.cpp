// The drive box's rules on a described machine, the same on both platforms.
#include "described_machine.h"
#include "drive_rows.h"

#include <gtest/gtest.h>

namespace {

const LabelText kUtf8{LabelText::Bytes::Utf8};

// C: (the current folder's), D: a CD drive with a disc, F: a stick.
struct Drives
{
    Drives()
    {
        machine.AddDrive('D', DriveType::Optical, "WIN98 SE");
        machine.AddDrive('F', DriveType::Removable, "STICK");
    }

    DescribedMachine machine;
};

// Each row's text, "(unread)" after a row not read yet.
std::string Describe(const DriveRows& box)
{
    std::string text;
    for (const DriveRows::Row& row : box.Rows())
        text += (text.empty() ? "" : " | ") + row.text + (row.read ? "" : "(unread)");
    return text;
}

TEST(DriveRows, ShowsTheDrivesAskingOnlyTheOneShownOfItsLabel)
{
    Drives drives;
    drives.machine.StartIn("D:\\");
    DriveRows box(drives.machine, kUtf8);
    EXPECT_EQ(box.Drive(), 'D') << "the current folder's";
    EXPECT_TRUE(box.Rows().empty());

    box.Show();
    EXPECT_EQ(Describe(box), "c:(unread) | d: [WIN98 SE] | f:(unread)");
    EXPECT_EQ(box.Rows()[1].type, DriveType::Optical);
    EXPECT_EQ(drives.machine.DriveAsked('C') + drives.machine.DriveAsked('F'), 0);

    EXPECT_TRUE(box.Read(2));
    EXPECT_FALSE(box.Read(2));
    EXPECT_EQ(Describe(box), "c:(unread) | d: [WIN98 SE] | f: [STICK]");
    EXPECT_TRUE(box.ReadEveryRow());
    EXPECT_FALSE(box.ReadEveryRow());
    EXPECT_EQ(Describe(box), "c: | d: [WIN98 SE] | f: [STICK]");
    for (char letter : {'C', 'D', 'F'})
        EXPECT_EQ(drives.machine.DriveAsked(letter), 1) << letter;
}

TEST(DriveRows, ADriveIsShownOnlyIfItHasARowAndIsNotShown)
{
    Drives drives;
    DriveRows box(drives.machine, kUtf8);
    box.Show();
    EXPECT_FALSE(box.SetDrive('c'));
    EXPECT_FALSE(box.SetDrive('E')) << "no drive";
    EXPECT_TRUE(drives.machine.Followed().empty());

    EXPECT_TRUE(box.SetDrive('f'));
    EXPECT_EQ(box.Drive(), 'F');
    EXPECT_EQ(drives.machine.Followed(), std::vector<char>{'F'}) << "the drives followed, keeping F";
    EXPECT_EQ(Describe(box), "c:(unread) | d:(unread) | f: [STICK]");
}

TEST(DriveRows, FollowingTakesInDrivesThatComeAndGoAndTheirLabels)
{
    Drives drives;
    DriveRows box(drives.machine, kUtf8);
    box.Show();
    box.ReadEveryRow();
    drives.machine.AddDrive('D', DriveType::Optical, "OTHER CD");
    drives.machine.AddDrive('E', DriveType::Network, "share");
    drives.machine.RemoveDrive('F');
    box.Follow();
    box.ReadEveryRow();
    EXPECT_EQ(Describe(box), "c: | d: [OTHER CD] | e: [share]");
    EXPECT_EQ(drives.machine.Followed(), std::vector<char>{'C'});
}

TEST(DriveRows, ALookAtTheLettersShowsTheDrivesAgainOnlyWhenTheyChanged)
{
    Drives drives;
    DriveRows box(drives.machine, kUtf8);
    box.Show();
    box.ReadEveryRow();
    EXPECT_FALSE(box.ShowIfLettersChanged());
    EXPECT_EQ(Describe(box), "c: | d: [WIN98 SE] | f: [STICK]") << "nothing read again";

    drives.machine.AddDrive('E', DriveType::Network, "share");
    EXPECT_TRUE(box.ShowIfLettersChanged());
    EXPECT_EQ(Describe(box), "c: | d:(unread) | e:(unread) | f:(unread)");
    EXPECT_TRUE(drives.machine.Followed().empty()) << "only the letters are looked at";

    ASSERT_TRUE(box.SetDrive('F'));
    drives.machine.RemoveDrive('F');
    EXPECT_TRUE(box.ShowIfLettersChanged());
    EXPECT_EQ(Describe(box), "c:(unread) | d:(unread) | e:(unread) | f: [STICK]") << "the drive shown stays";
    EXPECT_FALSE(box.ShowIfLettersChanged()) << "the letters are those of the last look";
}

TEST(DriveRows, TheDriveShownStaysOnceGoneUntilAnotherIsShown)
{
    Drives drives;
    DriveRows box(drives.machine, kUtf8);
    box.Show();
    ASSERT_TRUE(box.SetDrive('F'));

    drives.machine.RemoveDrive('F');
    box.Follow();
    EXPECT_EQ(Describe(box), "c:(unread) | d:(unread) | f: [STICK]") << "as it was last read";
    EXPECT_EQ(drives.machine.DriveAsked('F'), 1) << "a drive that has gone has nothing more to tell";
    box.ReadEveryRow();
    EXPECT_EQ(drives.machine.DriveAsked('F'), 1) << "nor when every row is read";
    box.Follow();
    EXPECT_EQ(box.Rows().back().text, "f: [STICK]") << "kept at every look";

    EXPECT_FALSE(box.SetDrive('F')) << "still the one shown";
    EXPECT_TRUE(box.SetDrive('D'));
    EXPECT_EQ(Describe(box), "c:(unread) | d: [WIN98 SE]");
}

TEST(DriveRows, TheDriveShownIsNotKeptOnceItsLetterIsAnothersDrives)
{
    Drives drives;
    DriveRows box(drives.machine, kUtf8);
    box.Show();
    ASSERT_TRUE(box.SetDrive('F'));
    drives.machine.RemoveDrive('F', true);
    box.Follow();
    EXPECT_EQ(Describe(box), "c:(unread) | d:(unread)");
    EXPECT_EQ(box.Drive(), 'F') << "still the drive shown, with no row";
}

TEST(DriveRows, AStartOnADriveThatIsNotListedShowsItsLetter)
{
    DescribedMachine machine;
    machine.AddDrive('N', DriveType::Network, "share");
    machine.StartIn("N:\\");
    machine.RemoveDrive('N');
    DriveRows box(machine, kUtf8);
    box.Show();
    EXPECT_EQ(Describe(box), "c:(unread) | n:");
    EXPECT_EQ(machine.DriveAsked('N'), 0);
}

}  // namespace
