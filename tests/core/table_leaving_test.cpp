/*
 * Checks the leaving object's three table-exit paths on a started CoreFixture world:
 * ReturnAfterSilence, LeaveGame and ResetTableAfterLeave. Each test sets session, plug-in, video
 * or socket fakes and makes one call. It then compares the ordered journal of side effects, the
 * session flags, the frames the socket sent and the fake clock. Pauses and waits run on that
 * clock, so their lengths are asserted as exact millisecond differences from a known start.
 */
#include "core_fixture.h"

#include "platform/timer.h"
#include "ui/picture_control.h"

#include <QLineEdit>

#include <array>

#include <gtest/gtest.h>

namespace {

class TableLeavingTest : public CoreFixture {
protected:
    // Start must succeed before any setting. Sent frames and the journal are cleared last, so each
    // test sees only what its own call records.
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        w.socket.state = GameSocket::StateConnected;
        // A known start time, so a leave without reconnection ends at 200 + 401 = 601 ms.
        w.clock.advanceTo(200);
        // The leave frame carries this seat in its byte 6.
        w.tableSeam.ownSeat = 8;
        w.socket.sent.clear();
        w.journal.clear();
    }
};

TEST_F(TableLeavingTest, SilenceSendsThePlayerBackToAnEmptyTable)
{
    w.propPlugin.state = 1;
    QString statusAtRestore;
    bool minimizedAtRestore = false;
    // Records the status line and the window state at the moment the lobby message goes out, which
    // proves both were set before the lobby is told.
    w.lobbyLink.onSend = [&] {
        statusAtRestore = w.form.toolbar.SystemLine(0);
        minimizedAtRestore = w.form.isMinimized();
    };
    // Set to -1 before the call so that the reset to 0 is visible.
    state.session.TableReset = -1;
    leaving.ReturnAfterSilence();
    EXPECT_EQ(statusAtRestore, QStringLiteral("已经与服务器断开连接，请重新入座！"));
    EXPECT_TRUE(minimizedAtRestore);
    // The plug-in is exited twice: once at the start, and again inside the table reset steps that
    // follow the lobby message.
    EXPECT_EQ(w.journal, (QStringList{"ExitPropPlugin 0", "HideForMinimize", "lobby 274 f120", "ClearPlayers",
                                      "EmptyScoreBoards", "ClearChatHistory", "ExitPropPlugin 0", "ResetHandState",
                                      "ResetTableDisplay"}));
    EXPECT_EQ(state.session.TableReset, 0);
    // The silence path closes the socket once and sends no leave frame.
    EXPECT_EQ(w.socket.closes, 1);
    EXPECT_TRUE(w.socket.sent.isEmpty());
}

TEST_F(TableLeavingTest, LeavingWithVideoClosesEverySeatsLinkBeforeTheLeaveFrame)
{
    w.seatVideo.enabled = true;
    w.seatVideo.cameraOn = true;
    state.tick.ShowVideoPending = true;
    leaving.LeaveGame();
    // Seats 1 to 3 each lose their peer link and then their name, in seat order, before the video
    // logout.
    EXPECT_EQ(w.journal, (QStringList{"DisconnectPeer 1", "ForgetSeatName 1", "DisconnectPeer 2", "ForgetSeatName 2",
                                      "DisconnectPeer 3", "ForgetSeatName 3", "ForgetSeatVideos", "VideoLogout", "StopShuffleDisplay",
                                      "ForgetOwnVideo", "HideSecondWebPanel"}));
    ASSERT_EQ(w.socket.sent.size(), 1);
    // Exactly one leave frame is sent, with 16 in byte 3 and the own seat 8 from SetUp in byte 6.
    EXPECT_EQ(w.socket.sent[0][3], 16);
    EXPECT_EQ(w.socket.sent[0][6], 8);
    EXPECT_FALSE(state.tick.ShowVideoPending);
    EXPECT_FALSE(w.timers.TimerBong.isEnabled());
    EXPECT_EQ(w.clock.nowMs(), 200 + 400 + 1) << "the leave pause lets events run for 0.4 s";
}

TEST_F(TableLeavingTest, ResettingClearsTheTableAndTheRecordFile)
{
    // An empty info.cb in the world's folder stands for the record file that the reset must
    // delete.
    QFile records(QDir(w.folder.path()).filePath("info.cb"));
    ASSERT_TRUE(records.open(QIODevice::WriteOnly));
    records.close();
    w.form.chat.Chat->setText(QStringLiteral("你好"));
    state.session.HandNumber = 3;
    state.session.InGame = true;
    leaving.ResetTableAfterLeave();
    EXPECT_FALSE(records.exists());
    EXPECT_TRUE(w.form.chat.Chat->text().isEmpty());
    EXPECT_EQ(state.session.HandNumber, 0);
    EXPECT_FALSE(state.session.InGame);
    EXPECT_TRUE(state.session.ButtonLatched[2]);
    EXPECT_TRUE(w.form.isMinimized());
    EXPECT_EQ(w.journal, (QStringList{"ClearPlayers", "EmptyScoreBoards", "ClearChatHistory", "HideForMinimize"}));
}

