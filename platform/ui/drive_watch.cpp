/*
 * Merges two kernel sources into the one Changed signal, each through a socket notifier that the
 * event loop serves and this object owns as parent.
 */
#include "drive_watch.h"

#include "mount_table.h"

#include <QSocketNotifier>
#include <algorithm>

DriveWatch::DriveWatch(std::shared_ptr<DeviceMonitor> devices, QObject* parent)
    : QObject(parent), devices_(std::move(devices))
{
    // Without a descriptor, mount changes are not reported but devices still can be.
    if (mounts_.Descriptor() >= 0) {
        // The mount table is always readable; a change shows as POLLPRI.
        auto* mounts = new QSocketNotifier(mounts_.Descriptor(), QSocketNotifier::Exception, this);
        connect(mounts, &QSocketNotifier::activated, this, &DriveWatch::Changed);
    }
    if (devices_) {
        auto* news = new QSocketNotifier(devices_->Descriptor(), QSocketNotifier::Read, this);
        connect(news, &QSocketNotifier::activated, this, [this] {
            // One signal covers the whole batch, however many optical drives it names.
            const std::vector<std::string> names = devices_->Take();
            if (std::any_of(names.begin(), names.end(), mount_table::IsOpticalDrive))
                Q_EMIT Changed();
        });
    }
}
