#include "drives.h"
#include "mounts/mount_table.h"
#include "temp_dir.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using mount_table::Mount;

// The host's tables as checked in beside this test: a mountinfo with
// escaped mount points and zero to three optional fields, and a /sys/block
// with more than ten optical drives.
const std::string fixtures = SYSTEM_TEST_FIXTURES;

std::vector<std::string> Described(const std::vector<Mount>& mounts)
{
    std::vector<std::string> lines;
    for (const Mount& mount : mounts)
        lines.push_back(mount.device + "|" + mount.mountPoint + "|" + mount.fsType);
    return lines;
}

TEST(MountTable, ReadsTheKernelsTable)
{
    EXPECT_EQ(Described(mount_table::ParseMountInfo(ReadFile(fixtures + "/mountinfo"))),
              (std::vector<std::string>{"254:1|/|ext4",
                                        "0:21|/proc|proc",
                                        "0:22|/sys|sysfs",
                                        "254:1|/mnt/bind|ext4",
                                        "11:0|/media/user/WIN98 SE|iso9660",
                                        "8:17|/media/user/tab\tback\\slash|vfat",
                                        "0:55|/run/media/user/scratch|tmpfs",
                                        "0:56|/mnt/share|cifs",
                                        "7:0|/media/user/hyphen - name|iso9660"}));
}

TEST(MountTable, SourceIsWhatIsMounted)
{
    const std::vector<Mount> mounts = mount_table::ParseMountInfo(
        "89 69 0:42 / /media/u/win98 rw,nosuid - fuse.fuseiso fuseiso rw,user_id=0\n"
        "90 69 0:43 / /media/u/cd ro - fuse.archivemount /home/u/my\\040win98.iso ro\n"
        "91 69 0:44 / /media/u/odd ro - fuse.odd\n");
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[0].source, "fuseiso");
    EXPECT_EQ(mounts[1].source, "/home/u/my win98.iso");
    EXPECT_EQ(mounts[2].source, "") << "a line without one still gives its mount";
}

TEST(MountTable, TellsTheMountsIdsAndAFuseMountsUser)
{
    const std::vector<Mount> mounts = mount_table::ParseMountInfo(
        "89 69 0:42 / /home/u/win98 rw,nosuid - fuse.fuseiso fuseiso rw,user_id=1000,group_id=1000\n"
        "90 69 0:43 / /media/u/x rw - tmpfs tmpfs rw,user_id=7\n");
    ASSERT_EQ(mounts.size(), 2u);
    EXPECT_EQ(mounts[0].id, 89);
    EXPECT_EQ(mounts[0].parent, 69);
    EXPECT_EQ(mounts[0].user, 1000);
    EXPECT_EQ(mounts[1].user, -1) << "only FUSE mounts are mounted for a user";
}

// Which mounts a path from the root leads to, as "id mount-point" lines in
// the order the kernel lists them.
struct ReachCase
{
    const char* name;
    std::vector<std::string> mounts;  // "id parent mount-point"
    std::vector<int> reachable;
};

void PrintTo(const ReachCase& row, std::ostream* out)
{
    *out << row.name;
}

class MountReach : public testing::TestWithParam<ReachCase> {};

