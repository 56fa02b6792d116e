/*
 * Tests the table client as a whole, built on platform doubles: each Client owns a PlatformWorld
 * whose fake socket, clock, lobby link, camera, web views and exit record stand in for the
 * platform. Start runs Form_Load on a '$'-separated launch line, and each test then drives the
 * doubles and reads back the form, the client state, the frames the socket sent and the messages
 * the lobby link received. A frame is only expected once the test has set the socket to connected
 * and advanced the clock to 200.
 */
#include "app/table_client.h"

#include "app/client_state.h"
#include "core/exit_dialog.h"
#include "ui/picture_control.h"
#include "doubles/table_world.h"
#include "platform/local_lobby_link.h"
#include "protocol/lobby_messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// The fifth '$' field is the table caption shown in the Location label. The lines that carry 01 as
// their eleventh field also carry the lobby caption and the window title in the next two fields,
// and the tests read both back.
const QString PlayerLine = QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$$0$$$0$$$0$$");
const QString NoCameraLine = QStringLiteral("您没有视频设备或您的视频源正在使用。");

// The whole client as the program builds it, on the platform's doubles.
struct Client {
    // The socket double begins closed, so Form_Load starts from an unconnected socket and shows
    // the connecting line.
    Client() { world.socket.state = GameSocket::StateClosed; }
    bool Start(const QString& line = PlayerLine) { return client.Form_Load(line); }

    // Members are built in declaration order: world must come first so that world.platform exists
    // when client is built, and state and form are bound only after client.
    PlatformWorld world;
    TableClient client{world.platform};
    ClientState& state = client.state();
    MainForm& form = client.form();
};

TEST(TableClient, StartsConnectingAndReportsTheMissingCamera)
{
    Client c;
    ASSERT_TRUE(c.Start());
    EXPECT_EQ(c.form.toolbar.SystemLine(0), QStringLiteral("正在连接服务器..."));
    EXPECT_EQ(c.form.toolbar.SystemLine(1), NoCameraLine);
    EXPECT_FALSE(c.state.video.OwnCameraOn);
    EXPECT_EQ(c.state.table.custom[0].Name, "alice");
    EXPECT_TRUE(c.state.video.VideoEnabled);
    EXPECT_FALSE(c.world.exit.ended());
}

// The web engine is slow to start: web panel 1 makes its view on its first page.
TEST(TableClient, StartUpMakesNoWebView)
{
    Client c;
    ASSERT_TRUE(c.Start());
    EXPECT_TRUE(c.world.webViews.views.empty());
    EXPECT_TRUE(c.form.chat.WebBrowser1->isHidden());
}

TEST(TableClient, ARunningCameraLeavesTheMessageLinesAlone)
{
    Client c;
    c.world.videoComponent.captureResult = 0;
    ASSERT_TRUE(c.Start());
    EXPECT_TRUE(c.state.video.OwnCameraOn);
    EXPECT_EQ(c.form.toolbar.SystemLine(1), QString());
    EXPECT_TRUE(c.form.video.vcap1->isVisible());
}

TEST(TableClient, TwoClientsLiveInOneProcess)
{
    Client first;
    Client second;
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start(QStringLiteral("bob$key$127.0.0.1$4001$二号桌$0$$0$$$01$大厅$二号窗$0$$")));
    EXPECT_EQ(first.state.table.custom[0].Name, "alice");
    EXPECT_EQ(second.state.table.custom[0].Name, "bob");
    EXPECT_EQ(first.form.windowTitle(), QStringLiteral("岚港麻将"));
    EXPECT_EQ(second.form.windowTitle(), QStringLiteral("二号窗"));

    first.world.socket.state = GameSocket::StateConnected;
    // Only the first client's socket is connected, so reaching 200 sends exactly one frame there
    // and none from the second, which shows the two share no state.
    first.world.clock.advanceTo(200);
    EXPECT_EQ(first.world.socket.sent.size(), 1);
    EXPECT_TRUE(second.world.socket.sent.isEmpty());
}

