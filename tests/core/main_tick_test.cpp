/*
 * Runs the client's heartbeat on the virtual clock and checks each periodic job it drives:
 * blinking the last discard and the chat button, watching for a lost connection, hiding a speech
 * bubble, showing the own video, and keeping the tick from running inside itself or after a frame
 * the table cannot show. Ticks(8) is therefore 400 ms, the spacing that the blink tests sample at.
 * SetUp zeroes BlinkTicks and clears the journal after the login, so blink timing and journal
 * contents start from a known point.
 */
#include "core_fixture.h"

#include "platform/waits.h"
#include "protocol/lobby_messages.h"
#include "protocol/run_time_error.h"
#include "ui/picture_control.h"

#include <gtest/gtest.h>

namespace {

// A started client whose socket is connected and logged in; ticks come from
// the virtual clock.
class MainTickTest : public CoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        w.socket.state = GameSocket::StateConnected;
        w.clock.advanceTo(200);  // the login job sends the login frame
        tick().BlinkTicks = 0;
        w.journal.clear();
    }
    TickState& tick() { return state.tick; }
    // Runs exactly n ticks of 50 ms.
    void Ticks(int n) { w.clock.advanceBy(n * 50); }
};

TEST_F(MainTickTest, DiscardBlinksByItsCountAndEndsVisible)
{
    PictureControl* tile = w.form.table.MJ_Image[40];
    tile->show();
    tick().BlinkOn = true;
    tick().BlinkCount = 3;
    tick().LastDiscardImage = 40;
    std::vector<bool> seen;
    for (int job = 0; job < 5; ++job) {
        Ticks(8);
        seen.push_back(tile->isVisible());
    }
    // With a count of 3, the tile is hidden and shown in turn while the count lasts, and is left
    // visible once it reaches 0.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(tick().BlinkCount, 0);
}

TEST_F(MainTickTest, ABlinkingDiscardReplacedByANewOneIsShownAgain)
{
    PictureControl* old = w.form.table.MJ_Image[10];
    PictureControl* newer = w.form.table.MJ_Image[11];
    old->show();
    newer->show();
    tick().BlinkOn = true;
    tick().BlinkCount = 5;
    tick().LastDiscardImage = 10;
    Ticks(8);
    EXPECT_FALSE(old->isVisible());
    tick().LastDiscardImage = 11;
    Ticks(8);
    // When LastDiscardImage changes mid-blink, the old tile is shown again and the blink moves to
    // the new one.
    EXPECT_TRUE(old->isVisible());
    EXPECT_FALSE(newer->isVisible());
    EXPECT_EQ(tick().BlinkImage, 11);
}

TEST_F(MainTickTest, ChatButtonAlternatesEightTimesAndEndsNormal)
{
    tick().BlinkOn = true;
    tick().ChatBlink = 8;
    w.pictures.loads.clear();
    // 80 ticks give ten 8-tick blink jobs, which is two more than the count.
    Ticks(8 * 10);
    // Highlighted 104 on even counts, normal 103 on odd ones, then normal on
    // every later job.
    EXPECT_EQ(w.pictures.loads,
              (std::vector<int>{103, 104, 103, 104, 103, 104, 103, 104, 103, 103}));
    EXPECT_EQ(w.form.toolbar.AnNiu[1]->resourceId(), 103);
}

TEST_F(MainTickTest, NoBlinkingBeforeTheFirstHand)
{
    tick().ChatBlink = 8;
    w.pictures.loads.clear();
    Ticks(40);
    // With BlinkOn false, no picture is loaded and the chat count is not spent.
    EXPECT_TRUE(w.pictures.loads.empty());
    EXPECT_EQ(tick().ChatBlink, 8);
}

TEST_F(MainTickTest, OutOfRangeDiscardIndexesAreIgnored)
{
    tick().BlinkOn = true;
    tick().BlinkCount = 2;
    tick().LastDiscardImage = 136;
    tick().BlinkImage = -7;
    // 24 ticks are three blink jobs, enough for a count of 2 to run out while both indexes are
    // ignored.
    Ticks(24);
    EXPECT_EQ(tick().BlinkCount, 0);
}

TEST_F(MainTickTest, LostConnectionLoadsTheReconnectDialogWithinTwoSeconds)
{
    state.session.g_bCanRecon = true;
    state.session.LoggedIn = true;
    w.propPlugin.state = 1;
    w.socket.state = GameSocket::StateClosed;
    // 40 ticks are 2 s of virtual time.
    Ticks(40);
    EXPECT_EQ(w.journal, (QStringList{"rec_state 3 0 0", "LoadReconnectDialog"}));
    EXPECT_FALSE(state.session.LoggedIn);
    EXPECT_FALSE(tick().ConnectionWatch);
    // A further 10 s loads no second dialog, because the watch is already off.
    Ticks(200);
    EXPECT_EQ(w.journal.count("LoadReconnectDialog"), 1);
}

