// The news that the drive box follows: a burst is taken in as one look, and
// the pause after a look lasts as long as the test's clock says.
#include "drive_watch.h"
#include "fake_device_monitor.h"
#include "fake_mount_news.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Time that moves only when the test moves it.
class HandClock final : public WatchClock
{
public:
    std::chrono::steady_clock::time_point Now() const override { return now_; }
    // Starts no timer: the length is noted and the callback kept until the test calls EndPause.
    void Pause(milliseconds length, std::function<void()> over) override
    {
        pauses.push_back(length);
        over_ = std::move(over);
    }

    void Advance(milliseconds by) { now_ += by; }
    bool Pausing() const { return static_cast<bool>(over_); }
    // Empties over_ before calling, because the callback may look again and start a new pause,
    // which clearing afterwards would wipe out. Call it only while Pausing() is true, as an empty
    // function throws.
    void EndPause() { std::exchange(over_, nullptr)(); }

    std::vector<milliseconds> pauses;

private:
    std::chrono::steady_clock::time_point now_;
    std::function<void()> over_;
};

class DriveWatchTest : public testing::Test
{
protected:
    DriveWatchTest()
    {
        // The watch takes ownership of the clock; the plain pointer kept here is good for as long
        // as the watch lives.
        auto hand = std::make_unique<HandClock>();
        clock = hand.get();
        watch = std::make_unique<DriveWatch>(monitor, mounts, &owner, std::move(hand));
        QObject::connect(watch.get(), &DriveWatch::Changed, [this] {
            ++looks;
            // Moving the clock while Changed is being handled is what makes a look take time for
            // the watch.
            clock->Advance(lookTakes);
        });
    }

    // Waits until the watch has taken the news it was fed.
    static bool Taken(const std::function<bool()>& waiting)
    {
        return QTest::qWaitFor([&] { return !waiting(); }, 60000);
    }
    bool DeviceNews(const std::string& name)
    {
        monitor->Feed(name);
        return Taken([this] { return monitor->Waiting(); });
    }
    bool MountNewsTaken()
    {
        return Taken([this] { return mounts->Waiting(); });
    }

    // The fakes and the owner are declared before the watch, so they are destroyed after it.
    std::shared_ptr<FakeDeviceMonitor> monitor = std::make_shared<FakeDeviceMonitor>();
    std::shared_ptr<FakeMountNews> mounts = std::make_shared<FakeMountNews>();
    QObject owner;
    HandClock* clock = nullptr;
    std::unique_ptr<DriveWatch> watch;
    int looks = 0;
    milliseconds lookTakes{1};
};

TEST_F(DriveWatchTest, ABurstOfNewsIsOneLookNowAndOneAfterThePause)
{
    ASSERT_TRUE(DeviceNews("sda"));
    EXPECT_EQ(looks, 0) << "news of other devices is not looked at";
    EXPECT_FALSE(clock->Pausing());

    // The first of the twenty is looked at and starts the pause. The other nineteen are taken from
    // the monitor during it, but add up to a single look still owed.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(DeviceNews("sr0"));
    EXPECT_EQ(looks, 1) << "the first news at once; the rest wait for the pause to end";
    ASSERT_TRUE(clock->Pausing());

    clock->EndPause();
    EXPECT_EQ(looks, 2) << "and are taken in together";
    ASSERT_TRUE(clock->Pausing()) << "a look is followed by a pause";
    clock->EndPause();
    // Gives a look that was wrongly queued the chance to run, so that the unchanged count means
    // something.
    QCoreApplication::processEvents();
    EXPECT_EQ(looks, 2) << "nothing more without more news";
    EXPECT_FALSE(clock->Pausing());
}

TEST_F(DriveWatchTest, MountNewsWaitsUntakenThroughThePause)
{
    mounts->Feed();
    ASSERT_TRUE(MountNewsTaken());
    EXPECT_EQ(looks, 1) << "a mount is looked at at once";
    ASSERT_TRUE(clock->Pausing());

    // The mounts of the pause wait, as the kernel keeps its table flagged,
    // however many they are. (That they wake nobody meanwhile is the mount
    // churn benchmark's to measure.)
    mounts->Feed();
    mounts->Feed();
    // Unlike device news, mount news must stay untaken here even though the event loop runs.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mounts->Waiting()) << "taken during the pause";
    EXPECT_EQ(looks, 1);

    clock->EndPause();
    // The descriptor is still readable, so after the pause it takes a turn of the event loop to
    // bring the look.
    ASSERT_TRUE(MountNewsTaken());
    EXPECT_EQ(looks, 2) << "the mounts of the pause are one look once it ends";
}

TEST_F(DriveWatchTest, DeviceAndMountNewsShareThePause)
{
    ASSERT_TRUE(DeviceNews("sr1"));
    // The mount is left waiting while the sr0 news is taken, so two kinds of news are owed when
    // the pause ends. They must not become a second and a third look.
    mounts->Feed();
    ASSERT_TRUE(DeviceNews("sr0"));
    EXPECT_EQ(looks, 1);
    clock->EndPause();
    ASSERT_TRUE(MountNewsTaken());
    EXPECT_EQ(looks, 2) << "the disc's news and the mount are one look after the pause";
    clock->EndPause();
    QCoreApplication::processEvents();
    EXPECT_EQ(looks, 2) << "the mount was seen by that look";
}

TEST_F(DriveWatchTest, ThePauseIsTwentyLooksAndNoShorterThanTheShortest)
{
    lookTakes = milliseconds(30);
    ASSERT_TRUE(DeviceNews("sr0"));
    // Set once the first look is over, so that one counts 30 ms and the later two 2 ms each.
    lookTakes = milliseconds(2);
    clock->EndPause();
    ASSERT_TRUE(DeviceNews("sr0"));
    clock->EndPause();
    ASSERT_TRUE(DeviceNews("sr0"));
    // 20 times 30 ms is 600 ms; 20 times 2 ms is only 40 ms, so the shortest pause applies
    // instead.
    EXPECT_EQ(clock->pauses, (std::vector<milliseconds>{milliseconds(600), DriveWatch::kShortestPause,
                                                        DriveWatch::kShortestPause}));
}

}  // namespace
