/*
 * Checks how Drives turns a host's mount table into lettered drives, and how folder paths on them
 * are resolved, listed and refused. Most tests build a Machine, give the tables it makes to a
 * Drives and then edit the Machine's own mounts; the rereadMounts callback hands those edits on,
 * so a disc can be swapped or ejected after construction. The optical drive's files are real ones
 * in a temporary directory. Failures are compared by number through ErrorCodeOf, and a
 * parameterised suite checks the drive type row by row.
 */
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
    // The read comes first: if it throws, SetCurrentFolder is not reached and the current drive
    // stays as it was.
    drives.SubFolders(folder);
    drives.SetCurrentFolder(folder);
}

// A machine: root on vda, two optical drives (sr0 with a disc at the
// given folder, sr1 empty), a USB stick under /media and a share under /mnt.
// The tests change its mount table as the system would.
struct Machine
{
    // Members are initialised in the order they are declared: disc is built from dir, and mounts
    // from disc, so the three must keep this order.
    TempDir dir;
    std::string disc = dir / "cdrom";
    // The disc has to stay third, because Disc() and the ejecting test both reach it by index 2.
    std::vector<Mount> mounts = {{"254:0", "/", "ext4"},
                                 {"0:21", "/proc", "proc"},
                                 {"11:0", disc, "iso9660"},
                                 {"8:1", "/media/user/STICK", "vfat"},
                                 {"0:40", "/mnt/share", "cifs"}};

    // Makes the disc's mount point a real folder, since tests put files below it and read them
    // back through drive D.
    Machine() { mkdir(disc.c_str(), 0755); }
    // Gives a reference into the vector, so a new fsType is there at the next reread. Once the
    // disc is erased, index 2 is the stick.
    Mount& Disc() { return mounts[2]; }

    // Copies the mounts as they are now and adds a callback that returns them as they are when it
    // is called. The callback captures this, so the Machine must outlive each Drives made from its
    // tables; the tests declare the machine first.
    HostTables Tables(const std::string& cwd = "/")
    {
        HostTables tables;
        tables.mounts = mounts;
        // Device numbers tie the tables together: 11:0 is also in the mounts, so sr0 has a disc,
        // while no mount has 11:1, which leaves sr1 empty.
        tables.opticalDevices = {{"sr0", "11:0"}, {"sr1", "11:1"}};
        tables.labels = {{"11:0", "WIN98 SE"}, {"254:0", "rootfs"}};
        tables.rereadMounts = [this] { return mounts; };
        tables.currentDirectory = cwd;
        return tables;
    }
};

// The root comes first, then the optical drives, then the other mounts; /proc gets no letter. A
// label is looked up by device number, as 11:0 gives "WIN98 SE". The stick and the share have none
// there and take the last part of their mount point.
TEST(Drives, LettersFollowTheDocumentedOrder)
{
    Machine machine;
    Drives drives(machine.Tables());
    const auto& list = drives.List();
    // Must be an ASSERT: the loop below runs to the list's size and would read past the five
    // expected rows if the list were longer.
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

// How a file system mounted under /media is pictured, by what the mount
// table tells of it.
struct MountKind
{
    const char* name;
    Mount mount;
    DriveType type;
};

// GoogleTest finds this overload by the argument's type and prints the row's name instead of its
// bytes.
void PrintTo(const MountKind& row, std::ostream* out)
{
    *out << row.name;
}

class DriveKind : public testing::TestWithParam<MountKind> {};

TEST_P(DriveKind, IsWhatTheMountTableTells)
{
    HostTables tables;
    // The root takes C, so the mount under test is the only other drive, at index 1. No optical
    // devices are given, so its type must come from the mount alone.
    tables.mounts = {{"254:0", "/", "ext4"}, GetParam().mount};
    Drives drives(tables);
    ASSERT_EQ(drives.List().size(), 2u);
    EXPECT_EQ(drives.List()[1].type, GetParam().type);
}

// Optical is told by the file system type, or by an image name in the type or the source, whatever
// its case: "Win98.ISO" counts, "drivers.zip" does not. The place matters only after that: ext4
// under /mnt is Fixed, but tmpfs there is Ram. The lambda at the end turns row names into test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Mounts, DriveKind,
    testing::Values(
        MountKind{"LoopIso9660", {"7:0", "/media/u/WIN98", "iso9660", "/dev/loop0"}, DriveType::Optical},
        MountKind{"Udf", {"7:1", "/media/u/DVD", "udf", "/dev/loop1"}, DriveType::Optical},
        // Disc images mounted without root.
        MountKind{"Fuseiso", {"0:42", "/media/u/win98", "fuse.fuseiso", "fuseiso"}, DriveType::Optical},
        MountKind{"Fuseiso9660", {"0:43", "/mnt/win98", "fuse.fuseiso9660", "fuseiso9660"}, DriveType::Optical},
        // fuseiso9660 as it mounts: named after its image file.
        MountKind{"Fuseiso9660Image", {"0:43", "/mnt/win98", "fuse.win98.img", "win98.img"}, DriveType::Optical},
        MountKind{"ImageAsTheSource", {"0:44", "/media/u/cd", "fuse.archivemount", "/home/u/Win98.ISO"},
                  DriveType::Optical},
        // An archive mount tells nothing more of what it reads.
        MountKind{"ArchiveMount", {"0:45", "/media/u/cd", "fuse.archivemount", "archivemount"},
                  DriveType::Removable},
        MountKind{"ArchiveOfFiles", {"0:46", "/media/u/drivers", "fuse.archivemount", "/home/u/drivers.zip"},
                  DriveType::Removable},
        MountKind{"Stick", {"8:1", "/media/u/STICK", "vfat", "/dev/sdb1"}, DriveType::Removable},
        MountKind{"Sshfs", {"0:47", "/mnt/server", "fuse.sshfs", "u@server:/"}, DriveType::Network},
        MountKind{"Tmpfs", {"0:48", "/mnt/scratch", "tmpfs", "tmpfs"}, DriveType::Ram},
        MountKind{"DiskUnderMnt", {"8:2", "/mnt/data", "ext4", "/dev/sdb2"}, DriveType::Fixed}),
    [](const testing::TestParamInfo<MountKind>& info) { return info.param.name; });

