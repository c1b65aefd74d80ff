#include "drive_watch.h"

#include "mount_table.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <algorithm>
#include <chrono>

namespace {

// A look costs milliseconds with thousands of mounts, mostly the kernel's
// writing of the mount table. A pause of twenty looks after each keeps a
// stream of mount events to a twentieth of a core on any machine, and a
// drive that comes in a burst shows at most a pause late.
constexpr int kLooksPerPause = 20;

}  // namespace

DriveWatch::DriveWatch(std::shared_ptr<DeviceMonitor> devices, QObject* parent,
                       std::chrono::milliseconds shortestPause)
    : QObject(parent), devices_(std::move(devices)), shortestPause_(shortestPause)
{
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, &DriveWatch::PauseOver);
    if (mounts_.Descriptor() >= 0) {
        // The mount table is always readable; a change shows as POLLPRI.
        mountNews_ = new QSocketNotifier(mounts_.Descriptor(), QSocketNotifier::Exception, this);
        connect(mountNews_, &QSocketNotifier::activated, this, &DriveWatch::Heard);
    }
    if (devices_) {
        auto* news = new QSocketNotifier(devices_->Descriptor(), QSocketNotifier::Read, this);
        connect(news, &QSocketNotifier::activated, this, [this] {
            // Taken at once, so that the socket does not stay readable.
            const std::vector<std::string> names = devices_->Take();
            if (std::any_of(names.begin(), names.end(), mount_table::IsOpticalDrive))
                Heard();
        });
    }
}

void DriveWatch::HearImageLabels(std::shared_ptr<ImageLabels> labels)
{
    imageLabels_ = std::move(labels);
    if (!imageLabels_ || imageLabels_->Descriptor() < 0)
        return;
    auto* news = new QSocketNotifier(imageLabels_->Descriptor(), QSocketNotifier::Read, this);
    connect(news, &QSocketNotifier::activated, this, [this] {
        imageLabels_->TakeNews();
        Heard();
    });
}

void DriveWatch::Heard()
{
    if (pause_.isActive()) {
        heardInPause_ = true;
        return;
    }
    QElapsedTimer look;
    look.start();
    Q_EMIT Changed();
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(look.nsecsElapsed()));
    // The kernel keeps the mount table flagged while nobody polls it, so
    // the mounts of the pause are heard once it ends, all as one.
    if (mountNews_)
        mountNews_->setEnabled(false);
    pause_.start(std::max(shortestPause_, kLooksPerPause * took));
}

void DriveWatch::PauseOver()
{
    if (mountNews_)
        mountNews_->setEnabled(true);
    if (heardInPause_) {
        heardInPause_ = false;
        Heard();
    }
}
