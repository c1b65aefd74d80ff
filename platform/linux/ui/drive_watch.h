// Tells the drive box when the host's drives may have changed, with no
// timer while nothing happens: the kernel flags the mount table when a file
// system is mounted or unmounted, and the device monitor says when an
// optical drive or its disc comes or goes; a disc image's name read in the
// background tells when it is known.
#pragma once

#include "device_monitor.h"
#include "image_labels.h"
#include "mount_table_watch.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

class QSocketNotifier;

class DriveWatch : public QObject
{
    Q_OBJECT

public:
    // A look is followed by a pause of twenty times its length, and at
    // least this long.
    static constexpr std::chrono::milliseconds kShortestPause{100};

    // Watches the devices too when there is a monitor.
    DriveWatch(std::shared_ptr<DeviceMonitor> devices, QObject* parent,
               std::chrono::milliseconds shortestPause = kShortestPause);

    // Hears too when a disc image's name is known; none for null.
    void HearImageLabels(std::shared_ptr<ImageLabels> labels);

Q_SIGNALS:
    // At once for the first news, then at most once a pause for all the
    // news of a burst: a machine that mounts and unmounts all the time (a
    // container host) does not keep the dialog looking.
    void Changed();

private:
    void Heard();
    void PauseOver();

    MountTableWatch mounts_;
    std::shared_ptr<DeviceMonitor> devices_;
    std::shared_ptr<ImageLabels> imageLabels_;
    QSocketNotifier* mountNews_ = nullptr;
    QTimer pause_;
    std::chrono::milliseconds shortestPause_;
    bool heardInPause_ = false;
};
