// A signal may interrupt a system call before it does anything (on NFS, or
// with a handler installed without SA_RESTART): the call is tried again and
// the write goes on. Here every call of the writer and the reader that can
// be interrupted is, once, by a seccomp filter whose supervisor answers the
// first try of each call with EINTR and lets the next one through.
#include "config_home.h"
#include "processes.h"
#include "profile/reader.h"
#include "profile/writer.h"

#include <atomic>
#include <cstddef>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <vector>

namespace {

const long kInterruptible[] = {
    SYS_openat,    SYS_newfstatat, SYS_fstat,     SYS_statx,     SYS_readlinkat,  SYS_pread64,   SYS_pwrite64,
    SYS_copy_file_range, SYS_fsync, SYS_ftruncate, SYS_fchown,   SYS_fchmod,      SYS_fsetxattr, SYS_fgetxattr,
    SYS_flistxattr, SYS_fremovexattr, SYS_renameat, SYS_renameat2, SYS_linkat,    SYS_unlinkat,  SYS_mkdirat,
    SYS_flock,     SYS_getrandom,  SYS_fstatfs};
constexpr size_t kMostCalls = 512;

// Sends each of those calls of this thread to the supervisor. The filter
// binds this thread alone, so the supervisor's own calls are not sent.
int SuperviseThisThread()
{
    std::vector<sock_filter> filter = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    const auto count = static_cast<unsigned char>(std::size(kInterruptible));
    for (unsigned char i = 0; i < count; ++i)
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(kInterruptible[i]),
                                  static_cast<unsigned char>(count - i), 0));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    sock_fprog program = {static_cast<unsigned short>(filter.size()), filter.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return static_cast<int>(syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
}

// Answers the first try of each call with EINTR and lets its next one run.
void Supervise(const std::atomic<int>& listener, std::atomic<int>& interrupted)
{
    bool interruptedLast[kMostCalls] = {};
    while (listener < 0)
        std::this_thread::yield();
    for (;;) {
        seccomp_notif request = {};
        if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &request) != 0)
            continue;
        seccomp_notif_resp response = {};
        response.id = request.id;
        bool& last = interruptedLast[static_cast<size_t>(request.data.nr) % kMostCalls];
        last = !last;
        if (last) {
            response.error = -EINTR;
            ++interrupted;
        } else {
            response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        }
        ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &response);
    }
}

// The writes and reads of a record, from a missing folder on; empty when
// all of them went as without interruptions.
std::string WritesAndReads()
{
    if (!WritePrivateProfileStringA("Win98CD", "path", "D:\\ONE", "98CD.ini"))
        return "the first write failed";
    if (!WritePrivateProfileStringA("Win98CD", "other", "1", "98CD.ini") ||
        !WritePrivateProfileStringA("Win98CD", "path", "D:\\TWO", "98CD.ini"))
        return "a rewrite failed";
    if (GetPrivateProfileValue("Win98CD", "path", "98CD.ini").value != "D:\\TWO")
        return "the read failed";
    return "";
}

TEST(ProfileInterrupted, EveryInterruptedCallIsTriedAgain)
{
    ConfigHome home;
    EXPECT_EQ(ReportFromChild([]() -> std::string {
                  std::atomic<int> listener = -1, interrupted = 0;
                  std::thread(Supervise, std::cref(listener), std::ref(interrupted)).detach();
                  listener = SuperviseThisThread();
                  if (listener < 0)
                      return "cannot install the seccomp filter";
                  const std::string result = WritesAndReads();
                  if (result.empty() && interrupted < 20)
                      return "only " + std::to_string(interrupted) + " calls were interrupted";
                  return result;
              }),
              "");
    EXPECT_EQ(ReadFile(home.ini()), "[Win98CD]\npath=D:\\TWO\nother=1\n");
    EXPECT_EQ(ListFolder(home.config()), ".98CD.ini.lock 98CD.ini ");
}

}  // namespace
