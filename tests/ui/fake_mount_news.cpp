/*
 * One flag and an eventfd stand for however many mounts were fed: Feed sets both, and a single
 * Take clears both.
 */
#include "fake_mount_news.h"

#include <cstdint>
#include <cstdlib>
#include <sys/eventfd.h>
#include <unistd.h>

FakeMountNews::FakeMountNews() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (fd_ < 0)
        std::abort();
}

FakeMountNews::~FakeMountNews()
{
    close(fd_);
}

void FakeMountNews::Take()
{
    std::uint64_t count;
    // One read resets the whole count.
    [[maybe_unused]] ssize_t got = read(fd_, &count, sizeof count);
    waiting_ = false;
}

void FakeMountNews::Feed()
{
    waiting_ = true;
    const std::uint64_t one = 1;
    if (write(fd_, &one, sizeof one) != sizeof one)
        std::abort();
}
