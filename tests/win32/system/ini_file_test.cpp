// TIniFile on the system's own profile service: a bare name is the file of
// that name in the Windows directory.
#include "IniFiles.h"
#include "win32.h"
#include "windows_folder.h"

#include <gtest/gtest.h>

namespace {

class IniFile : public testing::Test
{
protected:
    void SetUp() override { RemoveAll(ini_); }
    void TearDown() override { RemoveAll(ini_); }

    const std::string ini_ = WindowsDirectory() + "\\98CD.ini";
};

TEST_F(IniFile, MadeWritesNothing)
{
    TIniFile ini("98CD.ini");
    EXPECT_EQ(ini.FileName(), "98CD.ini");
    EXPECT_FALSE(Exists(ini_));
}

TEST_F(IniFile, NewFileHoldsTheOneSectionAndKey)
{
    TIniFile("98CD.ini").WriteString("Win98CD", "path", "D:\\WIN98");
    EXPECT_EQ(ReadFile(ini_), "[Win98CD]\r\npath=D:\\WIN98\r\n");
}

TEST_F(IniFile, ReplacesTheValueAndKeepsEverythingElse)
{
    WriteFile(ini_, "[Other]\r\npath=X:\\\r\n[Win98CD]\r\nbefore=1\r\npath=C:\\OLD\r\nafter=2\r\n");
    TIniFile("98CD.ini").WriteString("Win98CD", "path", "C:\\");
    EXPECT_EQ(ReadFile(ini_), "[Other]\r\npath=X:\\\r\n[Win98CD]\r\nbefore=1\r\npath=C:\\\r\nafter=2\r\n");
}

TEST_F(IniFile, RefusedWriteRaisesNamingTheFile)
{
    ASSERT_TRUE(CreateDirectoryA(ini_.c_str(), nullptr));  // a folder where the file should be
    try {
        TIniFile("98CD.ini").WriteString("Win98CD", "path", "D:\\WIN98");
        FAIL() << "no exception";
    } catch (const Exception& exception) {
        EXPECT_EQ(exception.Message(), "Unable to write to 98CD.ini");
    }
}

}  // namespace
