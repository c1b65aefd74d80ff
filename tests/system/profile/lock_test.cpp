// Who can make the writer wait: a process of the same user for a moment,
// nobody else at all.
#include "config_home.h"
#include "privileged.h"
#include "processes.h"
#include "record_writes.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace {

// True once the process sleeps between two tries of a lock that it cannot
// take: the writer's only sleep.
bool WaitsForTheLock(pid_t process)
{
    std::ifstream syscall("/proc/" + std::to_string(process) + "/syscall");
    long number = -1;
    syscall >> number;
    return number == SYS_clock_nanosleep || number == SYS_nanosleep;
}

struct LockCase
{
    const char* name;
    bool nobody;           // the holder is the user nobody, else the same user
    bool onFolder;         // holds the folder, else the lock file
    mode_t folderMode;
    bool letsGo;           // the holder lets go once the writer waits, else holds it for good
    bool written;
    double leastSeconds;   // the writer waited at least this long
};

class ProfileLock : public testing::TestWithParam<LockCase>
{
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

TEST_P(ProfileLock, WaitsOnlyBrieflyAndOnlyForItsOwnUser)
{
    const LockCase& c = GetParam();
    if (c.nobody && geteuid() != 0)
        GTEST_SKIP() << "needs root to become nobody";
    ConfigHome home;
    chmod(home.dir().path().c_str(), 0755);
    mkdir(home.config().c_str(), c.folderMode);
    chmod(home.config().c_str(), c.folderMode);
    const std::string before = "[Win98CD]\npath=E:\\\n";
    WriteFile(home.ini(), before);
    const std::string held = c.onFolder ? home.config() : home.config() + "/.98CD.ini.lock";
    // The writer's own lock file, as an earlier write leaves it; flock would
    // make one that others may open, which the writer would give up.
    if (!c.nobody && !c.onFolder) {
        WriteFile(held, "");
        chmod(held.c_str(), 0600);
    }

    // -o: flock alone holds the lock, not its sleep, so that the lock is free
    // once Stop has reaped it.
    std::vector<std::string> holder = {"flock", "-o", held, "sleep", "60"};
    pid_t holding = Start(c.nobody ? AsNobody(holder) : holder);
    ASSERT_TRUE(WaitUntilHeld(held)) << "the holder did not take the lock";

    const auto start = std::chrono::steady_clock::now();
    const pid_t writer = fork();
    if (writer == 0) {
        alarm(60);
        _exit(Writes() ? 0 : 1);
    }
    if (c.letsGo) {
        // Seen once is enough: between its sleeps the writer tries the lock.
        bool waits = false;
        for (int tries = 0; tries < 6000 && !(waits = WaitsForTheLock(writer)); ++tries)
            usleep(1000);
        EXPECT_TRUE(waits) << "the writer did not wait for the lock";
        EXPECT_EQ(ReadFile(home.ini()), before) << "written while the lock was held";
        Stop(holding);
    }
    const int status = Wait(writer);
    const double took = SecondsSince(start);
    if (!c.letsGo)
        Stop(holding);

    EXPECT_EQ(status, c.written ? 0 : 1) << 128 + SIGALRM << " is a writer that hung";
    EXPECT_EQ(ReadFile(home.ini()), c.written ? "[Win98CD]\npath=D:\\WIN98\n" : before);
    EXPECT_GE(took, c.leastSeconds);
    struct stat lock;
    EXPECT_EQ(lstat((home.config() + "/.98CD.ini.lock").c_str(), &lock), 0) << "the lock file stays";
}

INSTANTIATE_TEST_SUITE_P(
    Holders, ProfileLock,
    testing::Values(
        // The folder lock of older writers does not concern this one.
        LockCase{"OtherUserLocksTheFolder", true, true, 0755, false, true, 0},
        // In a folder that anyone may write, another user can make the lock
        // file first: it is not the caller's, so it is refused, not waited for.
        LockCase{"OtherUserMadeTheLockFile", true, false, 0777, false, false, 0},
        LockCase{"SameUserHoldsTheLockFile", false, false, 0700, false, false, 1.5},
        LockCase{"SameUserReleasesItSoon", false, false, 0700, true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A lock file opened up by hand, and held by another user who opened it
// meanwhile: given up for a new one that only the owner can open, so that
// the write goes on at once.
TEST(ProfileLockFile, OpenedUpLockHeldByAnotherUserIsReplaced)
{
    SKIP_UNLESS_ROOT("become nobody");
    ConfigHome home;
    chmod(home.dir().path().c_str(), 0755);
    mkdir(home.config().c_str(), 0755);
    const std::string lock = home.config() + "/.98CD.ini.lock";
    ASSERT_TRUE(Writes());
    chmod(lock.c_str(), 0644);
    struct stat opened;
    ASSERT_EQ(stat(lock.c_str(), &opened), 0);
    pid_t holding = Start(AsNobody({"flock", "-o", lock, "sleep", "60"}));
    ASSERT_TRUE(WaitUntilHeld(lock)) << "nobody did not take the lock";

    const int status = InChild([] { return Writes(); });
    Stop(holding);
    EXPECT_EQ(status, 0);
    struct stat now;
    ASSERT_EQ(stat(lock.c_str(), &now), 0);
    EXPECT_NE(now.st_ino, opened.st_ino);
    EXPECT_EQ(now.st_mode & 0777, 0600u);
    EXPECT_NE(RunToEnd(AsNobody({"flock", "-n", lock, "true"})), 0) << "another user could take it";
}

struct LinkedCase
{
    const char* name;
    bool rootsFile;  // else the writer's own, linked by itself
};

void PrintTo(const LinkedCase& c, std::ostream* os) { *os << c.name; }

class ProfileLinkedLock : public testing::TestWithParam<LinkedCase>
{
};

// A lock file with another name could be any file of the writer's, or, with
// fs.protected_hardlinks off, a file of root's that the folder's owner
// linked: the writer would write its note over it and cut it short.
TEST_P(ProfileLinkedLock, IsNotUsedAndTheOtherFileStays)
{
    std::optional<ScopedSysctl> unprotected;
    ConfigHome home;
    const std::string other = home.dir() / "other-name";
    const std::string lock = home.config() + "/.98CD.ini.lock";
    const std::string content = "root:$6$salt$hash:19000:0:99999:7:::\n" + std::string(600, 'x');
    WriteFile(other, content);
    chmod(other.c_str(), 0640);
    if (GetParam().rootsFile) {
        SKIP_UNLESS_ROOT("change a sysctl and become nobody");
        unprotected.emplace("fs/protected_hardlinks", "0");
        ASSERT_TRUE(unprotected->set()) << "cannot set fs.protected_hardlinks";
        chmod(home.dir().path().c_str(), 0755);
        mkdir(home.config().c_str(), 0700);
        chown(home.config().c_str(), kNobody, kNobody);
        ASSERT_EQ(RunToEnd(AsNobody({"ln", other, lock})), 0) << "nobody could not link root's file";
    } else {
        mkdir(home.config().c_str(), 0700);
        ASSERT_EQ(link(other.c_str(), lock.c_str()), 0);
    }
    WriteFile(home.ini(), "[Win98CD]\npath=E:\\\n");
    if (GetParam().rootsFile)
        chown(home.ini().c_str(), kNobody, kNobody);

    EXPECT_FALSE(Writes());
    EXPECT_EQ(ReadFile(other), content);
    struct stat status;
    ASSERT_EQ(stat(other.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(home.ini()), "[Win98CD]\npath=E:\\\n");
}

INSTANTIATE_TEST_SUITE_P(Links, ProfileLinkedLock,
                         testing::Values(LinkedCase{"WritersOwnFile", false},
                                         LinkedCase{"RootsFileLinkedByTheUser", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileLockFile, LockInTheWayIsRefusedWithoutBlocking)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    const std::string lock = home.config() + "/.98CD.ini.lock";
    const std::string target = home.dir() / "elsewhere";
    WriteFile(target, "keep");
    for (auto make : {+[](const std::string& lock, const std::string&) { mkfifo(lock.c_str(), 0600); },
                      +[](const std::string& lock, const std::string& target) { symlink(target.c_str(), lock.c_str()); },
                      +[](const std::string& lock, const std::string&) { mkdir(lock.c_str(), 0700); }}) {
        make(lock, target);
        EXPECT_EQ(InChild([] { return Writes(); }), 1);
        EXPECT_EQ(ReadFile(target), "keep");
        EXPECT_FALSE(Writes());
        std::remove(lock.c_str());
    }
    EXPECT_TRUE(Writes());
}

}  // namespace
