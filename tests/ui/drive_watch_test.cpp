// The news that the drive box follows: a burst is taken in as one look.
#include "drive_watch.h"
#include "fake_device_monitor.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DriveWatch, ABurstOfNewsIsOneLookNowAndOneAfterThePause)
{
    auto monitor = std::make_shared<FakeDeviceMonitor>();
    QObject owner;
    // A pause far longer than the burst takes, however slow the machine.
    DriveWatch watch(monitor, &owner, std::chrono::seconds(1));
    int looks = 0;
    QObject::connect(&watch, &DriveWatch::Changed, [&] { ++looks; });

    monitor->Feed("sda");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor->Waiting(); }, 5000));
    EXPECT_EQ(looks, 0) << "news of other devices is not looked at";

    for (int i = 0; i < 20; ++i) {
        monitor->Feed("sr0");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor->Waiting(); }, 5000));
    }
    EXPECT_EQ(looks, 1) << "the first news at once; the rest wait for the pause to end";
    ASSERT_TRUE(QTest::qWaitFor([&] { return looks == 2; }, 10000)) << "and are taken in together";
    QTest::qWait(1500);
    EXPECT_EQ(looks, 2) << "nothing more without more news";
}

}  // namespace
