#include "drives.h"
#include "error_code.h"
#include "exceptions.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using mount_table::Mount;

// Opens the folder as the directory list does: reads it, then makes it current.
void Open(Drives& drives, const FolderPath& folder)
{
    drives.SubFolders(folder);
    drives.SetCurrentFolder(folder);
}

// A machine: root on vda, two optical drives (sr0 with a disc at the
// given folder, sr1 empty), a USB stick under /media and a share under /mnt.
// The tests change its mount table as the system would.
struct Machine
{
    TempDir dir;
    std::string disc = dir / "cdrom";
    std::vector<Mount> mounts = {{"254:0", "/", "ext4"},
                                 {"0:21", "/proc", "proc"},
                                 {"11:0", disc, "iso9660"},
                                 {"8:1", "/media/user/STICK", "vfat"},
                                 {"0:40", "/mnt/share", "cifs"}};

    Machine() { mkdir(disc.c_str(), 0755); }
    Mount& Disc() { return mounts[2]; }

    HostTables Tables(const std::string& cwd = "/")
    {
        HostTables tables;
        tables.mounts = mounts;
        tables.opticalDevices = {{"sr0", "11:0"}, {"sr1", "11:1"}};
        tables.labels = {{"11:0", "WIN98 SE"}, {"254:0", "rootfs"}};
        tables.rereadMounts = [this] { return mounts; };
        tables.currentDirectory = cwd;
        return tables;
    }
};

TEST(Drives, LettersFollowTheDocumentedOrder)
{
    Machine machine;
    Drives drives(machine.Tables());
    const auto& list = drives.List();
    ASSERT_EQ(list.size(), 5u);
    struct Expected { char letter; DriveType type; const char* label; };
    const Expected expected[] = {{'C', DriveType::Fixed, "rootfs"},
                                 {'D', DriveType::Optical, "WIN98 SE"},
                                 {'E', DriveType::Optical, ""},
                                 {'F', DriveType::Removable, "STICK"},
                                 {'G', DriveType::Network, "share"}};
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(std::string(1, expected[i].letter));
        EXPECT_EQ(list[i].letter, expected[i].letter);
        EXPECT_EQ(list[i].type, expected[i].type);
        EXPECT_EQ(list[i].label, expected[i].label);
    }
    EXPECT_EQ(drives.HostPath({'F', {"a b"}}), "/media/user/STICK/a b");
}

TEST(Drives, OpticalDriveFollowsItsDisc)
{
    Machine machine;
    Drives drives(machine.Tables());
    EXPECT_EQ(drives.HostPath({'D', {"WIN98"}}), machine.disc + "/WIN98");
    Open(drives, {'D', {}});
    EXPECT_EQ(drives.CurrentDrive(), 'D');

    EXPECT_EQ(ErrorCodeOf([&] { Open(drives, {'E', {}}); }), 21);
    EXPECT_EQ(drives.CurrentDrive(), 'D') << "a failed change keeps the current drive";

    machine.mounts.erase(machine.mounts.begin() + 2);  // the disc is ejected
    EXPECT_THROW(drives.HostPath({'D', {}}), EInOutError);
}

TEST(Drives, CaseRuleIsThatOfTheDiscInTheDriveNow)
{
    Machine machine;
    machine.Disc().fsType = "msdos";
    mkdir((machine.disc + "/WIN98").c_str(), 0755);
    const Drives drives(machine.Tables());
    EXPECT_FALSE(drives.CasePreserving('D'));
    EXPECT_EQ(drives.SubFolders({'D', {}}), std::vector<std::string>{"win98"});

    // Another disc goes in; nothing has looked at the drive since.
    machine.Disc().fsType = "iso9660";
    EXPECT_TRUE(drives.CasePreserving('D'));
    EXPECT_EQ(drives.SubFolders({'D', {}}), std::vector<std::string>{"WIN98"});

    // Looking at another drive, or failing to, changes nothing.
    machine.Disc().fsType = "msdos";
    EXPECT_EQ(ErrorCodeOf([&] { drives.HostPath({'E', {}}); }), 21);
    EXPECT_FALSE(drives.CasePreserving('D'));
    EXPECT_TRUE(drives.CasePreserving('C'));
}

TEST(Drives, FailedChangesCarryErrorNumbers)
{
    Machine machine;
    Drives drives(machine.Tables());
    WriteFile(machine.disc + "/file", "");
    struct Case { FolderPath folder; int error; };
    const Case cases[] = {{{'D', {"missing"}}, 3}, {{'D', {"file"}}, 267}, {{'Q', {}}, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.ToString());
        EXPECT_EQ(ErrorCodeOf([&] { Open(drives, c.folder); }), c.error);
    }
}

TEST(Drives, StartsOnTheDriveWithTheLongestPrefix)
{
    Machine machine;
    mkdir((machine.disc + "/WIN98").c_str(), 0755);
    Drives drives(machine.Tables(machine.disc + "/WIN98"));
    EXPECT_EQ(drives.CurrentDrive(), 'D');
    EXPECT_EQ(drives.CurrentFolder('D').ToString(), "D:\\WIN98");
    EXPECT_EQ(drives.CurrentFolder('c').ToString(), "C:\\") << "other drives start at their roots";

    Drives onRoot(machine.Tables("/usr/share"));
    EXPECT_EQ(onRoot.CurrentFolder('C').ToString(), "C:\\usr\\share");
}

TEST(Drives, LettersStopAtZ)
{
    HostTables tables;
    tables.mounts = {{"254:0", "/", "ext4"}};
    for (int i = 0; i < 30; ++i)
        tables.mounts.push_back({"0:" + std::to_string(100 + i), "/mnt/m" + std::to_string(i), "ext4"});
    tables.currentDirectory = "/";
    Drives drives(tables);
    ASSERT_EQ(drives.List().size(), 24u);
    EXPECT_EQ(drives.List().back().letter, 'Z');
    EXPECT_EQ(drives.List().back().root, "/mnt/m22");
}

TEST(Drives, NamesThatCannotStandInAFolderPathEndTheStartFolder)
{
    Machine machine;
    Drives drives(machine.Tables("/srv/ok/bad\nname/below"));
    EXPECT_EQ(drives.CurrentFolder('C').ToString(), "C:\\srv\\ok");
}

TEST(Drives, FolderBeyondThePathLimitRaisesNameTooLong)
{
    Machine machine;
    Drives drives(machine.Tables());
    FolderPath deep{'D', {}};
    while (drives.HostPath(deep).size() <= 4096)
        deep.names.push_back(std::string(200, 'n'));
    EXPECT_EQ(ErrorCodeOf([&] { Open(drives, deep); }), 206);
}

TEST(FolderPathParse, ResolvesLexically)
{
    const FolderPath here{'D', {"WIN98"}};
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {{"d:\\", "D:\\"},          {"D:\\WIN98\\..", "D:\\"},
                          {"D:\\..\\..", "D:\\"},     {"C:\\a\\.\\b\\", "C:\\a\\b"},
                          {"sub", "D:\\WIN98\\sub"}, {"..", "D:\\"},
                          {"\\x", "D:\\x"},          {"e:/a/b", "E:\\a\\b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<FolderPath> parsed = FolderPath::Parse(c.text, here);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->ToString(), c.expected);
    }
    EXPECT_FALSE(FolderPath::Parse("1:\\", here));
}

}  // namespace
