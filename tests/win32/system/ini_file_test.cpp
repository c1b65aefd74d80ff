// TIniFile on the system's own profile service: a bare name is the file of
// that name in the Windows directory.
#include "IniFiles.h"
#include "win32.h"
#include "windows_folder.h"

#include <cstdlib>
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

// A record with the read-only attribute, as a user whom the attribute binds
// meets it (the tests run as a normal user: Wine run as root writes it).
TEST_F(IniFile, ReadOnlyRecordIsRefusedAndKept)
{
    const std::string record = "[Win98CD]\r\npath=C:\\OLD\r\n";
    WriteFile(ini_, record);
    ASSERT_TRUE(SetFileAttributesA(ini_.c_str(), FILE_ATTRIBUTE_READONLY));
    try {
        TIniFile("98CD.ini").WriteString("Win98CD", "path", "D:\\WIN98");
        FAIL() << "no exception";
    } catch (const Exception& exception) {
        EXPECT_EQ(exception.Message(), "Unable to write to 98CD.ini");
    }
    EXPECT_EQ(ReadFile(ini_), record);
}

// A disk that fills up while the service rewrites the record, which it
// reports as done: the drive that wine-run maps to a tmpfs of a few pages
// (WINE_RUN_TINY_DRIVE), filled but for the slack of the record's last page.
struct FullDiskRow
{
    const char* name;
    const char* value;  // written over "C:\"
    bool written;
};

class FullDisk : public testing::TestWithParam<FullDiskRow>
{
protected:
    static constexpr size_t kPage = 4096;
    static constexpr size_t kSlack = 2;  // bytes free in the record's last page

    void SetUp() override
    {
        const char* letter = std::getenv("WINE_RUN_TINY_DRIVE");
        ASSERT_TRUE(letter && *letter) << "run through wine-run with WINE_RUN_TINY_DRIVE";
        drive_ = std::string(1, letter[0]) + ":\\";
        ini_ = drive_ + "98CD.ini";
        // The record ends with the key, so that what does not fit is the value.
        const std::string head = "[Other]\r\npadding=", tail = "\r\n[Win98CD]\r\npath=", old = "C:\\\r\n";
        beforeValue_ = head + std::string(kPage - kSlack - head.size() - tail.size() - old.size(), 'x') + tail;
        WriteFile(ini_, beforeValue_ + old);
        FillDrive();
    }

    void TearDown() override
    {
        RemoveAll(drive_ + "filler");
        RemoveAll(ini_);
    }

    std::string drive_, ini_;
    std::string beforeValue_;  // the record up to the value

private:
    // Writes a file of the drive's own until the drive holds no more.
    void FillDrive()
    {
        HANDLE filler = CreateFileA((drive_ + "filler").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(filler, INVALID_HANDLE_VALUE);
        const std::string page(kPage, 'f');
        DWORD written = 0;
        while (WriteFile(filler, page.data(), static_cast<DWORD>(page.size()), &written, nullptr) && written > 0) {
        }
        CloseHandle(filler);
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        ASSERT_TRUE(GetDiskFreeSpaceA(drive_.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters));
        ASSERT_EQ(freeClusters, 0u) << "the drive still has room";
    }
};

TEST_P(FullDisk, WriteThatDoesNotReachTheDiskIsRefused)
{
    const FullDiskRow& row = GetParam();
    bool raised = false;
    try {
        TIniFile(ini_).WriteString("Win98CD", "path", row.value);
    } catch (const Exception& exception) {
        raised = true;
        EXPECT_EQ(exception.Message(), "Unable to write to " + ini_);
    }
    EXPECT_EQ(raised, !row.written);
    if (row.written) {
        EXPECT_EQ(ReadFile(ini_), beforeValue_ + row.value + "\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FullDisk,
    testing::Values(FullDiskRow{"SameLength", "D:\\", true}, FullDiskRow{"FillsTheSlack", "C:\\CD", true},
                    FullDiskRow{"LongerThanTheSlack", "C:\\CD\\WIN98", false}),
    [](const testing::TestParamInfo<FullDiskRow>& info) { return std::string(info.param.name); });

}  // namespace
