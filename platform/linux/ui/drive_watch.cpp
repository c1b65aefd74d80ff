#include "drive_watch.h"

#include "mounts/mount_table.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// A look costs milliseconds with thousands of mounts, mostly the kernel's
// writing of the mount table. A pause of twenty looks after each keeps a
// stream of mount events to a twentieth of a core on any machine, and a
// drive that comes in a burst shows at most a pause late.
constexpr int kLooksPerPause = 20;

class HostClock final : public WatchClock
{
public:
    HostClock()
    {
        timer_.setSingleShot(true);
        // Moved out first: what it calls may start the next pause.
        QObject::connect(&timer_, &QTimer::timeout, [this] { std::exchange(over_, nullptr)(); });
    }

    std::chrono::steady_clock::time_point Now() const override { return std::chrono::steady_clock::now(); }

    void Pause(std::chrono::milliseconds length, std::function<void()> over) override
    {
        over_ = std::move(over);
        timer_.start(length);
    }

private:
    QTimer timer_;
    std::function<void()> over_;
};

}  // namespace

std::unique_ptr<WatchClock> HostWatchClock()
{
    return std::make_unique<HostClock>();
}

DriveWatch::DriveWatch(std::shared_ptr<DeviceMonitor> devices, std::shared_ptr<MountNews> mounts, QObject* parent,
                       std::unique_ptr<WatchClock> clock)
    : QObject(parent), devices_(std::move(devices)), mounts_(std::move(mounts)), clock_(std::move(clock))
{
    if (mounts_) {
        mountNews_ = new QSocketNotifier(mounts_->Descriptor(), QSocketNotifier::Read, this);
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
    if (pausing_) {
        heardInPause_ = true;
        return;
    }
    // The look sees every mount so far, so the news of them is taken first.
    if (mounts_)
        mounts_->Take();
    const auto start = clock_->Now();
    Q_EMIT Changed();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(clock_->Now() - start);
    // Mount news waits untaken through the pause, so that the mounts of the
    // pause wake nobody and are heard once it ends, all as one.
    if (mountNews_)
        mountNews_->setEnabled(false);
    pausing_ = true;
    clock_->Pause(std::max(kShortestPause, kLooksPerPause * took), [this] { PauseOver(); });
}

void DriveWatch::PauseOver()
{
    pausing_ = false;
    if (mountNews_)
        mountNews_->setEnabled(true);
    if (heardInPause_) {
        heardInPause_ = false;
        Heard();
    }
}
