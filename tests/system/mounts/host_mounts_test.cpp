// The host's tables read from their files: the checked-in ones beside this
// test (fixtures/), and links that the test makes.
#include "drives.h"
#include "mounts/host_mounts.h"
#include "temp_dir.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The host's tables as checked in beside this test: a mountinfo with
// escaped mount points and zero to three optional fields, and a /sys/block
// with more than ten optical drives.
const std::string fixtures = SYSTEM_TEST_FIXTURES;

TEST(MountTable, OpticalDrivesInDeviceOrder)
{
    std::vector<std::string> found;
    for (const auto& optical : host_mounts::ReadOpticalDevices(fixtures + "/sys-block"))
        found.push_back(optical.name + "|" + optical.device);
    EXPECT_EQ(found, (std::vector<std::string>{"sr0|11:0", "sr1|11:1", "sr2|11:2", "sr10|11:10", "sr11|11:11"}));
    EXPECT_TRUE(host_mounts::ReadOpticalDevices(fixtures + "/missing").empty());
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
    EXPECT_EQ(host_mounts::ReadLabels(byLabel.path()), (std::map<std::string, std::string>{{number, "WIN98 SE"}}));
}

// The letters that a machine with the fixture tables gets, end to end.
TEST(MountTable, FixtureMachineGetsItsLetters)
{
    HostTables tables;
    tables.mounts = mount_table::ParseMountInfo(ReadFile(fixtures + "/mountinfo"));
    tables.opticalDevices = host_mounts::ReadOpticalDevices(fixtures + "/sys-block");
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
