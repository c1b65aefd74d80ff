// win98cd-path.exe's record, read and removed through the system's profile
// service with the bare name, as the dialog writes it.
#include "conversion_error.h"
#include "record.h"
#include "win32.h"
#include "windows_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The exception's message, or "" when the work raised none.
std::string Refusal(const std::function<void()>& work)
{
    try {
        work();
    } catch (const ConversionError& error) {
        return error.what();
    }
    return "";
}

class Record : public testing::Test
{
protected:
    void SetUp() override { RemoveAll(ini_); }
    void TearDown() override { RemoveAll(ini_); }

    const std::string ini_ = WindowsDirectory() + "\\98CD.ini";
};

TEST_F(Record, TheRecordedFolderMustHoldTheCabinet)
{
    TempFolder cd;
    const std::string noRecord = "no folder recorded in " + ini_;
    EXPECT_EQ(Refusal([] { record::RecordedFolder(); }), noRecord) << "no file";

    // (A folder cannot hold two names that differ only in case here.)
    for (const char* folder : {"WIN98", "EMPTY", "DIR", "DIR\\precopy2.cab", "HIDDEN"})
        ASSERT_TRUE(CreateDirectoryA((cd / folder).c_str(), nullptr)) << folder;
    for (const char* file : {"WIN98\\PRECOPY2.CAB", "HIDDEN\\PRECOPY2.CAB"})
        WriteFile(cd / file, "cabinet");
    ASSERT_TRUE(SetFileAttributesA((cd / "HIDDEN\\PRECOPY2.CAB").c_str(), FILE_ATTRIBUTE_HIDDEN));
    const std::string win98 = cd / "WIN98";
    struct Case { const char* name; std::string record, result; };
    const Case cases[] = {
        {"Recorded", "[Win98CD]\r\npath = " + win98 + "\r\n", win98},
        {"RecordedInOtherCase", "[win98cd]\r\nPATH=" + cd / "win98" + "\r\n", cd / "win98"},
        {"OtherSection", "[Other]\r\npath=" + win98 + "\r\n", noRecord},
        {"Empty", "[Win98CD]\r\npath=\r\n", noRecord},
        {"NotAFolderPath", "[Win98CD]\r\npath=WIN98\r\n", "the record holds no folder path: WIN98"},
        {"FolderGone", "[Win98CD]\r\npath=" + cd / "WIN95" + "\r\n", cd / "WIN95" + ": cannot be read (I/O error 3)"},
        // Another disc in the drive, or another drive at the letter: the
        // folder is there, the cabinet is not, or not as the file list shows it.
        {"NoCabinet", "[Win98CD]\r\npath=" + cd / "EMPTY" + "\r\n", cd / "EMPTY" + " holds no precopy2.cab"},
        {"AFolderOfThatName", "[Win98CD]\r\npath=" + cd / "DIR" + "\r\n", cd / "DIR" + " holds no precopy2.cab"},
        {"HiddenCabinet", "[Win98CD]\r\npath=" + cd / "HIDDEN" + "\r\n", cd / "HIDDEN" + " holds no precopy2.cab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(ini_, c.record);
        std::string result;
        const std::string refusal = Refusal([&] { result = record::RecordedFolder(); });
        EXPECT_EQ(refusal.empty() ? result : refusal, c.result);
    }
}

TEST_F(Record, ALongRecordIsReadWhole)
{
    TempFolder cd;
    std::string folder = cd.path();
    while (folder.size() < 400)
        folder += "\\" + std::string(60, 'n');
    // Past MAX_PATH only by name: the record's value, not a folder that is there.
    WriteFile(ini_, "[Win98CD]\r\npath=" + folder + "\r\n");
    const std::string refusal = Refusal([] { record::RecordedFolder(); });
    EXPECT_EQ(refusal.substr(0, folder.size()), folder) << refusal;
}

TEST_F(Record, ForgettingRemovesTheKeyAlone)
{
    WriteFile(ini_, "[Other]\r\npath=X:\\\r\n[Win98CD]\r\nbefore=1\r\npath=D:\\WIN98\r\nafter=2\r\n");
    EXPECT_EQ(Refusal(record::Forget), "");
    EXPECT_EQ(ReadFile(ini_), "[Other]\r\npath=X:\\\r\n[Win98CD]\r\nbefore=1\r\nafter=2\r\n");
    EXPECT_EQ(Refusal([] { record::RecordedFolder(); }), "no folder recorded in " + ini_);
    EXPECT_EQ(Refusal(record::Forget), "") << "once more, with nothing to remove";
}

TEST_F(Record, ForgettingWithoutARecordIsDone)
{
    EXPECT_EQ(Refusal(record::Forget), "");
}

// Run as a normal user, whom the read-only attribute binds.
TEST_F(Record, AReadOnlyRecordCannotBeForgotten)
{
    const std::string content = "[Win98CD]\r\npath=D:\\WIN98\r\n";
    WriteFile(ini_, content);
    ASSERT_TRUE(SetFileAttributesA(ini_.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Refusal(record::Forget), "the record in " + ini_ + " cannot be removed");
    EXPECT_EQ(ReadFile(ini_), content);
}

}  // namespace
