// Disc images: their volume names, where their files are, and the drives
// they make.
#include "described_images.h"
#include "discs/image_file.h"
#include "discs/image_labels.h"
#include "discs/iso9660.h"
#include "discs/iso9660_file.h"
#include "drives.h"
#include "temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using mount_table::Mount;

// Ends the set of descriptors; whatever follows it is not looked at.
const std::string kTerminator = VolumeDescriptor(255);

struct DescriptorsCase
{
    const char* name;
    std::string descriptors;
    std::optional<std::string> volume;
};

// GoogleTest finds this by its name and prints the row with it when a test fails, instead of
// dumping the bytes of the struct.
void PrintTo(const DescriptorsCase& row, std::ostream* out)
{
    *out << row.name;
}

class VolumeIdentifier : public testing::TestWithParam<DescriptorsCase> {};

TEST_P(VolumeIdentifier, IsThePrimaryDescriptorsWithoutItsPadding)
{
    EXPECT_EQ(iso9660::VolumeIdentifier(GetParam().descriptors), GetParam().volume);
}

// "FullLength" has no padding to strip, and no terminator after it. "TerminatorFirst" holds a
// valid primary descriptor, but behind the end mark. "CutShort" keeps 100 bytes, which include the
// whole identifier at 40 to 71, and still gives nothing because the descriptor is incomplete.
INSTANTIATE_TEST_SUITE_P(
    Images, VolumeIdentifier,
    testing::Values(
        DescriptorsCase{"Primary", VolumeDescriptor(1, "W98 SE") + kTerminator, "W98 SE"},
        DescriptorsCase{"AfterABootRecord", VolumeDescriptor(0) + VolumeDescriptor(1, "WIN98") + kTerminator, "WIN98"},
        DescriptorsCase{"FullLength", VolumeDescriptor(1, std::string(32, 'A')), std::string(32, 'A')},
        DescriptorsCase{"Blank", VolumeDescriptor(1, "") + kTerminator, std::nullopt},
        DescriptorsCase{"TerminatorFirst", kTerminator + VolumeDescriptor(1, "WIN98"), std::nullopt},
        DescriptorsCase{"NotIso9660", std::string(2 * iso9660::kDescriptorSize, 'x'), std::nullopt},
        DescriptorsCase{"CutShort", VolumeDescriptor(1, "WIN98").substr(0, 100), std::nullopt},
        DescriptorsCase{"Nothing", "", std::nullopt}),
    [](const testing::TestParamInfo<DescriptorsCase>& info) { return info.param.name; });

TEST(Iso9660, ReadsAnImageFileOnly)
{
    TempDir dir;
    WriteImage(dir / "win98.iso", "W98 SE");
    EXPECT_EQ(iso9660::ReadVolumeIdentifier(dir / "win98.iso"), "W98 SE");
    EXPECT_EQ(iso9660::ReadVolumeIdentifier(dir / "missing.iso"), std::nullopt);
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test here.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(iso9660::ReadVolumeIdentifier(dir / "fifo"), std::nullopt) << "a FIFO is not waited on";
}

using Host = DescribedImages;

TEST(ImageFile, OfAFuseMountIsTheFileItsProgramHoldsOpen)
{
    Host host;
    WriteImage(host.dir / "win98.iso", "W98 SE");
    WriteFile(host.dir / "notes.txt", "");
    // Started in the home folder with relative names, as a user types them.
    host.Process("100", {"fuseiso", "-n", "../win98.iso", "win98"}, {host.dir / "win98.iso", "/dev/fuse"});
    // This process names the mount point's folder too, but holds no /dev/fuse, so it must not
    // count as a second candidate beside process 100.
    host.Process("101", {"vim", "win98"}, {host.dir / "notes.txt"});
    // The answer is the link under the process's fd folder, not the image's path: win98.iso is the
    // first file of process 100, hence descriptor 3.
    EXPECT_EQ(image_file::Of(host.Fuse("/home/u/win98", host.user), host.places), host.Fd("100", 3));
    EXPECT_EQ(image_file::Of(host.Fuse("/home/u/other", host.user), host.places), std::nullopt);
    EXPECT_EQ(image_file::Of(host.Fuse("/home/u/win98", host.user + 1), host.places), std::nullopt)
        << "another user's processes are not looked at";
    // With -1 for the user nothing is found, though the process and the mount point fit.
    EXPECT_EQ(image_file::Of(host.Fuse("/home/u/win98", -1), host.places), std::nullopt);
}

