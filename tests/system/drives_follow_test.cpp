// The drives following the host's tables while the program runs.
#include "drives.h"
#include "error_code.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

// A host whose tables a test changes between two looks: root on vda, an
// optical drive sr0 with no disc, and a stick under /media.
struct LiveHost
{
    std::vector<mount_table::Mount> mounts = {{"254:0", "/", "ext4"}, {"8:1", "/media/u/STICK", "vfat"}};
    std::vector<mount_table::OpticalDevice> opticalDevices = {{"sr0", "11:0"}};
    std::map<std::string, std::string> labels;

    HostTables Tables()
    {
        HostTables tables;
        tables.mounts = mounts;
        tables.opticalDevices = opticalDevices;
        tables.labels = labels;
        tables.rereadMounts = [this] { return mounts; };
        tables.currentDirectory = "/";
        tables.reread = [this] { return Tables(); };
        return tables;
    }
    void Mount(const std::string& device, const std::string& mountPoint, const std::string& fsType = "ext4")
    {
        mounts.push_back({device, mountPoint, fsType});
    }
    void Unmount(const std::string& mountPoint)
    {
        std::erase_if(mounts, [&](const auto& mount) { return mount.mountPoint == mountPoint; });
    }
};

// Each drive as "letter=what it is": its root, or its device for an optical
// drive; "(gone)" when it is kept after it went.
std::string Describe(const Drives& drives)
{
    std::string text;
    for (const Drive& drive : drives.List()) {
        text += text.empty() ? "" : " ";
        text += std::string(1, drive.letter) + "=" + (drive.device.empty() ? drive.root : drive.device);
        if (!drive.present)
            text += "(gone)";
    }
    return text;
}

TEST(DrivesFollow, ArrivalsTakeTheLowestFreeLetterAndNothingMoves)
{
    LiveHost host;
    Drives drives(host.Tables());
    ASSERT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK");

    host.Mount("8:17", "/media/u/A");
    host.Mount("0:50", "/mnt/B", "nfs");
    host.Mount("0:51", "/srv/elsewhere");  // not a drive
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK F=/media/u/A G=/mnt/B");
    EXPECT_EQ(drives.Find('G')->type, DriveType::Network);

    host.Unmount("/media/u/STICK");
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 F=/media/u/A G=/mnt/B") << "no letter moves into the gap";

    host.Mount("8:33", "/run/media/u/NEW");
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/run/media/u/NEW F=/media/u/A G=/mnt/B")
        << "the gap is the lowest free letter, and the drive takes its place in the list";
    EXPECT_EQ(drives.Find('E')->label, "NEW");
    EXPECT_EQ(drives.HostPath({'E', {"x"}}), "/run/media/u/NEW/x");
}

TEST(DrivesFollow, TheDriveShownKeepsItsLetterUntilAnotherIsShown)
{
    LiveHost host;
    Drives drives(host.Tables());
    drives.SetCurrentFolder({'E', {"sub"}});

    host.Unmount("/media/u/STICK");
    drives.Follow('e');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK(gone)");
    EXPECT_EQ(ErrorCodeOf([&] { drives.SubFolders({'E', {}}); }), 21) << "as an empty drive";

    host.Mount("8:17", "/media/u/A");
    drives.Follow('E');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK(gone) F=/media/u/A") << "E is still in use";

    // Mounted again while kept: the same drive again, with its folder.
    host.Mount("8:1", "/media/u/STICK", "vfat");
    drives.Follow('E');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK F=/media/u/A");
    EXPECT_EQ(drives.HostPath({'E', {}}), "/media/u/STICK");
    EXPECT_EQ(drives.CurrentFolder('E').ToString(), "E:\\sub");

    host.Unmount("/media/u/STICK");
    drives.Follow('E');
    drives.Follow('F');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 F=/media/u/A") << "released once another drive is shown";
}

TEST(DrivesFollow, AFreedLetterStartsItsNextDriveAfresh)
{
    LiveHost host;
    Drives drives(host.Tables());
    drives.SetCurrentFolder({'E', {"sub"}});
    host.Unmount("/media/u/STICK");
    host.Mount("8:17", "/media/u/A");
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/A");
    EXPECT_EQ(drives.CurrentFolder('E').ToString(), "E:\\") << "the stick's folder is not the new drive's";

    host.Mount("8:1", "/media/u/STICK", "vfat");
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/A F=/media/u/STICK") << "mounted again, a new drive";
}

TEST(DrivesFollow, OpticalDrivesAndTheirDiscs)
{
    LiveHost host;
    Drives drives(host.Tables());
    ASSERT_EQ(drives.Find('D')->label, "");

    struct Step { const char* what; std::function<void()> change; const char* label; };
    const Step steps[] = {
        {"disc put in, read by udev", [&] { host.labels["11:0"] = "WIN98 SE"; }, "WIN98 SE"},
        {"and mounted", [&] { host.Mount("11:0", "/media/u/WIN98 SE", "iso9660"); }, "WIN98 SE"},
        {"ejected", [&] { host.Unmount("/media/u/WIN98 SE"), host.labels.clear(); }, ""},
        {"a disc with no label, mounted", [&] { host.Mount("11:0", "/media/u/cdrom", "udf"); }, "cdrom"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        drives.Follow('C');
        EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK") << "a disc is its drive, not a new one";
        EXPECT_EQ(drives.Find('D')->label, step.label);
    }

    host.opticalDevices.push_back({"sr1", "11:1"});
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK F=11:1") << "a drive plugged in later";
    host.opticalDevices.erase(host.opticalDevices.begin());
    host.Unmount("/media/u/cdrom");
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ E=/media/u/STICK F=11:1") << "and one unplugged";
}

TEST(DrivesFollow, ArrivalsBeyondZWaitForAFreeLetter)
{
    LiveHost host;
    for (int i = 0; i < 21; ++i)
        host.Mount("0:" + std::to_string(100 + i), "/mnt/m" + std::to_string(i));
    Drives drives(host.Tables());
    ASSERT_EQ(drives.List().back().letter, 'Z');

    host.Mount("0:99", "/mnt/late");
    drives.Follow('C');
    EXPECT_FALSE(drives.Find('Z')->root == "/mnt/late");
    EXPECT_EQ(drives.List().size(), 24u);

    host.Unmount("/mnt/m3");
    drives.Follow('C');
    EXPECT_EQ(drives.Find('I')->root, "/mnt/late");
}

}  // namespace
