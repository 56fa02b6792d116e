/*
 * Checks SleepSeconds, WaitSeconds and Delay against both a VirtualClock and a RealClock. Sleeping
 * only lets time pass and runs no timers or events. Waiting and delaying process events, so Timer
 * handlers fire during them. Under the VirtualClock the waits take no real time, which lets long
 * waits and the midnight wrap be tested quickly.
 */
#include "platform/waits.h"
#include "platform/real_clock.h"
#include "platform/timer.h"
#include "doubles/virtual_clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(Waits, SleepSecondsBlocksForRoundedMilliseconds)
{
    struct Case {
        float seconds;
        qint64 ms;
    };
    // Seconds become milliseconds by rounding, 0.002 s to 2 ms; zero and negative values do not
    // sleep at all.
    const Case cases[] = {{0.5f, 500}, {1.0f, 1000}, {0.002f, 2}, {0.0f, 0}, {-1.0f, 0}};
    for (const Case& c : cases) {
        VirtualClock clock;
        int fired = 0;
        Timer timer(clock, 10, [&] { ++fired; });
        timer.setEnabled(true);
        SleepSeconds(clock, c.seconds);
        EXPECT_EQ(clock.nowMs(), c.ms) << c.seconds;
        EXPECT_EQ(fired, 0) << "nothing runs while sleeping";
    }
}

TEST(Waits, WaitSecondsRunsTimersUntilMoreThanTheTimeHasPassed)
{
    VirtualClock clock;
    int fired = 0;
    Timer timer(clock, 50, [&] { ++fired; });
    timer.setEnabled(true);
    // The wait ends only once more than 250 ms have passed, at 251 at the latest. The 50 ms timer
    // fires at 50 through 250, five times.
    WaitSeconds(clock, 0.25f);
    EXPECT_GT(clock.nowMs(), 250);
    EXPECT_LE(clock.nowMs(), 251);
    EXPECT_EQ(fired, 5);
}

TEST(Waits, WaitSecondsAcrossMidnightLastsItsTime)
{
    // Starting 0.1 s before the end of a day, the wait runs through midnight. secondsSinceMidnight
    // wraps below 1.0, yet more than 500 ms must still pass.
    VirtualClock clock(86'399.9);
    WaitSeconds(clock, 0.5f);
    EXPECT_GT(clock.nowMs(), 500);
    EXPECT_LT(clock.secondsSinceMidnight(), 1.0);
}

TEST(Waits, DelayWaitsItsMillisecondsAndZeroReturnsAtOnce)
{
    VirtualClock clock;
    int fired = 0;
    Timer timer(clock, 37, [&] { ++fired; });
    timer.setEnabled(true);
    Delay(clock, 0);
    EXPECT_EQ(clock.nowMs(), 0);
    // Over 100 ms the 37 ms timer fires at 37 and 74.
    Delay(clock, 100);
    EXPECT_EQ(clock.nowMs(), 100);
    EXPECT_EQ(fired, 2);
    Delay(clock, -5);
    EXPECT_EQ(clock.nowMs(), 100);
}

TEST(Waits, UnderTheVirtualClockLongWaitsTakeNoRealTime)
{
    VirtualClock clock;
    QElapsedTimer real;
    real.start();
    WaitSeconds(clock, 240.0f);
    SleepSeconds(clock, 240.0f);
    EXPECT_GE(clock.nowMs(), 480'000);
    EXPECT_LT(real.elapsed(), 1000);
}

TEST(Waits, RealWaitProcessesEventsAndRealSleepDoesNot)
{
    RealClock clock;
    bool ran = false;
    // The zero-delay single shot is a posted event. Sleeping leaves it pending, and the wait that
    // follows runs it.
    QTimer::singleShot(0, [&] { ran = true; });
    SleepSeconds(clock, 0.03f);
    EXPECT_FALSE(ran);

    const qint64 start = clock.nowMs();
    WaitSeconds(clock, 0.05f);
    EXPECT_TRUE(ran);
    EXPECT_GT(clock.nowMs() - start, 50);
    EXPECT_LT(clock.nowMs() - start, 1000);
}

TEST(Waits, RealTimersFireDuringAWait)
{
    RealClock clock;
    int fired = 0;
    Timer timer(clock, 10, [&] { ++fired; });
    timer.setEnabled(true);
    WaitSeconds(clock, 0.1f);
    // Only a lower bound, since real scheduling can make a 10 ms timer fire late.
    EXPECT_GE(fired, 3);
}

} // namespace
