// Write failures made without permission bits, which root ignores, and
// writers racing each other.
#include "IniFiles.h"
#include "config_home.h"
#include "record_writes.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ProfileFailure, IniIsADirectory)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    mkdir(home.ini().c_str(), 0700);
    EXPECT_FALSE(Writes());
    EXPECT_EQ(ListFolder(home.config()), "98CD.ini ") << "a lock beside what is no record";
    EXPECT_EQ(ListFolder(home.ini()), "");
}

TEST(ProfileFailure, ConfigDirectoryIsAFile)
{
    ConfigHome home;
    WriteFile(home.config(), "not a folder");
    EXPECT_FALSE(Writes());
    EXPECT_EQ(WhyRefused(), outcome::Failure::Of(ENOTDIR));
    EXPECT_EQ(ReadFile(home.config()), "not a folder");
}

TEST(ProfileFailure, FileSizeLimitBelowNewSize)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    const std::string before = "[Other]\n" + std::string(3000, 'x') + "=1\n";
    WriteFile(home.ini(), before);

    pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        if (Writes(std::string(2000, 'v')))
            _exit(1);
        _exit(WhyRefused(std::string(2000, 'v')) == outcome::Failure::Of(EFBIG) ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed (1), as too large (2)";
    EXPECT_EQ(ReadFile(home.ini()), before);
    EXPECT_EQ(ListFolder(home.config()), ".98CD.ini.lock 98CD.ini ");
}

// The virtual memory the process has now, in bytes.
rlim_t VirtualSize()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmSize:"))
            return std::stoul(line.substr(7)) * 1024;
    return 0;
}

struct MemoryCase
{
    const char* name;
    rlim_t margin;  // address space left over what the process has
    bool mustWrite;
};

class ProfileMemory : public testing::TestWithParam<MemoryCase>
{
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }

// A 50 MB record under a memory limit (ulimit -v): the bytes are copied,
// not held, so a little room is enough; with none, the write fails with
// the program's own message, never another exception.
TEST_P(ProfileMemory, LimitGivesWriteOrOwnMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    std::string before = "[Other]\n";
    while (before.size() < 50 << 20)
        before += "key" + std::to_string(before.size()) + "=" + std::string(100, 'v') + "\n";
    before += "[Win98CD]\npath=E:\\\n";
    WriteFile(home.ini(), before);
    const std::string after = before.substr(0, before.size() - 4) + "D:\\WIN98\n";

    pid_t child = fork();
    if (child == 0) {
        const rlim_t limit = VirtualSize() + GetParam().margin;
        rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
        try {
            TIniFile("98CD.ini").WriteString("Win98CD", "path", "D:\\WIN98");
            _exit(0);
        } catch (const Exception& e) {
            _exit(e.Message() == "Unable to write to 98CD.ini" ? 1 : 3);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), 2) << "an exception other than the program's own";
    EXPECT_NE(WEXITSTATUS(status), 3) << "another message";
    if (GetParam().mustWrite) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const std::string content = ReadFile(home.ini());
    EXPECT_TRUE(content == (WEXITSTATUS(status) == 0 ? after : before));
}

INSTANTIATE_TEST_SUITE_P(Limits, ProfileMemory,
                         testing::Values(MemoryCase{"RoomForPieces", 16 << 20, true},
                                         MemoryCase{"NoRoomAtAll", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each round adds a new key, so a write that ran on stale content would
// drop one of another writer's keys for good. The lock is waited for only
// briefly, so under a loaded machine a write may be refused; the writer then
// tries again, as a user would press OK again.
TEST(ProfileConcurrency, WritersKeepEveryKey)
{
    ConfigHome home;
    constexpr int kRounds = 100;
    constexpr int kTries = 20;
    const std::vector<std::string> prefixes = {"a", "b", "c", "d"};
    auto writer = [&](const std::string& prefix) {
        pid_t child = fork();
        if (child == 0) {
            for (int round = 0; round < kRounds; ++round) {
                int tries = 1;
                while (!Writes("1", prefix + std::to_string(round)))
                    if (++tries > kTries)
                        _exit(1);
            }
            _exit(0);
        }
        return child;
    };
    std::vector<pid_t> children;
    for (const std::string& prefix : prefixes)
        children.push_back(writer(prefix));
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string content = ReadFile(home.ini());
    EXPECT_TRUE(content.starts_with("[Win98CD]\n"));
    for (const std::string& prefix : prefixes)
        for (int round = 0; round < kRounds; ++round)
            EXPECT_NE(content.find("\n" + prefix + std::to_string(round) + "=1\n"), std::string::npos)
                << prefix << round << " lost";
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 1 + kRounds * 4);
    EXPECT_EQ(ListFolder(home.config()), ".98CD.ini.lock 98CD.ini ");
}

}  // namespace
