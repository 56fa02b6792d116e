/*
 * Feeds lobby messages straight into the client's window procedure and checks the replies posted
 * back to the lobby, the frames and closes on the socket, and the state of the form. SetUp leaves
 * the client connected, logged in and at seat 2, with sent frames, lobby messages and the journal
 * emptied, so each test sees only what its own messages cause. Receive passes a zero lParam and
 * returns the procedure's result, which is 0 in every case checked here.
 */
#include "core_fixture.h"

#include "protocol/lobby_messages.h"
#include "ui/picture_control.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class LobbyWindowProcTest : public CoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        w.socket.state = GameSocket::StateConnected;
        w.clock.advanceTo(200);
        state.tick.LoginPending = false;
        w.tableSeam.ownSeat = 2;
        w.socket.sent.clear();
        w.lobbyLink.messages.clear();
        w.journal.clear();
    }
    int32_t Receive(uint32_t message, int32_t wParam = 0) { return windowProc(message, wParam, 0); }
};

TEST_F(LobbyWindowProcTest, PlayingIsAnsweredByTheGameState)
{
    state.session.InGame = true;
    EXPECT_EQ(Receive(1125), 0);
    state.session.InGame = false;
    EXPECT_EQ(Receive(1125), 0);
    // The reply posted back depends on InGame, although both calls return 0.
    EXPECT_EQ(w.lobbyLink.posted(), (std::vector<uint32_t>{1125, 1024}));
}

TEST_F(LobbyWindowProcTest, WithoutALobbyWindowTheQuestionsAreSwallowed)
{
    w.lobbyLink.lobbyPresent = false;
    EXPECT_EQ(Receive(1125), 0);
    EXPECT_EQ(Receive(771), 0);
    EXPECT_TRUE(w.socket.sent.isEmpty());
    EXPECT_EQ(w.socket.closes, 0);
    EXPECT_FALSE(w.exit.ended());
}

TEST_F(LobbyWindowProcTest, LeaveIfIdleDuringALoginOrAGameOnlyAnswers)
{
    state.tick.LoginPending = true;
    Receive(771);
    state.tick.LoginPending = false;
    state.session.InGame = true;
    Receive(771);
    // A pending login and a running game each get their own reply, and neither sends a frame or
    // closes the socket.
    EXPECT_EQ(w.lobbyLink.posted(), (std::vector<uint32_t>{1126, 1125}));
    EXPECT_TRUE(w.socket.sent.isEmpty());
    EXPECT_EQ(w.socket.closes, 0);
}

TEST_F(LobbyWindowProcTest, LeaveIfIdleWhileConnectedSendsTheLeaveFrameBeforeClosing)
{
    Receive(771);
    ASSERT_EQ(w.socket.sent.size(), 1);
    // A full zeroed frame with byte 3 set to 16 and byte 6 set to the own seat, 2, from SetUp.
    QByteArray expected(272, '\0');
    expected[3] = 16;
    expected[6] = 2;
    EXPECT_EQ(w.socket.sent[0], expected);
    EXPECT_EQ(w.socket.closes, 1);
    EXPECT_EQ(w.lobbyLink.posted(), (std::vector<uint32_t>{1024}));
    // After the leave, the heartbeat is stopped and the form is minimised.
    EXPECT_FALSE(w.timers.TimerBong.isEnabled());
    EXPECT_TRUE(w.form.isMinimized());
}

TEST_F(LobbyWindowProcTest, LeavingClearsTheSeatsButKeepsTheAccounts)
{
    w.form.seats.Nid[1]->setText(QStringLiteral("bob"));
    w.form.seats.OK[2]->show();
    state.session.SeatWealthRate[3] = 4;
    Receive(1024);
    EXPECT_TRUE(w.form.seats.Nid[1]->text().isEmpty());
    EXPECT_FALSE(w.form.seats.OK[2]->isVisibleTo(&w.form));
    // The table forgets the players' details but keeps their accounts.
    EXPECT_TRUE(w.journal.contains("ClearPlayers"));
    // The seat's wealth rate and the table's wealth label are both reset to zero.
    EXPECT_EQ(state.session.SeatWealthRate[3], 0);
    EXPECT_EQ(w.form.table.lbwealth->text(), QStringLiteral("0"));
}

TEST_F(LobbyWindowProcTest, LeaveIfIdleWhileDisconnectedOnlyResets)
{
    w.socket.state = GameSocket::StateClosed;
    Receive(771);
    EXPECT_TRUE(w.socket.sent.isEmpty());
    EXPECT_EQ(w.lobbyLink.posted(), (std::vector<uint32_t>{1024}));
    // No system line is written when there is no connection to leave.
    EXPECT_EQ(w.form.toolbar.SystemLine(0), QString());
}

TEST_F(LobbyWindowProcTest, LeaveNowNeedsNoLobbyWindow)
{
    w.lobbyLink.lobbyPresent = false;
    Receive(1024);
    EXPECT_EQ(w.socket.sent.size(), 1);
    EXPECT_EQ(w.socket.closes, 1);
    // The message acts without any lookup of the lobby window.
    EXPECT_TRUE(w.lobbyLink.messages.empty());
}

TEST_F(LobbyWindowProcTest, ConnectAgainClosesAndConnectsDirectly)
{
    state.session.ButtonLatched[2] = true;
    w.form.claims.Time_Img->show();
    Receive(1024);
    // Marked closed so that the first reconnect needs no close.
    w.socket.state = GameSocket::StateClosed;
    w.socket.connects = 0;
    Receive(22);
    EXPECT_EQ(w.socket.connects, 1);
    EXPECT_TRUE(w.timers.TimerBong.isEnabled());
    EXPECT_TRUE(state.tick.ConnectPending);
    EXPECT_TRUE(state.tick.LoginPending);
    EXPECT_FALSE(state.session.ButtonLatched[2]);
    // The latched button is released and goes back to its normal picture.
    EXPECT_EQ(w.form.toolbar.AnNiu[2]->resourceId(), 105);
    EXPECT_FALSE(w.form.claims.Time_Img->isVisible());

    // A socket that is not closed is closed before connecting again.
    w.socket.state = GameSocket::StateConnected;
    // Closes are counted from here, since the earlier leave already closed once.
    const int closes = w.socket.closes;
    Receive(22);
    EXPECT_EQ(w.socket.closes, closes + 1);
    EXPECT_EQ(w.socket.connects, 2);
}

TEST_F(LobbyWindowProcTest, OtherMessagesGoToTheWindowItself)
{
    EXPECT_EQ(Receive(0x112, 0xF020), 0);
    EXPECT_TRUE(w.form.isMinimized());
    EXPECT_EQ(Receive(0x112, 0xF120), 0);
    EXPECT_FALSE(w.form.isMinimized());
    // Coming back, the window sends the lobby down as any restore does.
    EXPECT_EQ(w.journal.filter("lobby").last(), "lobby 274 f020");
    EXPECT_EQ(Receive(12345), 0);
    // An unknown message posts nothing to the lobby.
    EXPECT_TRUE(w.lobbyLink.posted().empty());
}

} // namespace
