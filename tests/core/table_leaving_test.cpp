#include "core_fixture.h"

#include "ui/picture_control.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class TableLeavingTest : public CoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        w.socket.state = GameSocket::StateConnected;
        w.clock.advanceTo(200);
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
    w.lobbyLink.onSend = [&] {
        statusAtRestore = w.form.toolbar.SystemLine(0);
        minimizedAtRestore = w.form.isMinimized();
    };
    state.session.TableReset = -1;
    leaving.ReturnAfterSilence();
    EXPECT_EQ(statusAtRestore, QStringLiteral("已经与服务器断开连接，请重新入座！"));
    EXPECT_TRUE(minimizedAtRestore);
    EXPECT_EQ(w.journal, (QStringList{"ExitPropPlugin 0", "HideForMinimize", "lobby 274 f120", "ClearPlayers",
                                      "ExitPropPlugin 0", "ResetHandState", "ResetTableDisplay"}));
    EXPECT_EQ(state.session.TableReset, 0);
    EXPECT_EQ(w.socket.closes, 1);
    EXPECT_TRUE(w.socket.sent.isEmpty());
}

TEST_F(TableLeavingTest, LeavingWithVideoClosesEverySeatsLinkBeforeTheLeaveFrame)
{
    w.seatVideo.enabled = true;
    w.seatVideo.cameraOn = true;
    state.tick.ShowVideoPending = true;
    leaving.LeaveGame();
    EXPECT_EQ(w.journal, (QStringList{"DisconnectPeer 1", "ForgetSeatName 1", "DisconnectPeer 2", "ForgetSeatName 2",
                                      "DisconnectPeer 3", "ForgetSeatName 3", "VideoLogout", "ForgetOwnVideo"}));
    ASSERT_EQ(w.socket.sent.size(), 1);
    EXPECT_EQ(w.socket.sent[0][3], 16);
    EXPECT_EQ(w.socket.sent[0][6], 8);
    EXPECT_FALSE(state.tick.ShowVideoPending);
    EXPECT_FALSE(w.timers.TimerBong.isEnabled());
    EXPECT_EQ(w.clock.nowMs(), 200 + 400 + 1) << "the leave pause lets events run for 0.4 s";
}

TEST_F(TableLeavingTest, ResettingClearsTheTableAndTheRecordFile)
{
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
    EXPECT_EQ(w.journal, (QStringList{"ClearPlayers", "HideForMinimize"}));
}

} // namespace
