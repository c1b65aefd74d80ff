// News of file systems mounted and unmounted, in a form that fits an event
// loop, as DeviceMonitor is for devices.
#pragma once

#include <memory>

class MountNews
{
public:
    virtual ~MountNews() = default;

    // Becomes readable when news waits, and stays so until it is taken.
    virtual int Descriptor() const = 0;
    // Takes the waiting news without blocking: all of it is one change.
    virtual void Take() = 0;
};

// The kernel's news of this process's mount table; null when it cannot be
// watched.
std::shared_ptr<MountNews> OpenMountTableNews();
