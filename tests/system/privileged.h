// What the tests that need root share: the skip when not root (a failure
// where CI, which runs as root, must run them), another user who is neither
// root nor nobody, and a sysctl set for one scope.
#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

// A user with no account: files can belong to it and setpriv can become it.
inline constexpr uid_t kOtherUser = 4242;

inline bool RunByCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

#define SKIP_UNLESS_ROOT(why)                                                                  \
    do {                                                                                       \
        if (geteuid() != 0) {                                                                  \
            if (RunByCi())                                                                     \
                FAIL() << "needs root to " << why << "; CI runs as root and must run this test"; \
            GTEST_SKIP() << "needs root to " << why;                                           \
        }                                                                                      \
    } while (false)

// Sets /proc/sys/NAME for the life of the scope and puts the old value back.
// The file itself is locked meanwhile, so that tests running at the same time
// take turns and none of them puts back a value that another one set.
class ScopedSysctl
{
public:
    ScopedSysctl(const std::string& name, const std::string& value)
        : fd_(open(("/proc/sys/" + name).c_str(), O_RDWR | O_CLOEXEC))
    {
        char old[64] = {};
        if (fd_ < 0 || flock(fd_, LOCK_EX) != 0 || pread(fd_, old, sizeof old - 1, 0) <= 0)
            return;
        saved_ = old;
        set_ = pwrite(fd_, value.data(), value.size(), 0) == static_cast<ssize_t>(value.size());
    }
    ~ScopedSysctl()
    {
        if (set_)
            pwrite(fd_, saved_.data(), saved_.size(), 0);
        if (fd_ >= 0)
            close(fd_);
    }
    ScopedSysctl(const ScopedSysctl&) = delete;
    ScopedSysctl& operator=(const ScopedSysctl&) = delete;

    bool set() const { return set_; }

private:
    int fd_;
    std::string saved_;
    bool set_ = false;
};
