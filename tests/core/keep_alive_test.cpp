#include "core_fixture.h"

#include <gtest/gtest.h>

namespace {

using KeepAliveTest = CoreFixture;

TEST_F(KeepAliveTest, QueuesACommand24FromTheOwnSeatEveryFiveSeconds)
{
    ASSERT_TRUE(Start());
    w.socket.state = GameSocket::StateConnected;
    w.clock.advanceTo(1000);
    w.socket.sent.clear();
    w.tableSeam.ownSeat = 4;
    w.timers.TimerKeepAlive.setEnabled(true);
    w.clock.advanceBy(15'100);  // the third frame leaves on the tick after it was queued
    ASSERT_EQ(w.socket.sent.size(), 3);
    for (const QByteArray& frame : w.socket.sent) {
        EXPECT_EQ(frame[3], 24);
        EXPECT_EQ(frame[6], 4);
    }
}

} // namespace
