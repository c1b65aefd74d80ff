/*
 * Checks the parser that turns mountinfo text into Mount records, and the filter that keeps only
 * the mounts a path can still lead to. Reachable works on the parser's output, so its cases are
 * written as short rows, expanded into mountinfo lines and sent through both. Malformed lines are
 * tested between two good ones, to show that a bad line costs nothing but itself.
 */
#include "mounts/mount_table.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using mount_table::Mount;

// The host's mount table as checked in beside this test (fixtures/): a
// mountinfo with escaped mount points and zero to three optional fields.
const std::string fixtures = SYSTEM_TEST_FIXTURES;

// Joins three fields of each mount into one string, so that a failed comparison prints a readable
// table. Ids, source and user are not in it and have tests of their own.
std::vector<std::string> Described(const std::vector<Mount>& mounts)
{
    std::vector<std::string> lines;
    for (const Mount& mount : mounts)
        lines.push_back(mount.device + "|" + mount.mountPoint + "|" + mount.fsType);
    return lines;
}

// Mount points come out with their escapes decoded. A line has to be split before that: once
// decoded, "hyphen - name" holds the same " - " that separates the two halves of a line.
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

// The source is the second field after the separator and is decoded as well: "my\040win98.iso"
// gives "my win98.iso".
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

// The user is read from user_id in the options after the source. The tmpfs row has user_id=7 and
// still gives -1, so the type must be checked too.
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
        // Splits after the second number to put in the fields that the short row leaves out: "2 1
        // /media/u/a" becomes "2 1 0:1 / /media/u/a rw - tmpfs t rw".
        const size_t space = line.find(' '), second = line.find(' ', space + 1);
        text += line.substr(0, second) + " 0:1 / " + line.substr(second + 1) + " rw - tmpfs t rw\n";
    }
    std::vector<int> reachable;
    for (const Mount& mount : mount_table::Reachable(mount_table::ParseMountInfo(text)))
        reachable.push_back(mount.id);
    EXPECT_EQ(reachable, GetParam().reachable);
}

// A later mount hides an earlier one when it lies on the same folder, on a folder above it or on
// its root. What was mounted inside a hidden mount goes with it: in OnAMountThatIsCovered, 4 hides
// 2, and 3 is lost with its parent. Paths are compared by whole names, so "/media/a" does not hide
// "/media/ab".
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
    // The text has no newline at its end, so the last good line must be read without one.
    const std::string text = good + "\n" + GetParam().line + "\n" + good;
    EXPECT_EQ(Described(mount_table::ParseMountInfo(text)),
              (std::vector<std::string>(2, "11:0|/media/cd|iso9660")));
}

// A line needs its mount point, the separator and a type after it. A missing source alone does not
// make a line bad, as the test of sources shows.
INSTANTIATE_TEST_SUITE_P(
    Lines, MountTableBadLine,
    testing::Values(BadLine{"Empty", ""},
                    BadLine{"Truncated", "41 21 11:0 / /media/cd"},
                    BadLine{"NoSeparator", "41 21 11:0 / /media/cd ro shared:2 iso9660 /dev/sr0 ro"},
                    BadLine{"SeparatorBeforeTheOptions", "41 21 11:0 / - iso9660 /dev/sr0 ro"},
                    BadLine{"NothingAfterTheSeparator", "41 21 11:0 / /media/cd ro -"}),
    [](const testing::TestParamInfo<BadLine>& info) { return info.param.name; });

}  // namespace
