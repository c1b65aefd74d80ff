/*
 * Checks the conversion of drive-letter paths to host folders and back, and the reading of the
 * folder recorded in an ini file. Each test makes a Machine, which has real folders in a temporary
 * place but an invented mount table, and converts through the Drives built from it. Successes are
 * compared as paths, and failures by the text of the ConversionError that Refusal catches.
 */
#include "config_home.h"
#include "path_conversion.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using mount_table::Mount;

// C: the root, D: an optical drive with a disc, E: one without, F: a stick
// whose mount point this machine does not have. The process starts in work.
struct Machine
{
    // Must stay declared before disc and work, because members are initialized in declaration
    // order and both are built from it.
    TempDir dir;
    std::string disc = dir / "cdrom";
    std::string work = dir / "work";

    Machine()
    {
        // Each parent comes before its child, as mkdir creates one level only.
        for (const std::string& folder : {disc, disc + "/WIN98", work, work + "/sub"})
            mkdir(folder.c_str(), 0755);
    }

    Drives MakeDrives() const
    {
        const std::vector<Mount> mounts = {
            {"254:0", "/", "ext4"}, {"11:0", disc, "iso9660"}, {"8:1", "/media/user/STICK", "vfat"}};
        HostTables tables;
        tables.mounts = mounts;
        // Device 11:0 matches the mount at disc, which makes sr0 a drive with a disc. No mount has
        // 11:1, so sr1 gets a letter but has no disc.
        tables.opticalDevices = {{"sr0", "11:0"}, {"sr1", "11:1"}};
        // The list is captured by value because Drives may call this after MakeDrives has
        // returned.
        tables.rereadMounts = [mounts] { return mounts; };
        tables.currentDirectory = work;
        return Drives(tables);
    }
};

// The conversion's refusal, or "" when it converts.
std::string Refusal(const std::function<void()>& conversion)
{
    try {
        conversion();
    } catch (const ConversionError& error) {
        // Other exceptions are not caught here and fail the test.
        return error.what();
    }
    return "";
}

// Swaps the slashes and puts C: in front, so /tmp/x becomes C:\tmp\x. This fits only folders on
// the root drive whose names hold no backslash.
std::string FolderPathOf(const std::string& hostPath)
{
    std::string text = "C:";
    for (char c : hostPath)
        text += c == '/' ? '\\' : c;
    return text;
}

