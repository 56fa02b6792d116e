#include "doubles/client_fixture.h"

#include <gtest/gtest.h>

namespace {

class LobbyWindowProcTest : public ClientFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        socket.state = GameSocket::StateConnected;
        clock.advanceTo(200);
        Client().tick().LoginPending = false;
        Client().table().custom[0].Seat = 2;
        socket.sent.clear();
        lobbyLink.messages.clear();
        journal.clear();
    }
    int32_t Receive(uint32_t message, int32_t wParam = 0) { return Client().windowProc()(message, wParam, 0); }
};

TEST_F(LobbyWindowProcTest, PlayingIsAnsweredByTheGameState)
{
    Client().session().InGame = true;
    EXPECT_EQ(Receive(1125), 0);
    Client().session().InGame = false;
    EXPECT_EQ(Receive(1125), 0);
    EXPECT_EQ(lobbyLink.posted(), (std::vector<uint32_t>{1125, 1024}));
}

TEST_F(LobbyWindowProcTest, WithoutALobbyWindowTheQuestionsAreSwallowed)
{
    lobbyLink.lobbyPresent = false;
    EXPECT_EQ(Receive(1125), 0);
    EXPECT_EQ(Receive(771), 0);
    EXPECT_TRUE(socket.sent.isEmpty());
    EXPECT_EQ(socket.closes, 0);
    EXPECT_FALSE(exit.ended());
}

TEST_F(LobbyWindowProcTest, LeaveIfIdleDuringALoginOrAGameOnlyAnswers)
{
    Client().tick().LoginPending = true;
    Receive(771);
    Client().tick().LoginPending = false;
    Client().session().InGame = true;
    Receive(771);
    EXPECT_EQ(lobbyLink.posted(), (std::vector<uint32_t>{1126, 1125}));
    EXPECT_TRUE(socket.sent.isEmpty());
    EXPECT_EQ(socket.closes, 0);
}

TEST_F(LobbyWindowProcTest, LeaveIfIdleWhileConnectedSendsTheLeaveFrameBeforeClosing)
{
    Receive(771);
    ASSERT_EQ(socket.sent.size(), 1);
    QByteArray expected(272, '\0');
    expected[3] = 16;
    expected[6] = 2;
    EXPECT_EQ(socket.sent[0], expected);
    EXPECT_EQ(socket.closes, 1);
    EXPECT_EQ(lobbyLink.posted(), (std::vector<uint32_t>{1024}));
    EXPECT_FALSE(Client().TimerBong().isEnabled());
    EXPECT_TRUE(Client().form().isMinimized());
}

TEST_F(LobbyWindowProcTest, LeavingClearsTheSeatsButKeepsTheAccounts)
{
    Client().form().Nid[1]->setText(QStringLiteral("bob"));
    Client().form().OK[2]->show();
    Client().table().Detail[1].username = QStringLiteral("bob");
    Client().table().Detail[1].ucoin = 500;
    Client().table().Detail[1].AccountName = "bob01";
    Client().session().SeatWealthRate[3] = 4;
    Receive(1024);
    EXPECT_TRUE(Client().form().Nid[1]->text().isEmpty());
    EXPECT_FALSE(Client().form().OK[2]->isVisibleTo(&Client().form()));
    EXPECT_TRUE(Client().table().Detail[1].username.isEmpty());
    EXPECT_EQ(Client().table().Detail[1].ucoin, 0);
    EXPECT_EQ(Client().table().Detail[1].AccountName, "bob01");
    EXPECT_EQ(Client().session().SeatWealthRate[3], 0);
    EXPECT_EQ(Client().form().lbwealth->text(), QStringLiteral("0"));
}

TEST_F(LobbyWindowProcTest, LeaveIfIdleWhileDisconnectedOnlyResets)
{
    socket.state = GameSocket::StateClosed;
    Receive(771);
    EXPECT_TRUE(socket.sent.isEmpty());
    EXPECT_EQ(lobbyLink.posted(), (std::vector<uint32_t>{1024}));
    EXPECT_EQ(Client().form().SystemLine(0), QString());
}

TEST_F(LobbyWindowProcTest, LeaveNowNeedsNoLobbyWindow)
{
    lobbyLink.lobbyPresent = false;
    Receive(1024);
    EXPECT_EQ(socket.sent.size(), 1);
    EXPECT_EQ(socket.closes, 1);
    EXPECT_TRUE(lobbyLink.messages.empty());
}

TEST_F(LobbyWindowProcTest, ConnectAgainClosesAndConnectsDirectly)
{
    Client().session().ButtonLatched[2] = true;
    Client().form().Time_Img->show();
    Receive(1024);
    socket.state = GameSocket::StateClosed;
    socket.connects = 0;
    Receive(22);
    EXPECT_EQ(socket.connects, 1);
    EXPECT_TRUE(Client().TimerBong().isEnabled());
    EXPECT_TRUE(Client().tick().ConnectPending);
    EXPECT_TRUE(Client().tick().LoginPending);
    EXPECT_FALSE(Client().session().ButtonLatched[2]);
    EXPECT_EQ(Client().form().AnNiu[2]->resourceId(), 105);
    EXPECT_FALSE(Client().form().Time_Img->isVisible());

    // A socket that is not closed is closed before connecting again.
    socket.state = GameSocket::StateConnected;
    const int closes = socket.closes;
    Receive(22);
    EXPECT_EQ(socket.closes, closes + 1);
    EXPECT_EQ(socket.connects, 2);
}

TEST_F(LobbyWindowProcTest, OtherMessagesGoToTheWindowItself)
{
    EXPECT_EQ(Receive(0x112, 0xF020), 0);
    EXPECT_TRUE(Client().form().isMinimized());
    EXPECT_EQ(Receive(0x112, 0xF120), 0);
    EXPECT_FALSE(Client().form().isMinimized());
    // Coming back, the window sends the lobby down as any restore does.
    EXPECT_EQ(journal.filter("lobby").last(), "lobby 274 f020");
    EXPECT_EQ(Receive(12345), 0);
    EXPECT_TRUE(lobbyLink.posted().empty());
}

} // namespace