TEST(TableClient, LeavingForTheLobbyForgetsThePlayersButKeepsTheirAccounts)
{
    Client c;
    ASSERT_TRUE(c.Start());
    c.world.socket.state = GameSocket::StateConnected;
    c.world.clock.advanceTo(200);
    c.state.table.custom[0].Seat = 2;
    c.state.table.Detail[1].username = QStringLiteral("bob");
    c.state.table.Detail[1].ucoin = 500;
    c.state.table.Detail[1].AccountName = "bob01";
    c.state.table.Detail[1].UserId = 77;
    c.form.seats.Nid[1]->setText(QStringLiteral("bob"));
    c.world.socket.sent.clear();

    // The lobby's "leave now", posted to the window's own listener.
    LocalLobbyLink lobby;
    ASSERT_TRUE(lobby.PostMessage(c.form.windowTitle(), LobbyMsgLeaveNow, 0, 0));
    // The message goes through a real local link and arrives as an event, so events are pumped
    // until a frame is sent, for at most five seconds.
    QDeadlineTimer deadline(5000);
    while (c.world.socket.sent.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    ASSERT_EQ(c.world.socket.sent.size(), 1);
    // Byte 3 carries the leave command 16 and byte 6 the seat set above, 2; the accounts and user
    // ids survive while names and coins are cleared.
    EXPECT_EQ(c.world.socket.sent[0][3], 16);
    EXPECT_EQ(c.world.socket.sent[0][6], 2);
    EXPECT_TRUE(c.state.table.Detail[1].username.isEmpty());
    EXPECT_EQ(c.state.table.Detail[1].ucoin, 0);
    EXPECT_EQ(c.state.table.Detail[1].AccountName, "bob01");
    EXPECT_EQ(c.state.table.Detail[1].UserId, 77);
    EXPECT_EQ(c.state.table.custom[0].Seat, 0);
    EXPECT_TRUE(c.form.seats.Nid[1]->text().isEmpty());
    EXPECT_TRUE(c.form.isMinimized());
}

TEST(TableClient, TheExitDialogLeavesTheTableForTheLobby)
{
    Client c;
    ASSERT_TRUE(c.Start());
    c.world.socket.state = GameSocket::StateConnected;
    c.world.clock.advanceTo(200);
    c.state.table.custom[0].Seat = 8;
    c.state.session.InGame = true;
    c.world.socket.sent.clear();
    c.world.lobbyLink.messages.clear();

    c.client.leaveDialogs().ToggleExitDialog();
    ASSERT_TRUE(c.client.leaveDialogs().ExitDialogVisible());
    c.client.leaveDialogs().exitDialog()->pbCloseMe->clicked();

    ASSERT_EQ(c.world.socket.sent.size(), 1);
    EXPECT_EQ(c.world.socket.sent[0][3], 16);
    EXPECT_EQ(c.world.socket.sent[0][6], 8);
    EXPECT_EQ(c.world.socket.state, GameSocket::StateClosed);
    EXPECT_EQ(c.state.table.custom[0].Seat, 0);
    EXPECT_FALSE(c.state.session.InGame);
    EXPECT_FALSE(c.client.leaveDialogs().ExitDialogVisible());
    EXPECT_TRUE(c.form.isMinimized());
    ASSERT_FALSE(c.world.lobbyLink.messages.empty());
    EXPECT_EQ(c.world.lobbyLink.messages.back().wParam, 0xF120);
    EXPECT_FALSE(c.world.exit.ended());
}

TEST(TableClient, AnOverrunOfTheReceiveRingRestoresTheLobbyAndEnds)
{
    Client c;
    ASSERT_TRUE(c.Start(QStringLiteral("alice$k3y$127.0.0.1$4000$t$0$$0$$$01$大厅$桌$0$$")));
    c.world.lobbyLink.messages.clear();
    // As the socket's event arrives from Qt: through the program's guard.
    c.world.socket.onDataArrival(QByteArray(RingSize, 'x'));
    EXPECT_EQ(c.world.exit.count(), 1);
    ASSERT_EQ(c.world.lobbyLink.messages.size(), 1u);
    EXPECT_EQ(c.world.lobbyLink.messages[0].caption, QStringLiteral("大厅"));
    EXPECT_EQ(c.world.lobbyLink.messages[0].wParam, ScRestore);
    EXPECT_TRUE(c.world.clock.halted());
}

TEST(TableClient, TheTableCaptionFromTheLaunchLineIsPlainText)
{
    Client c;
    // The caption holds markup; the label must show it as literal text in plain-text format.
    ASSERT_TRUE(c.Start(QStringLiteral("alice$k3y$127.0.0.1$4000$<img src=\"/dev/zero\">$0$$0$$$0$$$0$$")));
    EXPECT_EQ(c.form.seats.Location->text(), QStringLiteral("<img src=\"/dev/zero\">"));
    EXPECT_EQ(c.form.seats.Location->textFormat(), Qt::PlainText);
}

} // namespace
