#include <QTest>
#include <gtest/gtest.h>

#include "shell/QtTimer.h"

namespace tarnwick::shell {
namespace {

constexpr int kWaitMs = 5000;

TEST(QtTimerTest, TicksWhileSwitchedOnAndStopsWhenATickSwitchesItOff) {
    int ticks = 0;
    QtTimer* self = nullptr;
    QtTimer timer([&] {
        ++ticks;
        if (ticks == 3) {
            self->setEnabled(false);
        }
    });
    self = &timer;
    timer.setIntervalMs(10);
    EXPECT_FALSE(timer.isEnabled());
    timer.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 3; }, kWaitMs));
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_EQ(timer.intervalMs(), 10);
}

TEST(QtTimerTest, SwitchingOnARunningTimerKeepsItsInterval) {
    int ticks = 0;
    QtTimer timer([&] { ++ticks; });
    timer.setIntervalMs(200);
    timer.setEnabled(true);
    // Switching on again and again must not push the first tick further away: were each call
    // to restart the interval, no tick would ever come.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            timer.setEnabled(true);
            return ticks > 0;
        },
        kWaitMs));
}

TEST(QtTimerTest, HasNoTicksWithoutAnInterval) {
    int ticks = 0;
    QtTimer timer([&] { ++ticks; });
    timer.setEnabled(true);
    EXPECT_TRUE(timer.isEnabled());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);
    timer.setIntervalMs(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, kWaitMs));
}

} // namespace
} // namespace tarnwick::shell
