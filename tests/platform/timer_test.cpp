/*
 * Checks Timer on a VirtualClock, whose advanceBy runs due timers in virtual time. A timer starts
 * disabled. Turning it on from off schedules the first firing one interval ahead, and setInterval
 * restarts the count. The tests also pin the firing order across timers, show that a handler
 * waiting in processEventsUntil is not re-entered, and show that handlers may disable, create or
 * enable timers.
 */
#include "platform/timer.h"
#include "doubles/virtual_clock.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {


TEST(Timer, FiresEveryIntervalWhileEnabled)
{
    VirtualClock clock;
    std::vector<qint64> fired;
    Timer timer(clock, 50, [&] { fired.push_back(clock.nowMs()); });
    clock.advanceBy(200);
    EXPECT_TRUE(fired.empty());

    // Enabled at 200 with a 50 ms interval, it fires at 250, 300 and 350, and not again by 360.
    timer.setEnabled(true);
    clock.advanceBy(160);
    EXPECT_EQ(fired, (std::vector<qint64>{250, 300, 350}));

    timer.setEnabled(false);
    clock.advanceBy(500);
    EXPECT_EQ(fired.size(), 3u);
}

TEST(Timer, SwitchingOnRestartsTheIntervalButOnAgainDoesNot)
{
    VirtualClock clock;
    std::vector<qint64> fired;
    Timer timer(clock, 100, [&] { fired.push_back(clock.nowMs()); });
    timer.setEnabled(true);
    clock.advanceBy(70);
    // Already on at 70, so the first firing stays at 100.
    timer.setEnabled(true);
    clock.advanceBy(30);
    EXPECT_EQ(fired, (std::vector<qint64>{100}));

    clock.advanceBy(50);
    timer.setEnabled(false);
    // Off and on again at 150 restarts the interval, so the next firing is at 250, not 200.
    timer.setEnabled(true);
    clock.advanceBy(99);
    EXPECT_EQ(fired.size(), 1u);
    clock.advanceBy(1);
    EXPECT_EQ(fired, (std::vector<qint64>{100, 250}));
}

TEST(Timer, NewIntervalRestartsAndZeroNeverFires)
{
    VirtualClock clock;
    int count = 0;
    Timer timer(clock, 100, [&] { ++count; });
    timer.setEnabled(true);
    clock.advanceBy(90);
    // At 90 the 30 ms interval starts over, giving a firing at 120.
    timer.setInterval(30);
    clock.advanceBy(29);
    EXPECT_EQ(count, 0);
    clock.advanceBy(1);
    EXPECT_EQ(count, 1);

    // An interval of 0 never fires, even while enabled.
    timer.setInterval(0);
    clock.advanceBy(10'000);
    EXPECT_EQ(count, 1);
}

TEST(Timer, TimersFireInOrderOfTheirDueTime)
{
    VirtualClock clock;
    QStringList order;
    Timer slow(clock, 75, [&] { order.append(QStringLiteral("slow %1").arg(clock.nowMs())); });
    Timer fast(clock, 50, [&] { order.append(QStringLiteral("fast %1").arg(clock.nowMs())); });
    slow.setEnabled(true);
    fast.setEnabled(true);
    clock.advanceBy(150);
    // At 150 both are due. Slow, whose 150 was set at 75, is expected before fast, whose 150 was
    // set at 100.
    EXPECT_EQ(order, (QStringList{"fast 50", "slow 75", "fast 100", "slow 150", "fast 150"}));
}

TEST(Timer, HandlerIsNotReenteredWhileItWaits)
{
    VirtualClock clock;
    int depth = 0;
    int maxDepth = 0;
    int runs = 0;
    Timer timer(clock, 10, {});
    timer.setHandler([&] {
        ++runs;
        maxDepth = std::max(maxDepth, ++depth);
        // Waiting 35 ms inside the handler lets the 10 ms timer come due again. maxDepth 1 shows
        // the timer is held back until the handler returns, and at least two runs show it fires
        // afterwards.
        clock.processEventsUntil(clock.nowMs() + 35);
        --depth;
    });
    timer.setEnabled(true);
    clock.advanceBy(100);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GE(runs, 2);
}

TEST(Timer, ATimerMayBeStoppedOrCreatedByAnotherTimersHandler)
{
    VirtualClock clock;
    int otherRuns = 0;
    Timer other(clock, 10, [&] { ++otherRuns; });
    std::unique_ptr<Timer> late;
    // Given an empty handler at first, so that the handler installed next can capture first
    // itself.
    Timer first(clock, 5, {});
    first.setHandler([&] {
        other.setEnabled(false);
        if (!late) {
            late = std::make_unique<Timer>(clock, 1, [&] { ++otherRuns; });
            late->setEnabled(true);
        }
        first.setEnabled(false);
    });
    other.setEnabled(true);
    first.setEnabled(true);
    clock.advanceBy(20);
    // At 5, first disables other, which was due at 10, disables itself, and starts late with a 1
    // ms interval. Late then fires at 6 through 20, fifteen times, and other never fires.
    EXPECT_EQ(otherRuns, 15);
}

} // namespace
