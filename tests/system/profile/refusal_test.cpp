// Why a write is refused, as the writer tells it before WritePrivateProfileStringA
// makes it FALSE: the system's error, or the rule that refused it.
#include "config_home.h"
#include "record_writes.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using outcome::Failure;
using outcome::Refusal;
using namespace std::string_literals;

// One refused write: what stands in its way, the arguments it is made with and the failure
// expected. The last three fields have defaults, so a case about files stops after the failure,
// while one about a bad key has to repeat the section before it.
struct RefusalCase
{
    const char* name;
    // Makes what the write meets, beside the record that the folder holds.
    std::function<void(const ConfigHome& home)> make;
    Failure why;
    std::string section = "Win98CD";
    std::string key = "path";
    std::string value = "D:\\WIN98";
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The fixture holds nothing; each case gets a fresh ConfigHome in the test body, so what one
// leaves behind cannot reach the next.
class ProfileRefusal : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(ProfileRefusal, SaysWhy)
{
    const RefusalCase& c = GetParam();
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    // A sound record comes first, so that the refusal is due to what the case then changes or to
    // its arguments.
    WriteFile(home.ini(), "[Win98CD]\npath=E:\\\n");
    c.make(home);
    const outcome::Result<void> written = WriteProfileKey(c.section, c.key, c.value, "98CD.ini");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure(), c.why);
    // The platform's own function says no more than FALSE, and the error.
    errno = 0;
    EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, "98CD.ini"));
    // errno was cleared before the call, so a value left by the first write cannot pass for this
    // one. The second write must meet the same obstacle, so the first may not have removed it.
    EXPECT_EQ(errno, c.why.error());
}

// Unlinks first because mkdir, mkfifo and symlink fail on a name that exists. The parameter is a
// std::function so that a lambda may capture its target. A failed ASSERT leaves this function
// alone: the test goes on, already marked as failed.
void Replace(const std::string& path, const std::function<int(const char*)>& make)
{
    unlink(path.c_str());
    ASSERT_EQ(make(path.c_str()), 0) << path;
}

