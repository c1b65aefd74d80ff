// What the writer does to the files around the record and to the record's
// own attributes: it touches only its own files, keeps owner, group, mode
// and extended attributes, refuses what it may not or cannot rewrite, keeps
// holes, and leaves the umask alone.
#include "config_home.h"
#include "processes.h"
#include "record_writes.h"

#include <atomic>
#include <functional>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <thread>

namespace {

struct stat StatOf(const std::string& path)
{
    struct stat status = {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status;
}

std::string Attribute(const std::string& path, const char* name)
{
    char value[256];
    ssize_t got = getxattr(path.c_str(), name, value, sizeof value);
    return got < 0 ? "(none)" : std::string(value, static_cast<size_t>(got));
}

// A folder that nobody can reach: the test folder itself is private.
void OpenToOthers(const ConfigHome& home, mode_t configMode)
{
    chmod(home.dir().path().c_str(), 0755);
    mkdir(home.config().c_str(), configMode);
    chmod(home.config().c_str(), configMode);
}

TEST(ProfileFiles, OnlyItsOwnFilesAreTouched)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    const std::string config = home.config() + "/";
    const std::vector<std::string> others = {".98CD.ini.backup", ".98CD.ini.old-v1", ".98CD.ini.abc123",
                                             ".98CD.ini.new-000000000000", ".98CD.ini.lock.old"};
    for (const std::string& name : others)
        WriteFile(config + name, name);
    ASSERT_EQ(symlink("98CD.ini", (config + ".98CD.ini.link00").c_str()), 0);
    WriteFile(home.ini(), "[Win98CD]\npath=E:\\\n");

    ASSERT_TRUE(Writes());
    // A note that names someone else's file, as a crash could have left it
    // had that file taken a dead writer's name: not the noted inode, so kept.
    WriteFile(config + ".98CD.ini.lock", "1 1 .98CD.ini.backup\n");
    ASSERT_TRUE(Writes("D:\\OTHER"));

    // What a writer killed between naming its new file and renaming it
    // leaves: that very inode, noted in the lock, goes with the next write.
    const std::string leftover = config + ".98CD.ini.new-0123456789ab";
    WriteFile(leftover, "[Win98CD]\npath=D:\\HALF\n");
    const struct stat left = StatOf(leftover);
    WriteFile(config + ".98CD.ini.lock", std::to_string(left.st_dev) + " " + std::to_string(left.st_ino) +
                                             " .98CD.ini.new-0123456789ab\n");
    ASSERT_TRUE(Writes("D:\\OTHER"));
    EXPECT_NE(access(leftover.c_str(), F_OK), 0) << "the noted leftover stays";

    // Noted before it had an inode, a writer's file is empty and made after
    // the note; an empty file that was there before it is someone else's.
    const std::string empty = config + ".98CD.ini.new-aaaaaaaaaaaa";
    WriteFile(empty, "");
    usleep(50000);
    WriteFile(config + ".98CD.ini.lock", "0 0 .98CD.ini.new-aaaaaaaaaaaa\n");
    ASSERT_TRUE(Writes("D:\\THIRD"));
    EXPECT_EQ(access(empty.c_str(), F_OK), 0) << "an empty file older than the note was removed";
    WriteFile(config + ".98CD.ini.lock", "0 0 .98CD.ini.new-bbbbbbbbbbbb\n");
    usleep(50000);
    WriteFile(config + ".98CD.ini.new-bbbbbbbbbbbb", "");
    ASSERT_TRUE(Writes("D:\\FOURTH"));
    EXPECT_NE(access((config + ".98CD.ini.new-bbbbbbbbbbbb").c_str(), F_OK), 0) << "the writer's own stays";

