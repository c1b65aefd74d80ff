// Where the file system has no unnamed temporary files, the writer names
// its new file at once. Killed at any point, it leaves the old or the new
// record and nothing that the next write does not clear, and it removes
// nothing else. The file system's refusal is made by a seccomp filter, as
// NFS or vfat would answer. Without /proc, an unnamed file is named from its
// descriptor, or, where the kernel does not allow that, a named one is used.
#include "config_home.h"
#include "privileged.h"
#include "processes.h"
#include "profile/writer.h"

#include <cstddef>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace {

// From now on, this process and its children get EOPNOTSUPP for O_TMPFILE.
bool RefuseUnnamedFiles()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// From now on, linkat from a descriptor (AT_EMPTY_PATH) fails with ENOENT,
// as kernels before 6.10 answer a caller without CAP_DAC_READ_SEARCH.
bool RefuseLinksFromDescriptors()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_linkat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, AT_EMPTY_PATH, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOENT),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The scenario, run in a child that cannot make unnamed files; empty when
// all held, else what did not.
std::string KilledWritersWithoutUnnamedFiles(const std::string& config)
{
    if (open(config.c_str(), O_TMPFILE | O_RDWR, 0600) >= 0)
        return "unnamed temporary files are still made: the fallback is not reached";
    std::string old = "[Other]\n";
    while (old.size() < 1 << 20)
        old += "key" + std::to_string(old.size()) + "=" + std::string(60, 'v') + "\n";
    old += "[Win98CD]\npath=E:\\OLD\n";
    const std::string updated = old.substr(0, old.size() - 7) + "D:\\NEW\n";
    const std::string ini = config + "/98CD.ini";
    WriteFile(config + "/.98CD.ini.backup", "mine");
    WriteFile(ini, old);

    const auto start = std::chrono::steady_clock::now();
    if (!WritePrivateProfileStringA("Win98CD", "path", "D:\\NEW", "98CD.ini") || ReadFile(ini) != updated)
        return "the first write failed";
    const long took = static_cast<long>(SecondsSince(start) * 1e6);
    WriteFile(ini, old);
    std::mt19937 random(2024);
    std::uniform_int_distribution<long> delay(0, took * 3 / 2 + 1);
    for (int run = 0; run < 40; ++run) {
        pid_t child = fork();
        if (child == 0)
            _exit(WritePrivateProfileStringA("Win98CD", "path", "D:\\NEW", "98CD.ini") ? 0 : 1);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        Wait(child);
        const std::string content = ReadFile(ini);
        if (content != old && content != updated)
            return "run " + std::to_string(run) + " left " + std::to_string(content.size()) + " bytes";
        if (content == updated)
            WriteFile(ini, old);
    }
    if (!WritePrivateProfileStringA("Win98CD", "path", "D:\\NEW", "98CD.ini") || ReadFile(ini) != updated)
        return "the last write failed";
    if (ReadFile(config + "/.98CD.ini.backup") != "mine")
        return "another file was touched";
    const std::string left = ListFolder(config);
    if (left != ".98CD.ini.backup .98CD.ini.lock 98CD.ini ")
        return "left behind: " + left;
    return "";
}

TEST(ProfileFallback, KilledWritersWithoutUnnamedFilesLeaveNothingBehind)
{
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    EXPECT_EQ(ReportFromChild([&]() -> std::string {
                  return RefuseUnnamedFiles() ? KilledWritersWithoutUnnamedFiles(home.config())
                                              : "cannot install the seccomp filter";
              }),
              "");
}

struct NoProcCase
{
    const char* name;
    bool linksFromDescriptors;  // the kernel lets the caller link from a descriptor
};

void PrintTo(const NoProcCase& c, std::ostream* os) { *os << c.name; }

class ProfileNoProc : public testing::TestWithParam<NoProcCase>
{
};

// In a mount namespace of its own without /proc, as a container or a
// chroot may be: the write is made all the same, and leaves nothing behind.
TEST_P(ProfileNoProc, WritesAndLeavesNothingBehind)
{
    SKIP_UNLESS_ROOT("unmount /proc in a mount namespace of its own");
    ConfigHome home;
    mkdir(home.config().c_str(), 0700);
    WriteFile(home.ini(), "[Other]\nk=v\n[Win98CD]\npath=E:\\\n");
    const bool linksFromDescriptors = GetParam().linksFromDescriptors;
    EXPECT_EQ(ReportFromChild([&]() -> std::string {
                  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                      umount2("/proc", MNT_DETACH) != 0)
                      return "cannot unmount /proc in a mount namespace of its own";
                  if (access("/proc/self/fd", F_OK) == 0)
                      return "/proc is still there";
                  if (!linksFromDescriptors && !RefuseLinksFromDescriptors())
                      return "cannot install the seccomp filter";
                  for (const char* value : {"D:\\ONE", "D:\\TWO"})
                      if (!WritePrivateProfileStringA("Win98CD", "path", value, "98CD.ini"))
                          return std::string("the write of ") + value + " failed";
                  return "";
              }),
              "");
    EXPECT_EQ(ReadFile(home.ini()), "[Other]\nk=v\n[Win98CD]\npath=D:\\TWO\n");
    EXPECT_EQ(ListFolder(home.config()), ".98CD.ini.lock 98CD.ini ");
}

INSTANTIATE_TEST_SUITE_P(Kernels, ProfileNoProc,
                         testing::Values(NoProcCase{"LinksFromDescriptors", true},
                                         NoProcCase{"NoLinksFromDescriptors", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
