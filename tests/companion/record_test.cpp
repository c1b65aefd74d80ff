// What --record and --record-id make of the dialog's record.
#include "config_home.h"
#include "described_host.h"
#include "profile/writer.h"
#include "record.h"

#include <exception>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// No descriptor left to open for the life of the scope.
class DescriptorsUsedUp
{
public:
    // Afterwards a call that needs a new descriptor fails with EMFILE, while those already open
    // keep working. dup(0) returns the lowest free number, and RLIMIT_NOFILE is one more than the
    // highest number that may be given out. With 0 to 2 open, dup gives 3 and a limit of 3 leaves
    // nothing to hand out.
    DescriptorsUsedUp()
    {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowest = dup(0);
        close(lowest);
        // Starting from the saved limits keeps the hard one as it was, so the destructor may raise
        // the soft one again without privileges.
        rlimit none = saved_;
        none.rlim_cur = static_cast<rlim_t>(lowest);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~DescriptorsUsedUp() { setrlimit(RLIMIT_NOFILE, &saved_); }
    // A copy would put the limit back at its own end, while the first scope still counts on having
    // none left.
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;

private:
    rlimit saved_ = {};
};

TEST(Record, TheRecordedFolderMustHoldTheCabinet)
{
    DescribedHost machine;
    ConfigHome home;
    Drives drives = machine.MakeDrives();
    const std::string noRecord = "no folder recorded in " + home.ini();
    // Asked before home.config() is made below, so this is the case with no file at all; the rows
    // further down have a file that names no folder.
    EXPECT_EQ(Refusal([&] { record::RecordedHostPath(drives); }), noRecord) << "no file";

    const std::string setup = machine.disc + "/WIN98";
    WriteFile(setup + "/PRECOPY2.CAB", "cabinet");
    // mkdir makes one level at a time, so /DIR has to come before the folder inside it. That inner
    // folder bears the cabinet's name, to show that a name alone is not enough.
    for (const char* folder : {"/EMPTY", "/TWO", "/DIR", "/DIR/precopy2.cab"})
        mkdir((machine.disc + folder).c_str(), 0755);
    // Two files whose names differ only in case, which takes a case-sensitive file system. A
    // search that ignores case matches both, and neither may be picked silently.
    WriteFile(machine.disc + "/TWO/PRECOPY2.CAB", "");
    WriteFile(machine.disc + "/TWO/precopy2.cab", "");
    mkdir(home.config().c_str(), 0700);
    struct Case { const char* name; const char* record; std::string result; };
    // The result is either the host folder or the text of the refusal. The first two rows also
    // vary line ends, spaces around the equals sign and the case of the path, all leading to the
    // same folder.
    const Case cases[] = {
        {"Recorded", "[Win98CD]\r\npath = D:\\WIN98\r\n", setup},
        {"RecordedInOtherCase", "[Win98CD]\npath=d:\\win98\n", setup},
        {"OtherSection", "[Other]\npath=D:\\WIN98\n", noRecord},
        {"Empty", "[Win98CD]\npath=\n", noRecord},
        {"NotAFolderPath", "[Win98CD]\npath=WIN98\n", "the record holds no folder path: WIN98"},
        {"FolderGone", "[Win98CD]\npath=D:\\WIN95\n", machine.disc + "/WIN95: no such folder"},
        {"DiscGone", "[Win98CD]\npath=E:\\WIN98\n", "E: has no disc"},
        // Another disc in the drive, or the letter of another drive: the
        // folder is there, the cabinet is not.
        {"NoCabinet", "[Win98CD]\npath=D:\\EMPTY\n",
         "D:\\EMPTY is " + machine.disc + "/EMPTY, which holds no precopy2.cab"},
        {"AFolderOfThatName", "[Win98CD]\npath=D:\\DIR\n",
         "D:\\DIR is " + machine.disc + "/DIR, which holds no precopy2.cab"},
        {"TwoThatDifferInCase", "[Win98CD]\npath=D:\\TWO\n",
         "D:\\TWO is " + machine.disc + "/TWO, which holds 2 files matching precopy2.cab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(home.ini(), c.record);
        std::string result;
        // result is set only if the call returns, and the refusal is empty then, so one expected
        // string serves both outcomes.
        std::string refusal = Refusal([&] { result = record::RecordedHostPath(drives); });
        EXPECT_EQ(refusal.empty() ? result : refusal, c.result);
    }
}

// A record that is there but cannot be opened is no missing record: the
// message says that it could not be read, and why.
TEST(Record, ARecordThatCannotBeReadSaysWhy)
{
    DescribedHost machine;
    ConfigHome home;
    Drives drives = machine.MakeDrives();
    WriteFile(machine.disc + "/WIN98/PRECOPY2.CAB", "cabinet");
    mkdir(home.config().c_str(), 0700);
    WriteFile(home.ini(), "[Win98CD]\npath=D:\\WIN98\n");
    // Looked at once there are descriptors again: the sanitizers' checks of
    // the exception need some.
    std::exception_ptr refused;
    {
        // The record and the cabinet are written before this point, as nothing can be opened
        // inside the scope. The limit is back when the block ends, before the exception is looked
        // at.
        DescriptorsUsedUp used;
        try {
            record::RecordedHostPath(drives);
        } catch (const ConversionError&) {
            // The exception_ptr keeps the exception alive beyond the handler and the block.
            refused = std::current_exception();
        }
    }
    EXPECT_EQ(Refusal([&] { std::rethrow_exception(refused); }), "cannot read " + home.ini() + ": Too many open files");
    EXPECT_EQ(record::RecordedHostPath(drives), machine.disc + "/WIN98") << "once there are descriptors again";

    unlink(home.ini().c_str());
    // On Linux a folder can be opened for reading without error, so the reason expected here is
    // the kind of file and not a failed open.
    mkdir(home.ini().c_str(), 0700);
    EXPECT_EQ(Refusal([&] { record::RecordedHostPath(drives); }), "cannot read " + home.ini() + ": not a regular file");
}

TEST(Record, ItsIdentityChangesWithEveryWriteAndOnlyThen)
{
    ConfigHome home;
    EXPECT_EQ(record::Identity(), "none");
    ASSERT_TRUE(WritePrivateProfileStringA("Win98CD", "path", "D:\\WIN98", "98CD.ini"));
    const std::string first = record::Identity();
    EXPECT_NE(first, "none");
    EXPECT_EQ(record::Identity(), first) << "reading changes nothing";
    // The same value as before, so the contents alone cannot tell the two writes apart; the
    // identity has to differ all the same.
    ASSERT_TRUE(WritePrivateProfileStringA("Win98CD", "path", "D:\\WIN98", "98CD.ini"));
    EXPECT_NE(record::Identity(), first) << "OK in the same folder as last time is an OK too";
}

}  // namespace