    for (const std::string& name : others)
        EXPECT_EQ(ReadFile(config + name), name) << name;
    EXPECT_TRUE(S_ISLNK(StatOf(config + ".98CD.ini.link00").st_mode));
    EXPECT_EQ(ReadFile(home.ini()), "[Win98CD]\npath=D:\\FOURTH\n");
    struct stat lock = StatOf(config + ".98CD.ini.lock");
    EXPECT_TRUE(S_ISREG(lock.st_mode));
    EXPECT_EQ(lock.st_mode & 0777, 0600u);
}

// Root saving a user's record (sudo -E) leaves it the user's, as it was.
TEST(ProfileFiles, ReplacementKeepsOwnerGroupModeAndAttributes)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to own files for another user";
    ConfigHome home;
    OpenToOthers(home, 0700);
    ASSERT_EQ(chown(home.config().c_str(), kNobody, kNobody), 0);
    WriteFile(home.ini(), "[Win98CD]\npath=E:\\\n");
    ASSERT_EQ(chown(home.ini().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(home.ini().c_str(), 0640), 0);
    ASSERT_EQ(setxattr(home.ini().c_str(), "user.origin", "cd", 2, 0), 0);
    // An ACL that also lets user 1234 read: version 2, then tag, permissions, id.
    const uint8_t acl[] = {2, 0, 0, 0, 1, 0, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 4, 0, 0xD2, 4, 0, 0,
                           4, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                           0x20, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    const bool aclSet = setxattr(home.ini().c_str(), "system.posix_acl_access", acl, sizeof acl, 0) == 0;
    const std::string aclBefore = Attribute(home.ini(), "system.posix_acl_access");
    const mode_t modeBefore = StatOf(home.ini()).st_mode;

    ASSERT_TRUE(Writes());
    const struct stat after = StatOf(home.ini());
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_gid, kNobody);
    EXPECT_EQ(after.st_mode, modeBefore);
    EXPECT_EQ(Attribute(home.ini(), "user.origin"), "cd");
    if (aclSet) {
        EXPECT_EQ(Attribute(home.ini(), "system.posix_acl_access"), aclBefore);
    }
    EXPECT_EQ(ReadFile(home.ini()), "[Win98CD]\npath=D:\\WIN98\n");
    // And the user can go on writing it, lock included.
    EXPECT_EQ(RunToEnd(AsNobody(RecordKey(home.ini(), "D:\\MINE"))), 0);
    EXPECT_EQ(ReadFile(home.ini()), "[Win98CD]\npath=D:\\MINE\n");
}

struct ReadOnlyCase
{
    const char* name;
    mode_t mode;
};

class ProfileReadOnly : public testing::TestWithParam<ReadOnlyCase>
{
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

// The Linux form of the read-only attribute: no write bit at all. It holds
// for root too, as the attribute does.
TEST_P(ProfileReadOnly, IsRefusedAndLeftAsItIs)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    const std::string before = "[Win98CD]\npath=E:\\\n";
    WriteFile(home.ini(), before);
    chmod(home.ini().c_str(), GetParam().mode);
    const ino_t inode = StatOf(home.ini()).st_ino;
    EXPECT_FALSE(Writes());
    EXPECT_EQ(StatOf(home.ini()).st_ino, inode);
    EXPECT_EQ(StatOf(home.ini()).st_mode & 07777, GetParam().mode);
    // A normal user cannot read a file without bits; give them back first.
    chmod(home.ini().c_str(), 0600);
    EXPECT_EQ(ReadFile(home.ini()), before);
}

INSTANTIATE_TEST_SUITE_P(Modes, ProfileReadOnly,
                         testing::Values(ReadOnlyCase{"ReadableByAll", 0444}, ReadOnlyCase{"OwnerOnly", 0400},
                                         ReadOnlyCase{"Executable", 0555}, ReadOnlyCase{"NoBits", 0000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another user's file in a folder that the caller may write: the rename
// alone would replace it.
TEST(ProfileFiles, FileTheCallerMayNotWriteIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file for another user";
    ConfigHome home;
    OpenToOthers(home, 0777);
    const std::string before = "[Win98CD]\npath=E:\\\n";
    WriteFile(home.ini(), before);
    chmod(home.ini().c_str(), 0644);
    EXPECT_EQ(RunToEnd(AsNobody(RecordKey(home.ini(), "D:\\NOBODY"))), 1);
    EXPECT_EQ(ReadFile(home.ini()), before);
    EXPECT_EQ(StatOf(home.ini()).st_uid, 0u);
}

struct NotRegularCase
{
    const char* name;
    // Puts something that is not a regular file at the record's name;
    // returns what describes it afterwards, to see that it was not touched.
    std::function<void(const std::string& ini, const std::string& dir)> make;
    bool needsRoot = false;
};

class ProfileNotRegular : public testing::TestWithParam<NotRegularCase>
{
};

void PrintTo(const NotRegularCase& c, std::ostream* os) { *os << c.name; }

std::string Describe(const std::string& path)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0)
        return "missing";
    return std::to_string(status.st_mode) + " " + std::to_string(status.st_ino) + " " +
           std::to_string(status.st_size);
}

TEST_P(ProfileNotRegular, IsRefusedAtOnce)
{
    if (GetParam().needsRoot && geteuid() != 0)
        GTEST_SKIP() << "needs root";
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    GetParam().make(home.ini(), home.dir().path());
    const std::string before = Describe(home.ini());
    EXPECT_EQ(InChild([] { return Writes(); }), 1) << "1 is refused, " << 128 + SIGALRM << " hung";
    EXPECT_EQ(Describe(home.ini()), before);
    // Nothing is made beside what is no record: no lock in the folder, and
    // none beside the folder that a link leads to.
    EXPECT_EQ(ListFolder(home.config()).find(".98CD.ini.lock"), std::string::npos);
    const std::string& dir = home.dir().path();
    const std::string beside = dir.substr(0, dir.rfind('/')) + "/." + dir.substr(dir.rfind('/') + 1) + ".lock";
    EXPECT_NE(access(beside.c_str(), F_OK), 0) << beside;
}

// /dev/stdout of a launcher that logs to a file: the log must stay as it is.
TEST(ProfileFiles, LinkToStandardOutputIsRefused)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    const std::string log = home.dir() / "launcher.log";
    WriteFile(log, "started\n");
    const ino_t inode = StatOf(log).st_ino;
    ASSERT_EQ(symlink("/dev/stdout", home.ini().c_str()), 0);
    const int status = InChild([&] {
        int fd = open(log.c_str(), O_WRONLY | O_APPEND);
        dup2(fd, STDOUT_FILENO);
        return Writes();
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ReadFile(log), "started\n");
    EXPECT_EQ(StatOf(log).st_ino, inode);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProfileNotRegular,
    testing::Values(
        NotRegularCase{"Fifo", [](const std::string& ini, const std::string&) { mkfifo(ini.c_str(), 0600); }},
        NotRegularCase{"LinkToFifo",
                       [](const std::string& ini, const std::string& dir) {
                           mkfifo((dir + "/fifo").c_str(), 0600);
                           symlink((dir + "/fifo").c_str(), ini.c_str());
                       }},
        NotRegularCase{"Socket",
                       [](const std::string& ini, const std::string&) {
                           int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                           sockaddr_un address = {};
                           address.sun_family = AF_UNIX;
                           ini.copy(address.sun_path, sizeof address.sun_path - 1);
                           bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
                           close(fd);
                       }},
        NotRegularCase{"Directory", [](const std::string& ini, const std::string&) { mkdir(ini.c_str(), 0700); }},
        NotRegularCase{"LinkToDirectory",
                       [](const std::string& ini, const std::string& dir) { symlink(dir.c_str(), ini.c_str()); }},
        NotRegularCase{"Device",
                       [](const std::string& ini, const std::string&) { mknod(ini.c_str(), S_IFCHR | 0600, makedev(1, 3)); },
                       true},
        NotRegularCase{"LinkToDevice",
                       [](const std::string& ini, const std::string& dir) {
                           mknod((dir + "/null").c_str(), S_IFCHR | 0600, makedev(1, 3));
                           symlink((dir + "/null").c_str(), ini.c_str());
                       },
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes around the edit are copied, holes as holes: a sparse record
// stays sparse.
TEST(ProfileFiles, HolesStayHoles)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    constexpr off_t kHole = 256 << 20;
    const std::string head = "[Win98CD]\npath=E:\\\n";
    WriteFile(home.ini(), head);
    {
        int fd = open(home.ini().c_str(), O_WRONLY);
        ASSERT_EQ(pwrite(fd, "tail\n", 5, static_cast<off_t>(head.size()) + kHole), 5);
        close(fd);
    }
    const struct stat before = StatOf(home.ini());
    if (before.st_blocks * 512 > kHole / 2)
        GTEST_SKIP() << "the file system here keeps no holes";

    ASSERT_TRUE(Writes("D:\\WIN98\\LONGER"));
    const struct stat after = StatOf(home.ini());
    EXPECT_EQ(after.st_size, before.st_size + 12);
    EXPECT_LT(after.st_blocks * 512, 1 << 20) << "the hole was written out";
    std::ifstream in(home.ini(), std::ios::binary);
    std::string start(head.size() + 12, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, "[Win98CD]\npath=D:\\WIN98\\LONGER\n");
    in.seekg(-5, std::ios::end);
    std::string end(5, '\0');
    in.read(end.data(), 5);
    EXPECT_EQ(end, "tail\n");
}

// The umask as the process sees it from another thread.
mode_t UmaskNow()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 07777;
}

TEST(ProfileFiles, NewFileTakesTheUmaskWhichStaysUnchanged)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    for (mode_t mask : {022, 027, 077}) {
        SCOPED_TRACE(mask);
        const mode_t saved = umask(mask);
        std::atomic<bool> stop = false;
        std::atomic<int> reads = 0, changes = 0;
        std::thread watcher([&] {
            while (!stop) {
                changes += UmaskNow() != mask;
                ++reads;
            }
        });
        for (int round = 0; round < 100; ++round) {
            unlink(home.ini().c_str());
            ASSERT_TRUE(Writes());
        }
        stop = true;
        watcher.join();
        umask(saved);
        EXPECT_GT(reads, 0);
        EXPECT_EQ(changes, 0) << "another thread saw the umask change";
        EXPECT_EQ(StatOf(home.ini()).st_mode & 0777, 0666 & ~mask);
    }
}

}  // namespace
