/*
 * Checks what TIniFile leaves on disk when it writes a value: where the file goes, what of it is
 * kept, and what a refused write does. ConfigHome points XDG_CONFIG_HOME at a folder that does not
 * exist yet, so a test that needs an earlier file makes the folder first.
 */
#include "IniFiles.h"
#include "config_home.h"
#include "scoped_env.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(IniFile, MakingItTouchesNothing)
{
    ConfigHome home;
    TIniFile ini("98CD.ini");
    EXPECT_EQ(ini.FileName(), "98CD.ini");
    struct stat status;
    EXPECT_NE(stat(home.config().c_str(), &status), 0) << "the directory is made only by a write";
}

TEST(IniFile, CreatesDirectoryAndFile)
{
    ConfigHome home;
    TIniFile("98CD.ini").WriteString("Win98CD", "path", "D:\\WIN98");
    EXPECT_EQ(ReadFile(home.ini()), "[Win98CD]\npath=D:\\WIN98\n");
    struct stat status;
    ASSERT_EQ(stat(home.config().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(IniFile, ReplacesValueAndKeepsOthersAndMode)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0755);
    WriteFile(home.ini(), "[Other]\nk=v\n[Win98CD]\npath=E:\\\nextra=1\n");
    chmod(home.ini().c_str(), 0640);
    TIniFile("98CD.ini").WriteString("Win98CD", "path", "C:\\");
    // Only the value of path changes; the section before it and the key after it keep their
    // places.
    EXPECT_EQ(ReadFile(home.ini()), "[Other]\nk=v\n[Win98CD]\npath=C:\\\nextra=1\n");
    struct stat status;
    ASSERT_EQ(stat(home.ini().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // The lock file remains beside the ini file, but no temporary file does.
    EXPECT_EQ(ListFolder(home.config()), ".98CD.ini.lock 98CD.ini ");
}

TEST(IniFile, FollowsSymbolicLinkAndKeepsIt)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    const std::string target = home.dir() / "real.ini";
    WriteFile(target, "[A]\n");
    ASSERT_EQ(symlink(target.c_str(), home.ini().c_str()), 0);
    TIniFile("98CD.ini").WriteString("Win98CD", "path", "D:\\");
    struct stat status;
    // lstat looks at the link itself; stat would follow it and miss a link replaced by a plain
    // file.
    ASSERT_EQ(lstat(home.ini().c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    // A section not yet in the file is added at its end.
    EXPECT_EQ(ReadFile(target), "[A]\n[Win98CD]\npath=D:\\\n");
}

TEST(IniFile, FallsBackToHomeConfig)
{
    TempDir home;
    {
        ScopedEnv homeEnv("HOME", home.path());
        // A relative path is ignored, so the file goes to .config under HOME.
        ScopedEnv configEnv("XDG_CONFIG_HOME", "relative/is/ignored");
        TIniFile("98CD.ini").WriteString("Win98CD", "path", "D:\\");
    }
    EXPECT_EQ(ReadFile(home / ".config/98CD.ini"), "[Win98CD]\npath=D:\\\n");
}

TEST(IniFile, RefusedValueRaisesAndLeavesFileUnchanged)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    const std::string before = "[Win98CD]\npath=D:\\\n";
    WriteFile(home.ini(), before);
    TIniFile ini("98CD.ini");
    // The explicit length keeps the zero byte in the last value; without it the string would end
    // at "D:\A".
    for (std::string value : {std::string("D:\\A\nB"), std::string("D:\\A\r"), std::string("D:\\A\0B", 7)}) {
        try {
            ini.WriteString("Win98CD", "path", value);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            // The message has the name as given to the constructor, not the full path.
            EXPECT_EQ(e.Message(), "Unable to write to 98CD.ini");
        }
        EXPECT_EQ(ReadFile(home.ini()), before);
    }
}

}  // namespace
