// The drives following the host's tables while the program runs.
#include "drive_rows.h"
#include "drives.h"
#include "error_code.h"
#include "host_machine.h"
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

    // The tables are a snapshot, but both callbacks hold a pointer to this host, so a change made
    // here reaches a Drives at its next reread. The host must therefore outlive the Drives and
    // must not be copied or moved meanwhile.
    HostTables Tables()
    {
        HostTables tables;
        tables.mounts = mounts;
        tables.opticalDevices = opticalDevices;
        tables.labels = labels;
        // This one rereads the mounts alone; reread below builds the whole set again, optical
        // devices and labels included.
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
        // Removes whatever is mounted at that folder; a folder with no mount is left without
        // complaint.
        std::erase_if(mounts, [&](const auto& mount) { return mount.mountPoint == mountPoint; });
    }
};

std::string Described(const Drive& drive)
{
    return std::string(1, drive.letter) + "=" + (drive.device.empty() ? drive.root : drive.device);
}

// Each drive as "letter=what it is": its root, or its device for an optical
// drive.
std::string Describe(const Drives& drives)
{
    std::string text;
    for (const Drive& drive : drives.List())
        text += (text.empty() ? "" : " ") + Described(drive);
    return text;
}

// The drive box's rows over the drives, each as Describe gives it; a drive
// kept after it went as "letter=its row(gone)".
std::string Describe(const Drives& drives, const DriveRows& box)
{
    std::string text;
    for (const DriveRows::Row& row : box.Rows()) {
        const Drive* drive = drives.Find(row.letter);
        text += (text.empty() ? "" : " ") + (drive ? Described(*drive) : std::string(1, row.letter) + "=" + row.text + "(gone)");
    }
    return text;
}

TEST(DrivesFollow, EachDriveKeepsItsLetterAndArrivalsTakeALetterNoDriveHolds)
{
    LiveHost host;
    Drives drives(host.Tables());
    // Root comes first at C, then the optical drive even without a disc, then the mounted stick.
    ASSERT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK");

    host.Mount("8:17", "/media/u/A");
    host.Mount("0:50", "/mnt/B", "nfs");
    host.Mount("0:51", "/srv/elsewhere");  // not a drive
    // The argument is the letter of the drive being shown. The two arrivals get F and G in table
    // order; /srv/elsewhere gets no letter and leaves no gap.
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK F=/media/u/A G=/mnt/B");
    EXPECT_EQ(drives.Find('G')->type, DriveType::Network);

    host.Unmount("/media/u/STICK");
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 F=/media/u/A G=/mnt/B") << "gone, it is not listed";

    // E is unlisted but still reserved, so this arrival must get H, the next letter after G, and
    // not the gap at E.
    host.Mount("8:33", "/run/media/u/NEW");
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 F=/media/u/A G=/mnt/B H=/run/media/u/NEW")
        << "E is still the stick's";
    EXPECT_EQ(drives.Find('H')->label, "NEW");
    EXPECT_EQ(drives.HostPath({'H', {"x"}}), "/run/media/u/NEW/x");
    // A reserved letter is no path to anything: it fails with the same number as a drive without a
    // disc.
    EXPECT_EQ(ErrorCodeOf([&] { drives.HostPath({'E', {}}); }), 21);

    // The same mount point as before, so the stick is known again and gets E back instead of I.
    host.Mount("8:1", "/media/u/STICK", "vfat");
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK F=/media/u/A G=/mnt/B H=/run/media/u/NEW")
        << "back at its letter, at its place in the list";
}

// The drive box's rule over these drives: its rows follow them, the drive
// it shows staying while its letter is its own.
TEST(DrivesFollow, TheDriveShownStaysListedUntilAnotherIsShown)
{
    LiveHost host;
    Drives drives(host.Tables());
    drives.SetCurrentFolder({'E', {"sub"}});
    HostMachine machine(drives);
    DriveRows box(machine, {LabelText::Bytes::Utf8});
    box.Show();
    ASSERT_EQ(box.Drive(), 'E');

    host.Unmount("/media/u/STICK");
    box.Follow();
    EXPECT_EQ(Describe(drives, box), "C=/ D=11:0 E=e: [STICK](gone)");
    EXPECT_EQ(Describe(drives), "C=/ D=11:0") << "the drives list it no longer";
    EXPECT_EQ(ErrorCodeOf([&] { drives.SubFolders({'E', {}}); }), 21) << "as an empty drive";

    host.Mount("8:17", "/media/u/A");
    box.Follow();
    EXPECT_EQ(Describe(drives, box), "C=/ D=11:0 E=e: [STICK](gone) F=/media/u/A");

    // Mounted again: the same drive again, with its folder.
    host.Mount("8:1", "/media/u/STICK", "vfat");
    box.Follow();
    EXPECT_EQ(Describe(drives, box), "C=/ D=11:0 E=/media/u/STICK F=/media/u/A");
    EXPECT_EQ(drives.HostPath({'E', {}}), "/media/u/STICK");
    EXPECT_EQ(drives.CurrentFolder('E').ToString(), "E:\\sub");

    host.Unmount("/media/u/STICK");
    box.Follow();
    ASSERT_TRUE(box.SetDrive('F'));
    EXPECT_EQ(Describe(drives, box), "C=/ D=11:0 F=/media/u/A") << "no longer listed once another drive is shown";
    host.Mount("8:1", "/media/u/STICK", "vfat");
    box.Follow();
    EXPECT_EQ(drives.CurrentFolder('E').ToString(), "E:\\sub") << "each drive remembers its folder";
}