TEST_F(MainTickTest, LostConnectionWithoutReconnectOnlyKeepsLooking)
{
    w.propPlugin.state = 1;
    w.socket.state = GameSocket::StateClosed;
    Ticks(120);
    // 120 ticks (6 s) give three checks, one every 2 s, and without reconnect the watch stays on.
    EXPECT_EQ(w.journal, (QStringList{"rec_state 3 0 0", "rec_state 3 0 0", "rec_state 3 0 0"}));
    EXPECT_TRUE(tick().ConnectionWatch);
}

TEST_F(MainTickTest, LostConnectionWithTheLobbyGoneEnds)
{
    w.socket.state = GameSocket::StateClosed;
    w.lobbyLink.lobbyPresent = false;
    Ticks(40);
    EXPECT_EQ(w.exit.count(), 1);
}

TEST_F(MainTickTest, SpeechBubbleHidesTwoSecondsAfterItWasShown)
{
    PictureControl* bubble = w.form.seats.Speak[2];
    bubble->show();
    w.form.seats.Words->show();
    // 17 ticks put the bubble's start off the 8-tick grid.
    Ticks(17);
    tick().BubbleShown = true;
    tick().BubbleSeat = 2;
    tick().BubbleTicks = 0;
    // 39 ticks are 1950 ms, so the bubble is still shown; the 40th tick reaches 2000 ms and hides
    // it.
    Ticks(39);
    EXPECT_TRUE(bubble->isVisible());
    Ticks(1);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(w.form.seats.Words->isVisible());
    EXPECT_FALSE(tick().BubbleShown);
}

TEST_F(MainTickTest, OwnVideoIsShownFourTicksAfterItWasAsked)
{
    tick().ShowVideoPending = true;
    w.seatVideo.cameraOn = true;
    // Nothing happens for three ticks; the fourth shows the own video with the camera on.
    Ticks(3);
    EXPECT_TRUE(w.journal.isEmpty());
    Ticks(1);
    EXPECT_EQ(w.journal, QStringList{"ShowOwnVideo 1 0"});
    EXPECT_FALSE(tick().ShowVideoPending);
}

TEST_F(MainTickTest, AnEarlyEndOfThePlugInPollingSkipsTheOwnVideo)
{
    w.tickJobs.endPollingEarly = true;
    tick().ShowVideoPending = true;
    Ticks(10);
    EXPECT_TRUE(w.journal.filter("ShowOwnVideo").isEmpty());
    // Skipping the video still leaves the heartbeat running.
    EXPECT_TRUE(w.timers.TimerBong.isEnabled());
}

TEST_F(MainTickTest, TickNeverRunsInsideItselfWhileAJobWaits)
{
    int depth = 0;
    int deepest = 0;
    // Each dispatch waits 1 s of virtual time while the clock goes on firing; a deepest value of 1
    // shows that no dispatch started inside another.
    w.dispatcher.onDispatch = [&](CommandInfo&) {
        deepest = std::max(deepest, ++depth);
        WaitSeconds(w.clock, 1.0f);
        --depth;
    };
    Frame frame{};
    frame[FrameCommandLow] = 5;
    QByteArray bytes;
    // Three frames arrive in one read.
    for (int i = 0; i < 3; ++i)
        bytes += QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize);
    w.socket.onDataArrival(bytes);
    Ticks(200);
    EXPECT_EQ(w.dispatcher.dispatched.size(), 3u);
    EXPECT_EQ(deepest, 1);
    EXPECT_TRUE(w.timers.TimerBong.isEnabled());
}

} // namespace

namespace {

TEST_F(MainTickTest, TheHeartbeatKeepsRunningInsteadOfRestartingEveryTick)
{
    const int starts = w.clock.timerStarts();
    Ticks(100);
    // 100 ticks pass without the timer being started again.
    EXPECT_EQ(w.clock.timerStarts(), starts);
    EXPECT_TRUE(w.timers.TimerBong.isEnabled());
}

TEST_F(MainTickTest, AJobThatSwitchesTheHeartbeatOffHasItOnAgainAfterTheTick)
{
    // The job switches the heartbeat off, and the tick turns it back on when it finishes.
    w.dispatcher.onDispatch = [&](CommandInfo&) { w.timers.TimerBong.setEnabled(false); };
    w.socket.onDataArrival(QByteArray(FrameSize, '\0'));
    Ticks(3);
    EXPECT_EQ(w.dispatcher.dispatched.size(), 1u);
    EXPECT_TRUE(w.timers.TimerBong.isEnabled());
}

TEST_F(MainTickTest, AFrameTheTableCannotShowEndsTheProgramAndNoTickFollows)
{
    int dispatches = 0;
    w.dispatcher.onDispatch = [&](CommandInfo&) {
        ++dispatches;
        throw RunTimeError("hand slot out of range");
    };
    // Three frames arrive, but only the first is dispatched: the throw ends the program once, the
    // lobby is restored, and the clock is halted, so no further tick runs.
    w.socket.onDataArrival(QByteArray(3 * FrameSize, '\0'));
    Ticks(40);
    EXPECT_EQ(w.exit.count(), 1);
    EXPECT_EQ(dispatches, 1);
    EXPECT_EQ(w.lobbyLink.messages.back().wParam, ScRestore);
    EXPECT_TRUE(w.clock.halted());
}

} // namespace