TEST_F(TableLeavingTest, AMissingRecordFileIsNoError)
{
    // With no file to delete, the reset still runs through to minimising and zeroes all four seat
    // wealth rates.
    leaving.ResetTableAfterLeave();
    EXPECT_FALSE(QFile::exists(QDir(w.folder.path()).filePath("info.cb")));
    EXPECT_TRUE(w.form.isMinimized());
    EXPECT_EQ(state.session.SeatWealthRate, (std::array<int32_t, 4>{}));
}

TEST_F(TableLeavingTest, LeavingStopsTheSeatChangeShowAndHidesTheSecondPanel)
{
    w.seatVideo.enabled = false;
    state.session.ShuffleRequested = true;
    state.session.Shuffling = true;
    state.session.g_bCanRecon = true;
    state.tick.ShowVideoTicks = 3;
    leaving.LeaveGame();
    // Without video, no peer link or logout steps appear, so the journal starts at the shuffle
    // display.
    EXPECT_EQ(w.journal, (QStringList{"StopShuffleDisplay", "ForgetOwnVideo", "HideSecondWebPanel"}));
    EXPECT_FALSE(state.session.ShuffleRequested);
    EXPECT_FALSE(state.session.Shuffling);
    EXPECT_FALSE(state.session.g_bCanRecon);
    EXPECT_EQ(state.tick.ShowVideoTicks, 0);
}

TEST_F(TableLeavingTest, TheLeavePauseIsLongerAfterAReconnection)
{
    struct Case {
        bool reconnected;
        qint64 pauseMs;
    };
    // Both cases share one world, so the second case starts where the first case's pause ended.
    for (const Case& c : {Case{false, 401}, Case{true, 801}}) {
        SCOPED_TRACE(c.reconnected);
        state.session.Reconnected = c.reconnected;
        int stateDuringPause = -1;
        // The event pump runs during the pause and samples the socket state, which must still be
        // connected.
        w.clock.setEventPump([&] { stateDuringPause = w.socket.state; });
        const qint64 start = w.clock.nowMs();
        leaving.LeaveGame();
        EXPECT_EQ(w.clock.nowMs() - start, c.pauseMs);
        EXPECT_EQ(stateDuringPause, GameSocket::StateConnected) << "the leave pause does not close the socket";
    }
    // Cleared because the pump's lambda refers to stateDuringPause, a loop variable that no longer
    // exists.
    w.clock.setEventPump(nullptr);
}

TEST_F(TableLeavingTest, TheWaitForTheCloseIsBoundedByTwoSeconds)
{
    // The peer's close arrives as an event while the wait runs them.
    struct Case {
        const char* name;
        int peerClosesAfterMs;  // 0: never
        int aborts;
        qint64 waitedMinMs;
        qint64 waitedMaxMs;
    };
    // A peer that never closes costs the whole 2000 ms and one abort. One closing at 500 ms ends
    // the wait within 10 ms after it. One closing at 1995 ms still avoids the abort, though the
    // wait is measured at 2000 ms.
    const Case cases[] = {
        {"a peer that never closes is dropped", 0, 1, 2000, 2000},
        {"a slow close is waited for", 500, 0, 500, 510},
        {"a close in the last step still counts", 1995, 0, 2000, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, since the previous case left the socket closed and may have counted
        // an abort.
        w.socket.state = GameSocket::StateConnected;
        w.socket.closeHangs = true;
        w.socket.aborts = 0;
        // Fires when the reset's wait advances the fake clock past its delay.
        Timer peerClose(w.clock, c.peerClosesAfterMs, [&] { w.socket.state = GameSocket::StateClosed; });
        peerClose.setEnabled(true);
        const qint64 start = w.clock.nowMs();
        leaving.ResetTableAfterLeave();
        EXPECT_EQ(w.socket.aborts, c.aborts);
        EXPECT_EQ(w.socket.state, GameSocket::StateClosed);
        EXPECT_GE(w.clock.nowMs() - start, c.waitedMinMs);
        EXPECT_LE(w.clock.nowMs() - start, c.waitedMaxMs);
        EXPECT_TRUE(w.form.isMinimized()) << "the reset goes on after the wait";
    }
}

} // namespace