// Letters are given at construction, but what is in an optical drive is looked up at each use. D
// therefore keeps working until its mount goes, and then HostPath throws instead of giving the old
// folder.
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

// The file system now in the drive decides whether ";1" counts. On iso9660 it is dropped both for
// matching and from the result; after the change to udf the whole stored name is compared, and the
// mask no longer fits.
TEST(Drives, FilesOfAnIso9660DriveAreNamedWithoutTheirVersion)
{
    // As the kernel shows them with map=off.
    Machine machine;
    mkdir((machine.disc + "/WIN98").c_str(), 0755);
    WriteFile(machine.disc + "/WIN98/PRECOPY2.CAB;1", "cab");
    const Drives drives(machine.Tables());
    EXPECT_EQ(drives.MatchingFiles({'D', {"WIN98"}}, "precopy2.cab"), std::vector<std::string>{"PRECOPY2.CAB"});

    // The same names on a disc of another file system are as they are.
    machine.Disc().fsType = "udf";
    EXPECT_TRUE(drives.MatchingFiles({'D', {"WIN98"}}, "precopy2.cab").empty());
    machine.Disc().fsType = "iso9660";
    EXPECT_EQ(ErrorCodeOf([&] { drives.MatchingFiles({'E', {}}, "*.*"); }), 21) << "as an empty drive";
}

// On msdos the stored "WIN98" is listed as "win98"; on iso9660 it keeps its case. The Drives is
// const, yet its answers change with the disc.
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
    // Asked before any listing, so the answer is right only if CasePreserving looks at the mounts
    // by itself.
    EXPECT_TRUE(drives.CasePreserving('D'));
    EXPECT_EQ(drives.SubFolders({'D', {}}), std::vector<std::string>{"WIN98"});

    // Looking at another drive, or failing to, changes nothing.
    machine.Disc().fsType = "msdos";
    EXPECT_EQ(ErrorCodeOf([&] { drives.HostPath({'E', {}}); }), 21);
    EXPECT_FALSE(drives.CasePreserving('D'));
    EXPECT_TRUE(drives.CasePreserving('C'));
}

// A missing folder gives 3, a file in a folder's place 267, and a letter that no drive has gives
// 21, the same as a drive without a disc.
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

// Both "/" and the disc's folder are prefixes of the start directory; the longer one wins, so the
// start is on D. What is left after the mount point, "/WIN98", becomes that drive's current
// folder.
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

// C to Z is 24 letters for 31 mounts. The root takes C, m0 takes D and m22 takes Z; m23 to m29 get
// none.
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

// The path is cut before the first name that cannot be held. Leaving out just that name would give
// "C:\srv\ok\below", which is another folder.
TEST(Drives, NamesThatCannotStandInAFolderPathEndTheStartFolder)
{
    Machine machine;
    Drives drives(machine.Tables("/srv/ok/bad\nname/below"));
    EXPECT_EQ(drives.CurrentFolder('C').ToString(), "C:\\srv\\ok");
}

// HostPath itself does not refuse the long path, and the loop relies on that to end; the error
// comes from opening the folder.
TEST(Drives, FolderBeyondThePathLimitRaisesNameTooLong)
{
    Machine machine;
    Drives drives(machine.Tables());
    FolderPath deep{'D', {}};
    while (drives.HostPath(deep).size() <= 4096)
        deep.names.push_back(std::string(200, 'n'));
    EXPECT_EQ(ErrorCodeOf([&] { Open(drives, deep); }), 206);
}

// Only the text and the folder "here" are used. Without a letter the path stays on D; without a
// leading slash it also starts in WIN98, so "sub" gives "D:\WIN98\sub". A ".." at the root stays
// at the root.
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
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->ToString(), c.expected);
    }
    EXPECT_FALSE(FolderPath::Parse("1:\\", here));
}

}  // namespace
