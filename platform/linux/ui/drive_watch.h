// Tells the drive box when the host's drives may have changed, with no
// timer while nothing happens: the mount news says when a file system is
// mounted or unmounted, and the device monitor when an optical drive or its
// disc comes or goes; a disc image's name read in the background tells when
// it is known.
#pragma once

#include "discs/device_monitor.h"
#include "discs/image_labels.h"
#include "mounts/mount_news.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class QSocketNotifier;

// The watch's sense of time: how long a look takes, and when a pause ends.
// The host's is the steady clock and a Qt timer; a test holds its own.
class WatchClock
{
public:
    virtual ~WatchClock() = default;

    virtual std::chrono::steady_clock::time_point Now() const = 0;
    // Calls over once the pause has lasted that long; one pause at a time.
    virtual void Pause(std::chrono::milliseconds length, std::function<void()> over) = 0;
};

// The steady clock, and a Qt timer for the pause.
std::unique_ptr<WatchClock> HostWatchClock();

class DriveWatch : public QObject
{
    Q_OBJECT

public:
    // A look is followed by a pause of twenty times its length, and at
    // least this long.
    static constexpr std::chrono::milliseconds kShortestPause{100};

    // Either source of news may be null.
    DriveWatch(std::shared_ptr<DeviceMonitor> devices, std::shared_ptr<MountNews> mounts, QObject* parent,
               std::unique_ptr<WatchClock> clock = HostWatchClock());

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

    std::shared_ptr<DeviceMonitor> devices_;
    std::shared_ptr<MountNews> mounts_;
    std::unique_ptr<WatchClock> clock_;
    std::shared_ptr<ImageLabels> imageLabels_;
    QSocketNotifier* mountNews_ = nullptr;
    bool pausing_ = false;
    bool heardInPause_ = false;
};
