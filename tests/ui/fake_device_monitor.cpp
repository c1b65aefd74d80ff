/*
 * Keeps fed names in a list beside an eventfd: Feed adds to both, making the descriptor readable,
 * and Take empties both.
 */
#include "fake_device_monitor.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <sys/eventfd.h>
#include <unistd.h>

FakeDeviceMonitor::FakeDeviceMonitor() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (fd_ < 0)
        std::abort();
}

FakeDeviceMonitor::~FakeDeviceMonitor()
{
    close(fd_);
}

std::vector<std::string> FakeDeviceMonitor::Take()
{
    // Clears the count, so the descriptor is readable again only on new news.
    std::uint64_t count;
    // Non-blocking, so with nothing fed the read fails at once and the list returned is empty.
    [[maybe_unused]] ssize_t got = read(fd_, &count, sizeof count);
    return std::exchange(waiting_, {});
}

void FakeDeviceMonitor::Feed(const std::string& name)
{
    waiting_.push_back(name);
    const std::uint64_t one = 1;
    if (write(fd_, &one, sizeof one) != sizeof one)
        std::abort();
}