// The s suffix keeps the NUL bytes: without it "Win98\0CD" would end at Win98, a valid section.
// The first UTF-16 file has 8 bytes, the mark and the three units of [A]; the cut one has 7, so
// its last unit is half there. ReadOnlyFile holds for root too, whom the kernel would let write
// despite mode 0444, so the rule has to be the writer's own.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ProfileRefusal,
    testing::Values(
        RefusalCase{"CarriageReturnInTheValue", [](const ConfigHome&) {},
                    Failure::Refused(Refusal::LineBreak, EINVAL), "Win98CD", "path", "D:\\A\rB"},
        RefusalCase{"LineFeedInTheKey", [](const ConfigHome&) {}, Failure::Refused(Refusal::LineBreak, EINVAL),
                    "Win98CD", "pa\nth"},
        RefusalCase{"NulInTheSection", [](const ConfigHome&) {}, Failure::Refused(Refusal::LineBreak, EINVAL),
                    "Win98\0CD"s},
        RefusalCase{"FolderInPlaceOfTheFile",
                    [](const ConfigHome& home) { Replace(home.ini(), [](const char* p) { return mkdir(p, 0700); }); },
                    Failure::Refused(Refusal::NotARegularFile, EISDIR)},
        RefusalCase{"FifoInPlaceOfTheFile",
                    [](const ConfigHome& home) { Replace(home.ini(), [](const char* p) { return mkfifo(p, 0600); }); },
                    Failure::Refused(Refusal::NotARegularFile, EINVAL)},
        RefusalCase{"LinkToAFolder",
                    [](const ConfigHome& home) {
                        // The link leads to a folder that exists, so the failure is the same as
                        // for a folder in the file's place.
                        Replace(home.ini(), [&](const char* p) { return symlink(home.dir().path().c_str(), p); });
                    },
                    Failure::Refused(Refusal::NotARegularFile, EISDIR)},
        RefusalCase{"ReadOnlyFile", [](const ConfigHome& home) { chmod(home.ini().c_str(), 0444); },
                    Failure::Refused(Refusal::ReadOnly, EACCES)},
        RefusalCase{"FileWithAnotherName",
                    [](const ConfigHome& home) { link(home.ini().c_str(), (home.dir() / "other").c_str()); },
                    Failure::Refused(Refusal::HardLinked, EMLINK)},
        RefusalCase{"LinkToItself",
                    [](const ConfigHome& home) {
                        // The relative target is looked up beside the link and finds the link
                        // again, until the system gives up with ELOOP.
                        Replace(home.ini(), [](const char* p) { return symlink("98CD.ini", p); });
                    },
                    Failure::Of(ELOOP)},
        RefusalCase{"LinkThroughProc",
                    [](const ConfigHome& home) {
                        // The / binds tighter than the +, so the path of real.ini is formed first
                        // and the prefix put before it. The file is not made: the refusal does not
                        // depend on it.
                        const std::string target = "/proc/self/root" + home.dir() / "real.ini";
                        Replace(home.ini(), [&](const char* p) { return symlink(target.c_str(), p); });
                    },
                    Failure::Refused(Refusal::LinkIntoProc, EACCES)},
        RefusalCase{"LockFileIsAFifo",
                    [](const ConfigHome& home) { mkfifo((home.config() + "/.98CD.ini.lock").c_str(), 0600); },
                    Failure::Refused(Refusal::LockNotUsable, EACCES)},
        RefusalCase{"LockFileWithAnotherName",
                    [](const ConfigHome& home) {
                        WriteFile(home.dir() / "other", "");
                        // Empty, private and the writer's own, so the second name is all that is
                        // wrong with this lock file.
                        chmod((home.dir() / "other").c_str(), 0600);
                        link((home.dir() / "other").c_str(), (home.config() + "/.98CD.ini.lock").c_str());
                    },
                    Failure::Refused(Refusal::LockNotUsable, EACCES)},
        RefusalCase{"Utf16FileAndAValueOfNoUtf8",
                    [](const ConfigHome& home) { WriteFile(home.ini(), "\xFF\xFE[\0A\0]\0"s); },
                    Failure::Refused(Refusal::MixedEncoding, EILSEQ), "Win98CD", "path", "\xFF"},
        RefusalCase{"Utf16FileCutWithinAUnit",
                    [](const ConfigHome& home) { WriteFile(home.ini(), "\xFF\xFE[\0A\0]"s); },
                    Failure::Refused(Refusal::MixedEncoding, EILSEQ)}),
    [](const auto& info) { return std::string(info.param.name); });

// The lock held by another open file of this process, as a writer of
// another process would hold it: waited for briefly, then refused.
TEST(ProfileRefusalLock, LockHeld)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    // Mode 0600, as the writer makes it; a lock file that others may open would be given up for a
    // new one, and the held lock would not matter.
    const int lock = open((home.config() + "/.98CD.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    // flock binds the lock to this open file, not to the process, so the writer's own open of the
    // same file conflicts with it.
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    EXPECT_EQ(WhyRefused(), Failure::Refused(Refusal::LockHeld, EWOULDBLOCK));
    // No other descriptor shares this open file, so closing it releases the lock.
    close(lock);
    EXPECT_EQ(WhyRefused(), std::nullopt) << "once it is let go";
}

// A path that ends where no file's name is.
TEST(ProfileRefusalPath, PathOfAFolder)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    // The folder exists, so the refusal is about the last part of the path: empty, "." or "..",
    // none of which can name a file.
    for (const std::string& path : {home.config() + "/", home.config() + "/.", home.config() + "/.."}) {
        SCOPED_TRACE(path);
        const outcome::Result<void> written = WriteProfileKey("Win98CD", "path", "D:\\WIN98", path);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.failure(), Failure::Refused(Refusal::NoFileName, EINVAL));
    }
}

}  // namespace
