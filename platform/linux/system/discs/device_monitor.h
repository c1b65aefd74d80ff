// News of the host's devices coming, going and changing (a disc put in or
// taken out), in a form that fits an event loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

class DeviceMonitor
{
public:
    virtual ~DeviceMonitor() = default;

    // Becomes readable when news waits.
    virtual int Descriptor() const = 0;
    // The names of the devices that the waiting news is about ("sr0"),
    // read without blocking.
    virtual std::vector<std::string> Take() = 0;
};

// udev's news of block devices, once udev has handled them (so that
// /dev/disk/by-label already says the new label); null when udev cannot be
// reached.
std::shared_ptr<DeviceMonitor> OpenUdevMonitor();