TEST(ImageFile, OfAFuseMountIsTheFileAnArgumentNames)
{
    Host host;
    WriteImage(host.dir / "win98.iso", "W98 SE");
    WriteFile(host.dir / "cache", "");
    // Two ordinary files are open, cache at descriptor 3 and the image at 5, and the image is
    // chosen because an argument names it. The slash at the end of the mount point argument must
    // not prevent the match.
    host.Process("7", {"archivemount", "-o", "ro", host.dir / "win98.iso", "/media/u/cd/"},
                 {host.dir / "cache", "/dev/fuse", host.dir / "win98.iso"});
    EXPECT_EQ(image_file::Of(host.Fuse("/media/u/cd", host.user), host.places), host.Fd("7", 5));
}

TEST(ImageFile, OfAFuseMountIsNotGuessed)
{
    Host host;
    WriteFile(host.dir / "a", "");
    WriteFile(host.dir / "b", "");
    // Two programs that could serve it.
    host.Process("10", {"fuseiso", "a", "win98"}, {host.dir / "a", "/dev/fuse"});
    // Both processes fit the mount equally well, so the answer is none rather than the first one
    // found.
    host.Process("11", {"fuseiso", "b", "win98"}, {host.dir / "b", "/dev/fuse"});
    EXPECT_EQ(image_file::Of(host.Fuse("/home/u/win98", host.user), host.places), std::nullopt);
    // One that holds no FUSE device, and one with two files and names neither.
    host.Process("12", {"tool", "/home/u/cd"}, {host.dir / "a"});
    // Nothing in the arguments tells a from b here, unlike the archivemount case, where the image
    // is named.
    host.Process("13", {"fuseiso", "/home/u/dvd"}, {host.dir / "a", host.dir / "b", "/dev/fuse"});
    EXPECT_EQ(image_file::Of(host.Fuse("/home/u/cd", host.user), host.places), std::nullopt);
    EXPECT_EQ(image_file::Of(host.Fuse("/home/u/dvd", host.user), host.places), std::nullopt);
}

TEST(ImageFile, OfALoopDeviceIsItsBackingFile)
{
    Host host;
    // The folders are named by device number, as in /sys/dev/block, and a loop device is known by
    // the loop/backing_file below its folder.
    mkdir((host.places.sysDevBlock + "/7:0").c_str(), 0755);
    mkdir((host.places.sysDevBlock + "/7:0/loop").c_str(), 0755);
    // The line break at the end belongs to the file's format and must not end up in the path.
    WriteFile(host.places.sysDevBlock + "/7:0/loop/backing_file", "/home/u/win98.iso\n");
    mkdir((host.places.sysDevBlock + "/7:1").c_str(), 0755);
    mkdir((host.places.sysDevBlock + "/7:1/loop").c_str(), 0755);
    WriteFile(host.places.sysDevBlock + "/7:1/loop/backing_file", "/home/u/old.iso (deleted)\n");
    const auto loop = [](const std::string& device) { return Mount{device, "/media/u/W98", "iso9660", "/dev/loop0"}; };
    EXPECT_EQ(image_file::Of(loop("7:0"), host.places), "/home/u/win98.iso");
    EXPECT_EQ(image_file::Of(loop("7:1"), host.places), std::nullopt) << "the file was removed";
    // No folder was made for 11:0, so there is no backing file to read.
    EXPECT_EQ(image_file::Of(loop("11:0"), host.places), std::nullopt) << "not a loop device";
}