TEST(DrivesFollow, ALetterTheStoredTableGivesToAnotherIsNoLongerTheGoneDrives)
{
    TempDir state;
    LiveHost host;
    HostTables tables = host.Tables();
    tables.letterFile = state / "drive-letters";
    tables.reread = [&] {
        HostTables now = host.Tables();
        now.letterFile = state / "drive-letters";
        return now;
    };
    Drives drives(tables);
    drives.SetCurrentFolder({'E', {}});
    host.Unmount("/media/u/STICK");
    drives.Follow('E');
    EXPECT_TRUE(drives.GoneDriveHoldsLetter('E'));

    // As another process would give it, one that sees another drive.
    WriteFile(state / "drive-letters", "D 0 /dev/sr0\nE 1 /media/u/ELSEWHERE\n");
    drives.Follow('E');
    EXPECT_FALSE(drives.GoneDriveHoldsLetter('E'));
    HostMachine machine(drives);
    DriveRows box(machine, {LabelText::Bytes::Utf8});
    box.Show();
    EXPECT_EQ(Describe(drives, box), "C=/ D=11:0");
}

TEST(DrivesFollow, ALetterGivenUpStartsItsNextDriveAfresh)
{
    LiveHost host;
    for (int i = 0; i < 21; ++i)
        host.Mount("0:" + std::to_string(100 + i), "/mnt/m" + std::to_string(i));
    Drives drives(host.Tables());
    ASSERT_EQ(drives.List().back().root, "/mnt/m20") << "every letter held, up to Z";
    drives.SetCurrentFolder({'E', {"sub"}});

    // After this look E is reserved for the stick but has no drive present, the one letter that
    // can be reused.
    host.Unmount("/media/u/STICK");
    drives.Follow('C');
    host.Mount("8:17", "/media/u/A");
    drives.Follow('C');
    EXPECT_EQ(drives.Find('E')->root, "/media/u/A") << "the stick's letter, given up as the table is full";
    EXPECT_EQ(drives.CurrentFolder('E').ToString(), "E:\\") << "the stick's folder is not the new drive's";

    // The stick's old letter now belongs to /media/u/A, so its return finds nothing to take and
    // the list stays at 24 drives.
    host.Mount("8:1", "/media/u/STICK", "vfat");
    drives.Follow('C');
    EXPECT_EQ(drives.List().size(), 24u) << "no letter is free: it waits";
    host.Unmount("/mnt/m3");
    drives.Follow('C');
    EXPECT_EQ(drives.Find('I')->root, "/media/u/STICK") << "and takes the first letter to go";
}

// Two processes on one machine, the dialog and win98cd-path, with the
// user's table: what one has seen, the other names the same way.
TEST(DrivesFollow, AnotherProcessNamesTheDrivesTheSame)
{
    // The letter file lives in this folder and is what the two Drives objects have in common
    // besides the host's tables.
    TempDir state;
    LiveHost host;
    host.Mount("7:0", "/media/u/cd", "iso9660");
    auto tables = [&] {
        HostTables tables = host.Tables();
        tables.letterFile = state / "drive-letters";
        return tables;
    };
    Drives dialog(tables());
    ASSERT_EQ(Describe(dialog), "C=/ D=11:0 E=/media/u/STICK F=/media/u/cd");
    host.Unmount("/media/u/cd");
    host.Mount("7:1", "/media/u/iso", "iso9660");
    // F stays reserved for the cd, so the iso gets G.
    dialog.Follow('C');
    ASSERT_EQ(Describe(dialog), "C=/ D=11:0 E=/media/u/STICK G=/media/u/iso");

    // This object is made after the cd went and never saw it. Only the stored letters can tell it
    // that F is taken; lettering afresh, it would put the iso at F.
    Drives companion(tables());
    EXPECT_EQ(Describe(companion), Describe(dialog));
    EXPECT_EQ(ErrorCodeOf([&] { companion.HostPath({'F', {}}); }), 21) << "F: is the cd's, which has gone";
}

TEST(DrivesFollow, OpticalDrivesAndTheirDiscs)
{
    LiveHost host;
    Drives drives(host.Tables());
    ASSERT_EQ(drives.Find('D')->label, "");

    struct Step { const char* what; std::function<void()> change; const char* label; };
    // The steps build on one another and must run in this order: the host keeps the disc, mount
    // and label that an earlier step left. The last one mounts a disc without a label, so the
    // drive's label comes from the mount folder's name, "cdrom".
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
        // The mount's device number 11:0 is that of sr0, so the mount belongs to D and no further
        // letter is used.
        EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK") << "a disc is its drive, not a new one";
        EXPECT_EQ(drives.Find('D')->label, step.label);
    }

    host.opticalDevices.push_back({"sr1", "11:1"});
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK F=11:1") << "a drive plugged in later";
    host.opticalDevices.erase(host.opticalDevices.begin());
    // The disc's mount goes together with its drive, so that nothing of 11:0 is left in the
    // tables.
    host.Unmount("/media/u/cdrom");
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ E=/media/u/STICK F=11:1") << "and one unplugged";
    // Put back at the front, where it was; F for sr1 must not move when D returns.
    host.opticalDevices.insert(host.opticalDevices.begin(), {"sr0", "11:0"});
    drives.Follow('C');
    EXPECT_EQ(Describe(drives), "C=/ D=11:0 E=/media/u/STICK F=11:1") << "plugged in again, at its letter";
}

}  // namespace