TEST(PathConversion, FolderPathToHostFolder)
{
    Machine machine;
    Drives drives = machine.MakeDrives();
    struct Case { const char* name; std::string folderPath; std::string hostPath; };
    // The drive letter may be in either case and both slashes separate names. A path without a
    // letter starts at the currentDirectory given to Drives, here work; the test process itself
    // does not change folder.
    const Case cases[] = {
        {"OnTheDisc", "D:\\WIN98", machine.disc + "/WIN98"},
        {"DriveRoot", "d:\\", machine.disc},
        {"ForwardSlashesAndDots", "D:/WIN98/./../WIN98", machine.disc + "/WIN98"},
        {"RootDrive", "C:\\", "/"},
        {"OnTheRootDrive", FolderPathOf(machine.work), machine.work},
        {"RelativeToTheStartFolder", "sub", machine.work + "/sub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(path_conversion::ToHostPath(drives, c.folderPath), c.hostPath);
    }
}

TEST(PathConversion, FolderPathRefusals)
{
    Machine machine;
    Drives drives = machine.MakeDrives();
    struct Case { const char* name; const char* folderPath; std::string message; };
    // Messages about a drive show its letter in upper case, so e: is reported as E:. Messages
    // about a folder name the host path that was looked for, not the path that was asked for.
    const Case cases[] = {
        {"LetterThatIsNoDrive", "G:\\WIN98", "G: is not a drive"},
        {"NotALetter", "1:\\WIN98", "1: is not a drive"},
        {"DriveWithoutDisc", "e:\\WIN98", "E: has no disc"},
        {"MissingFolder", "D:\\WIN95", machine.disc + "/WIN95: no such folder"},
        {"MountPointMissing", "F:\\", "/media/user/STICK: no such folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Refusal([&] { path_conversion::ToHostPath(drives, c.folderPath); }), c.message);
    }
}

TEST(PathConversion, HostFolderToFolderPath)
{
    Machine machine;
    Drives drives = machine.MakeDrives();
    // The disc's folder also lies below the root, so a C: path could name it, but the drive
    // mounted deeper wins. A trailing slash is dropped, while a drive's root keeps its backslash.
    EXPECT_EQ(path_conversion::ToFolderPath(drives, machine.disc + "/WIN98/"), "D:\\WIN98");
    EXPECT_EQ(path_conversion::ToFolderPath(drives, machine.disc), "D:\\");
    EXPECT_EQ(path_conversion::ToFolderPath(drives, "/"), "C:\\");
    EXPECT_EQ(path_conversion::ToFolderPath(drives, machine.work + "/sub/.."), FolderPathOf(machine.work));

    // The link lies in work on C: but leads to the disc, so links must be resolved before the
    // letter is chosen.
    symlink((machine.disc + "/WIN98").c_str(), (machine.work + "/link").c_str());
    EXPECT_EQ(path_conversion::ToFolderPath(drives, machine.work + "/link"), "D:\\WIN98")
        << "named by its real path, as the dialog names its start folder";
}

TEST(PathConversion, HostFolderRefusals)
{
    Machine machine;
    Drives drives = machine.MakeDrives();
    // In a folder path this name would read as folder a with b inside it, so it has to be refused.
    const std::string backslashed = machine.work + "/a\\b";
    mkdir(backslashed.c_str(), 0755);
    WriteFile(machine.work + "/file", "");
    struct Case { const char* name; std::string hostPath; std::string message; };
    const Case cases[] = {
        {"Missing", machine.work + "/none", machine.work + "/none: no such folder"},
        {"AFile", machine.work + "/file", machine.work + "/file: no such folder"},
        {"NameWithBackslash", backslashed, backslashed + ": cannot be named with a drive letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Refusal([&] { path_conversion::ToFolderPath(drives, c.hostPath); }), c.message);
    }
}

TEST(PathConversion, RecordedFolder)
{
    Machine machine;
    ConfigHome home;
    Drives drives = machine.MakeDrives();
    const std::string noRecord = "no folder recorded in " + home.ini();
    EXPECT_EQ(Refusal([&] { path_conversion::RecordedHostPath(drives); }), noRecord) << "no file";

    // The first check ran without this folder. It is made now because the loop writes the ini file
    // into it.
    mkdir(home.config().c_str(), 0700);
    struct Case { const char* name; const char* record; std::string result; };
    // An absent file, an absent section and an empty value all count as no record. A bare name is
    // refused here, although ToHostPath accepts one as relative. The first row also covers blanks
    // around the equals sign and CRLF line ends.
    const Case cases[] = {
        {"Recorded", "[Win98CD]\r\npath = D:\\WIN98\r\n", machine.disc + "/WIN98"},
        {"OtherSection", "[Other]\npath=D:\\WIN98\n", noRecord},
        {"Empty", "[Win98CD]\npath=\n", noRecord},
        {"NotAFolderPath", "[Win98CD]\npath=WIN98\n", "the record holds no folder path: WIN98"},
        {"FolderGone", "[Win98CD]\npath=D:\\WIN95\n", machine.disc + "/WIN95: no such folder"},
        {"DiscGone", "[Win98CD]\npath=E:\\WIN98\n", "E: has no disc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same Drives serves all rows, so each call has to read the file afresh.
        WriteFile(home.ini(), c.record);
        std::string result;
        std::string refusal = Refusal([&] { result = path_conversion::RecordedHostPath(drives); });
        // After a refusal the assignment in the lambda has not happened, so one expected column
        // can hold either a path or a message.
        EXPECT_EQ(refusal.empty() ? result : refusal, c.result);
    }
}

}  // namespace