TEST_P(MountReach, IsWhatNoLaterMountCovers)
{
    std::string text;
    for (const std::string& line : GetParam().mounts) {
        const size_t space = line.find(' '), second = line.find(' ', space + 1);
        text += line.substr(0, second) + " 0:1 / " + line.substr(second + 1) + " rw - tmpfs t rw\n";
    }
    std::vector<int> reachable;
    for (const Mount& mount : mount_table::Reachable(mount_table::ParseMountInfo(text)))
        reachable.push_back(mount.id);
    EXPECT_EQ(reachable, GetParam().reachable);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, MountReach,
    testing::Values(
        ReachCase{"Beside", {"1 0 /", "2 1 /media/u/a", "3 1 /media/u/b"}, {1, 2, 3}},
        ReachCase{"OnTheParentFolder", {"1 0 /", "2 1 /media/u/STICK", "3 1 /media/u"}, {1, 3}},
        ReachCase{"OnTheSameFolderBeside", {"1 0 /", "2 1 /media/cd", "3 1 /media/cd"}, {1, 3}},
        ReachCase{"OnItsRoot", {"1 0 /", "2 1 /media/cd", "3 2 /media/cd"}, {1, 3}},
        ReachCase{"OnAMountThatIsCovered", {"1 0 /", "2 1 /media", "3 2 /media/u/a", "4 1 /media"}, {1, 4}},
        ReachCase{"InsideALaterMount", {"1 0 /", "2 1 /media", "3 2 /media/u/a"}, {1, 2, 3}},
        ReachCase{"UnderItBeforeIt", {"1 0 /", "2 1 /media/u", "3 1 /media/u/a"}, {1, 2, 3}},
        ReachCase{"SameNameElsewhere", {"1 0 /", "2 1 /media/ab", "3 1 /media/a"}, {1, 2, 3}}),
    [](const testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

struct BadLine
{
    const char* name;
    const char* line;
};

// So that CTest's test names show the row, not its bytes.
void PrintTo(const BadLine& row, std::ostream* out)
{
    *out << row.name;
}

class MountTableBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(MountTableBadLine, IsSkippedAndItsNeighboursKept)
{
    const std::string good = "41 21 11:0 / /media/cd ro shared:2 - iso9660 /dev/sr0 ro";
    const std::string text = good + "\n" + GetParam().line + "\n" + good;
    EXPECT_EQ(Described(mount_table::ParseMountInfo(text)),
              (std::vector<std::string>(2, "11:0|/media/cd|iso9660")));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MountTableBadLine,
    testing::Values(BadLine{"Empty", ""},
                    BadLine{"Truncated", "41 21 11:0 / /media/cd"},
                    BadLine{"NoSeparator", "41 21 11:0 / /media/cd ro shared:2 iso9660 /dev/sr0 ro"},
                    BadLine{"SeparatorBeforeTheOptions", "41 21 11:0 / - iso9660 /dev/sr0 ro"},
                    BadLine{"NothingAfterTheSeparator", "41 21 11:0 / /media/cd ro -"}),
    [](const testing::TestParamInfo<BadLine>& info) { return info.param.name; });

TEST(MountTable, OpticalDrivesInDeviceOrder)
{
    std::vector<std::string> found;
    for (const auto& optical : mount_table::ReadOpticalDevices(fixtures + "/sys-block"))
        found.push_back(optical.name + "|" + optical.device);
    EXPECT_EQ(found, (std::vector<std::string>{"sr0|11:0", "sr1|11:1", "sr2|11:2", "sr10|11:10", "sr11|11:11"}));
    EXPECT_TRUE(mount_table::ReadOpticalDevices(fixtures + "/missing").empty());
}

// Any block device of this machine, for links that must point at one.
std::optional<std::string> SomeBlockDevice()
{
    std::optional<std::string> found;
    if (DIR* dir = opendir("/dev")) {
        while (dirent* entry = readdir(dir)) {
            struct stat status;
            std::string path = std::string("/dev/") + entry->d_name;
            if (!found && stat(path.c_str(), &status) == 0 && S_ISBLK(status.st_mode))
                found = path;
        }
        closedir(dir);
    }
    return found;
}

TEST(MountTable, LabelsAreUnescapedNamesOfLinksToBlockDevices)
{
    std::optional<std::string> device = SomeBlockDevice();
    if (!device)
        GTEST_SKIP() << "no block device to link to";
    struct stat status;
    ASSERT_EQ(stat(device->c_str(), &status), 0);
    const std::string number = std::to_string(major(status.st_rdev)) + ":" + std::to_string(minor(status.st_rdev));

    TempDir byLabel;
    WriteFile(byLabel / "file", "");
    symlink(device->c_str(), (byLabel / "WIN98\\x20SE").c_str());
    symlink((byLabel / "file").c_str(), (byLabel / "NOT\\x20A\\x20DEVICE").c_str());
    symlink("/nonexistent", (byLabel / "DANGLING").c_str());
    EXPECT_EQ(mount_table::ReadLabels(byLabel.path()), (std::map<std::string, std::string>{{number, "WIN98 SE"}}));
}

// The letters that a machine with the fixture tables gets, end to end.
TEST(MountTable, FixtureMachineGetsItsLetters)
{
    HostTables tables;
    tables.mounts = mount_table::ParseMountInfo(ReadFile(fixtures + "/mountinfo"));
    tables.opticalDevices = mount_table::ReadOpticalDevices(fixtures + "/sys-block");
    tables.currentDirectory = "/";
    Drives drives(tables);

    struct Expected { char letter; DriveType type; const char* root; const char* label; };
    const Expected expected[] = {
        {'C', DriveType::Fixed, "/", ""},
        {'D', DriveType::Optical, "", "WIN98 SE"},
        {'E', DriveType::Optical, "", ""},
        {'F', DriveType::Optical, "", ""},
        {'G', DriveType::Optical, "", ""},
        {'H', DriveType::Optical, "", ""},
        {'I', DriveType::Fixed, "/mnt/bind", "bind"},
        {'J', DriveType::Removable, "/media/user/tab\tback\\slash", "tab\tback\\slash"},
        {'K', DriveType::Ram, "/run/media/user/scratch", "scratch"},
        {'L', DriveType::Network, "/mnt/share", "share"},
        {'M', DriveType::Optical, "/media/user/hyphen - name", "hyphen - name"},
    };
    ASSERT_EQ(drives.List().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Drive& drive = drives.List()[i];
        SCOPED_TRACE(std::string(1, expected[i].letter));
        EXPECT_EQ(drive.letter, expected[i].letter);
        EXPECT_EQ(drive.type, expected[i].type);
        EXPECT_EQ(drive.root, expected[i].root);
        EXPECT_EQ(drive.label, expected[i].label);
    }
    EXPECT_EQ(drives.Find('G')->device, "11:10") << "sr10 after sr2";
}

}  // namespace