// A host with a user's image mounted through FUSE at win98 in the home folder.
struct ImageHost : DescribedImages
{
    ImageHost() { ServeImage("/home/u/win98"); }
};

TEST(ImageLabels, WhenAskedAreReadBeforeTheyAreGivenAndOnlyOnce)
{
    ImageHost host;
    ImageLabels labels(ImageLabels::Reading::WhenAsked, host.places);
    // Reading happens within the call to Of, so there is never news to wait for and no descriptor
    // to poll.
    EXPECT_EQ(labels.Descriptor(), -1);
    EXPECT_EQ(labels.Of(host.Fuse("/home/u/win98", host.user)), "W98 SE");
    // The new name in the same file makes a second reading visible: as long as "W98 SE" comes
    // back, the answer is the remembered one.
    WriteImage(host.dir / "win98.iso", "OTHER");
    EXPECT_EQ(labels.Of(host.Fuse("/home/u/win98", host.user)), "W98 SE") << "the same mount is not read again";
    Mount again = host.Fuse("/home/u/win98", host.user);
    // Only the device number differs from the first mount, which is enough to make it another
    // mount.
    again.device = "0:46";
    EXPECT_EQ(labels.Of(again), "OTHER") << "mounted again, it is read again";
}

TEST(ImageLabels, InTheBackgroundAreToldWhenKnown)
{
    ImageHost host;
    ImageLabels labels(ImageLabels::Reading::InBackground, host.places);
    const Mount mount = host.Fuse("/home/u/win98", host.user);
    ASSERT_GE(labels.Descriptor(), 0);
    // This first question also starts the reading, so it has to come before the poll.
    EXPECT_EQ(labels.Of(mount), std::nullopt) << "nothing is read while the caller waits";
    pollfd news{labels.Descriptor(), POLLIN, 0};
    // Ten seconds is only the limit for a slow machine; poll returns as soon as the news is there.
    ASSERT_EQ(poll(&news, 1, 10000), 1) << "no news that the name is known";
    // Taking the news empties the descriptor. Without it the next poll would report the same news
    // again.
    labels.TakeNews();
    EXPECT_EQ(poll(&news, 1, 0), 0) << "the news was taken";
    EXPECT_EQ(labels.Of(mount), "W98 SE");
}

TEST(Drives, AUsersFuseImageIsACdDriveWhereverItIsMounted)
{
    ImageHost host;
    HostTables tables;
    tables.user = host.user;
    // Reading when asked puts the image's name in the very first list; in the background, D could
    // still be without it.
    tables.imageLabels = std::make_shared<ImageLabels>(ImageLabels::Reading::WhenAsked, host.places);
    // Letters follow the order of the mounts, and those left out use none up: the root is C and
    // the user's image D, then the other user's mount and the sshfs one are passed over, so
    // w98.iso gets E and the stick F. No process is described for w98.iso, so its label cannot
    // come from an image.
    tables.mounts = {{"254:0", "/", "ext4"},
                     host.Fuse("/home/u/win98", host.user),
                     host.Fuse("/home/v/win98", host.user + 1),                   // another user's
                     {"0:47", "/home/u/server", "fuse.sshfs", "u@server:/", host.user},  // no image
                     {"0:48", "/home/u/w98.iso", "fuse.w98.iso", "w98.iso", host.user},  // fuseiso9660
                     {"8:1", "/media/u/STICK", "vfat", "/dev/sdb1"}};
    Drives drives(tables);
    std::vector<std::string> shown;
    for (const Drive& drive : drives.List())
        shown.push_back(std::string(1, drive.letter) + " " + drive.root + " " + drive.label +
                        (drive.type == DriveType::Optical ? " (CD)" : ""));
    EXPECT_EQ(shown, (std::vector<std::string>{"C / ", "D /home/u/win98 W98 SE (CD)",
                                               "E /home/u/w98.iso w98.iso (CD)", "F /media/u/STICK STICK"}));
}

}  // namespace
