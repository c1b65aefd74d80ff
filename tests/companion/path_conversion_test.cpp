#include "described_host.h"
#include "drive_list.h"

#include <gtest/gtest.h>

namespace {

TEST(PathConversion, FolderPathToHostFolder)
{
    DescribedHost machine;
    Drives drives = machine.MakeDrives();
    struct Case { const char* name; std::string folderPath; std::string hostPath; };
    const Case cases[] = {
        {"OnTheDisc", "D:\\WIN98", machine.disc + "/WIN98"},
        {"DriveRoot", "d:\\", machine.disc},
        {"ForwardSlashesAndDots", "D:/WIN98/./../WIN98", machine.disc + "/WIN98"},
        {"RootDrive", "C:\\", "/"},
        {"OnTheRootDrive", FolderPathOf(machine.work), machine.work},
        {"RelativeToTheStartFolder", "sub", machine.work + "/sub"},
        {"LetterAndNamesInAnyCase", "d:\\win98", machine.disc + "/WIN98"},
        {"AnyCaseWithSlashes", "d:/Win98/", machine.disc + "/WIN98"},
        {"TheExactNameWins", "D:\\Setup", machine.disc + "/Setup"},
        {"OfOtherCasesTheFirstByItsBytes", "D:\\setup", machine.disc + "/SETUP"},
        {"ExactBelowAnyCase", "D:\\win98\\Setup\\lower", machine.disc + "/WIN98/Setup/lower"},
    };
    for (const char* folder : {"/Setup", "/SETUP", "/WIN98/Setup", "/WIN98/Setup/lower", "/WIN98/SETUP"})
        mkdir((machine.disc + folder).c_str(), 0755);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(path_conversion::ToHostPath(drives, c.folderPath), c.hostPath);
    }
}

TEST(PathConversion, FolderPathRefusals)
{
    DescribedHost machine;
    Drives drives = machine.MakeDrives();
    struct Case { const char* name; const char* folderPath; std::string message; };
    const Case cases[] = {
        {"LetterThatIsNoDrive", "G:\\WIN98", "G: is not a drive"},
        {"NotALetter", "1:\\WIN98", "1: is not a drive"},
        {"DriveWithoutDisc", "e:\\WIN98", "E: has no disc"},
        {"MissingFolder", "D:\\WIN95", machine.disc + "/WIN95: no such folder"},
        {"MountPointMissing", "F:\\", "/media/user/STICK: no such folder"},
        {"MissingOnTheWay", "D:\\none\\win98", machine.disc + "/none/win98: no such folder"},
        {"AFileNotAFolder", "D:\\WIN98\\notes.txt", machine.disc + "/WIN98/notes.txt: no such folder"},
        {"NetworkPath", "\\\\server\\share", "\\\\server\\share: a network path names no drive; give a drive letter"},
        {"NetworkPathWithSlashes", "//server/share",
         "//server/share: a network path names no drive; give a drive letter"},
    };
    WriteFile(machine.disc + "/WIN98/notes.txt", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Refusal([&] { path_conversion::ToHostPath(drives, c.folderPath); }), c.message);
    }
}

// A letter that could not be stored may be another drive's for the next
// process that reads the table: no answer rests on it.
TEST(PathConversion, NoAnswerRestsOnALetterThatCouldNotBeStored)
{
    DescribedHost machine;
    WriteFile(machine.dir / "state", "");  // a file where the table's folder should be
    const std::string table = machine.dir / "state/drive-letters";
    Drives drives = machine.MakeDrives(table);
    const std::string refusal = "D: could not be kept for its drive in " + table + ": Not a directory";
    EXPECT_EQ(Refusal([&] { path_conversion::ToHostPath(drives, "D:\\WIN98"); }), refusal);
    EXPECT_EQ(Refusal([&] { path_conversion::ToFolderPath(drives, machine.disc + "/WIN98"); }), refusal);
    EXPECT_EQ(Refusal([&] { drive_list::Text(drives); }), refusal);
    EXPECT_EQ(path_conversion::ToHostPath(drives, "C:\\"), "/") << "C: is the root's, in no table";

    unlink((machine.dir / "state").c_str());
    drives = machine.MakeDrives(table);
    EXPECT_EQ(path_conversion::ToHostPath(drives, "D:\\WIN98"), machine.disc + "/WIN98") << "stored";
}

TEST(PathConversion, HostFolderToFolderPath)
{
    DescribedHost machine;
    Drives drives = machine.MakeDrives();
    EXPECT_EQ(path_conversion::ToFolderPath(drives, machine.disc + "/WIN98/"), "D:\\WIN98");
    EXPECT_EQ(path_conversion::ToFolderPath(drives, machine.disc), "D:\\");
    EXPECT_EQ(path_conversion::ToFolderPath(drives, "/"), "C:\\");
    EXPECT_EQ(path_conversion::ToFolderPath(drives, machine.work + "/sub/.."), FolderPathOf(machine.work));

    symlink((machine.disc + "/WIN98").c_str(), (machine.work + "/link").c_str());
    EXPECT_EQ(path_conversion::ToFolderPath(drives, machine.work + "/link"), "D:\\WIN98")
        << "named by its real path, as the dialog names its start folder";
}

TEST(PathConversion, HostFolderRefusals)
{
    DescribedHost machine;
    Drives drives = machine.MakeDrives();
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

}  // namespace
