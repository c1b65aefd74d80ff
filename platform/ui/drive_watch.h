// Tells the drive box when the host's drives may have changed, with no
// timer: the kernel flags the mount table when a file system is mounted or
// unmounted, and the device monitor says when an optical drive or its disc
// comes or goes.
#pragma once

#include "device_monitor.h"
#include "mount_table_watch.h"

#include <QObject>
#include <memory>

class DriveWatch : public QObject
{
    Q_OBJECT

public:
    // Watches the devices too when there is a monitor.
    DriveWatch(std::shared_ptr<DeviceMonitor> devices, QObject* parent);

Q_SIGNALS:
    void Changed();

private:
    MountTableWatch mounts_;
    std::shared_ptr<DeviceMonitor> devices_;
};
