/*
 * Wraps a udev netlink monitor, limited to whole disks, as a descriptor for an event loop. When it
 * turns readable, Take empties the queue and returns the devices' kernel names, one per event, so
 * a name can occur twice.
 */
#include "discs/device_monitor.h"

#include <libudev.h>

namespace {

class UdevMonitor final : public DeviceMonitor
{
public:
    UdevMonitor(udev* context, udev_monitor* monitor) : context_(context), monitor_(monitor) {}
    ~UdevMonitor() override
    {
        udev_monitor_unref(monitor_);
        udev_unref(context_);
    }
    // The object owns one reference to each handle; a copy would release them a second time.
    UdevMonitor(const UdevMonitor&) = delete;
    UdevMonitor& operator=(const UdevMonitor&) = delete;

    int Descriptor() const override { return udev_monitor_get_fd(monitor_); }

    std::vector<std::string> Take() override
    {
        std::vector<std::string> names;
        // The monitor's socket does not block: this ends when nothing waits.
        while (udev_device* device = udev_monitor_receive_device(monitor_)) {
            if (const char* name = udev_device_get_sysname(device))
                names.emplace_back(name);
            // Each received device is ours to release, and its name has been copied by then.
            udev_device_unref(device);
        }
        return names;
    }

private:
    udev* context_;
    udev_monitor* monitor_;
};

}  // namespace

std::shared_ptr<DeviceMonitor> OpenUdevMonitor()
{
    udev* context = udev_new();
    if (!context)
        return nullptr;
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    // The filter is added before receiving is enabled, which puts it in force.
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "block", "disk") < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    return std::make_shared<UdevMonitor>(context, monitor);
}
