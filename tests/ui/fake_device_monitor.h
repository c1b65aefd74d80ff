// A device monitor that a test feeds instead of udev: feeding makes its
// descriptor readable, as news makes udev's socket.
#pragma once

#include "discs/device_monitor.h"

class FakeDeviceMonitor final : public DeviceMonitor
{
public:
    FakeDeviceMonitor();
    ~FakeDeviceMonitor() override;
    FakeDeviceMonitor(const FakeDeviceMonitor&) = delete;
    FakeDeviceMonitor& operator=(const FakeDeviceMonitor&) = delete;

    int Descriptor() const override { return fd_; }
    std::vector<std::string> Take() override;

    // News of the device of that name ("sr0").
    void Feed(const std::string& name);
    // Whether news is still waiting to be taken.
    bool Waiting() const { return !waiting_.empty(); }

private:
    int fd_;
    std::vector<std::string> waiting_;
};
