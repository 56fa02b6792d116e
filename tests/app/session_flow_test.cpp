/*
 * Runs the table client through whole-session scenarios with the Session double: server frames are
 * delivered with Arrive, the fake clock drives timers, and checks read the form's widgets, the
 * client state and the frames the socket sent. One scenario runs from the login through a
 * keep-alive, a table reset, a coin change and the server's end notice; another seats four names,
 * shows each player's frame and starts a hand; the last loads the real window at 1280x1024 through
 * Form_Load and keeps a screenshot.
 */
#include "app/table_client.h"

#include "app/client_state.h"
#include "core/other_exit_notice.h"
#include "doubles/player_frames.h"
#include "doubles/screenshot.h"
#include "doubles/table_world.h"
#include "session_world.h"
#include "protocol/lobby_messages.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

TEST(SessionFlow, FromTheLoginToTheServersEndNotice)
{
    Session s;
    // The own seat is set beforehand; the keep-alive later carries this value at byte 6.
    s.state.table.custom[0].Seat = 4;

    // Field 9's value 3 reappears as TimeoutLimit after the login.
    s.Arrive(ServerFrame(CmdLogin, {{9, 3}, {11, 0x2A}, {15, 1}}));
    EXPECT_EQ(s.form.toolbar.SystemLine(0), QStringLiteral("连接服务器成功！"));
    EXPECT_TRUE(s.form.toolbar.SystemLine(1).startsWith(QStringLiteral("欢迎进入岚港麻将 ")));
    EXPECT_EQ(s.world.lobbyLink.posted().back(), LobbyMsgStatus);
    EXPECT_EQ(s.state.session.CountdownStart, 10);
    EXPECT_EQ(s.state.session.TimeoutLimit, 3);

    // Five seconds on the fake clock make the client send; the last frame sent is checked as the
    // keep-alive, by its size and the bytes at 3, 6, 260 and 261.
    s.world.clock.advanceBy(5000);
    ASSERT_FALSE(s.world.socket.sent.isEmpty());
    const QByteArray keepAlive = s.world.socket.sent.last();
    ASSERT_EQ(keepAlive.size(), FrameSize);
    EXPECT_EQ(keepAlive[3], 24);
    EXPECT_EQ(keepAlive[6], 4);
    EXPECT_EQ(static_cast<uint8_t>(keepAlive[260]), 0x12);
    EXPECT_EQ(keepAlive[261], 0x34);

    // Seating comes with its own commands; here the left seat is taken by hand.
    s.state.table.custom[1].Name = "bob";
    s.form.seats.Nid[1]->setText(QStringLiteral("bob"));
    s.form.seats.OK[1]->hide();
    s.Arrive(ServerFrame(CmdTableReset, {{15, 1}}, "bob"));
    EXPECT_FALSE(s.form.seats.OK[1]->isHidden());

    s.state.table.Detail[0].ucoin = 1000;
    // Field 17 carries 16, added to the 1000 coins already held, giving the 1016 shown.
    s.Arrive(ServerFrame(CmdCoinDelta, {{17, 16}}));
    EXPECT_EQ(s.form.seats.Cash[0]->text(), QStringLiteral("1016金币"));

    // Cleared so the emptiness check below covers only frames sent after the end notice.
    s.world.socket.sent.clear();
    // The notice label is expected to show this payload as text.
    s.Arrive(ServerFrame(CmdSessionEnd, {}, QByteArray("AB\xC4\xE3", 4)));
    EXPECT_EQ(s.world.socket.state, GameSocket::StateClosed);
    EXPECT_TRUE(s.world.socket.sent.isEmpty()) << "no leave frame once the server ended the session";
    OtherExitNotice* notice = s.client.leaveDialogs().otherExitNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->Label1->text(), QStringLiteral("AB你"));
    EXPECT_TRUE(s.state.session.TableClosed);
    // The client keeps running with the notice shown instead of exiting.
    EXPECT_FALSE(s.world.exit.ended());
}

// Four names seat the table around the own name, one frame per player shows
// them, and the hand start rolls the dealer's dice.
TEST(SessionFlow, SeatingAndAHandStart)
{
    Session s;
    s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
    const char* names[] = {"bob", "carol", "alice", "dave"};
    // Server seats 0 to 3 are named by bits 1, 2, 4 and 8; the own name sits at server seat 2, so
    // the own seat becomes 4 and the others fall into relative seats from it.
    for (int server = 0; server < 4; ++server)
        s.Arrive(ServerFrame(CmdSeatName, {{6, 1 << server}}, names[server]));
    EXPECT_FALSE(s.client.timers().TimerKeepAlive.isEnabled());
    EXPECT_EQ(s.state.table.custom[0].Seat, 4);
    EXPECT_EQ(s.state.table.custom[1].Name, QByteArray("carol"));
    EXPECT_EQ(s.state.table.custom[2].Name, QByteArray("bob"));
    EXPECT_EQ(s.state.table.custom[3].Name, QByteArray("dave"));
    EXPECT_EQ(s.form.toolbar.AnNiu[2]->resourceId(), 107);

    const PlayerFrameFields players[] = {
        {.seat = 15, .account = "alice", .username = QStringLiteral("爱丽丝"), .showId = "10086", .faceId = "w2",
         .sex = 0, .coins = 12000, .level = QStringLiteral("雀圣")},
        {.seat = 2, .account = "carol", .username = "Carol", .showId = "10087", .faceId = "w5", .sex = 0,
         .coins = 3500, .ready = true},
        {.seat = 1, .account = "bob", .username = QStringLiteral("鲍勃"), .showId = "10088", .faceId = "m7",
         .coins = 800},
        {.seat = 8, .account = "dave", .username = "Dave", .showId = "10089", .faceId = "m10", .coins = 64000},
    };
    for (const PlayerFrameFields& player : players) {
        Frame frame = PlayerFrame(player);
        // Every player frame carries the same two bytes at 260 and 261 that the keep-alive check
        // expects.
        frame[260] = 0x12;
        frame[261] = 0x34;
        s.Arrive(frame);
    }
    const SeatPanels& seats = s.form.seats;
    const char* captions[] = {"[10086] 爱丽丝", "[10087] Carol", "[10088] 鲍勃", "[10089] Dave"};
    const char* coins[] = {"12000金币", "3500金币", "800金币", "64000金币"};
    const int portraits[] = {402, 405, 197, 200};
    // k is the relative seat, 0 for the own seat, in the same order as the players list; each
    // caption is the show id in brackets followed by the username.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seats.Nid[k]->text(), QString::fromUtf8(captions[k]));
        EXPECT_EQ(seats.Cash[k]->text(), QString::fromUtf8(coins[k]));
        EXPECT_EQ(seats.Tou[k]->resourceId(), portraits[k]);
    }
    // Carol's frame marks her ready, so her mark shows until the hand starts.
    EXPECT_FALSE(seats.OK[1]->isHidden());
    EXPECT_EQ(s.state.table.SetupCounter, 5) << "the fourth frame ran the seat-wind draw";
    EXPECT_EQ(s.state.table.Detail[0].VoiceSet, 2);

    // The dealer sits on top (seat bit 1); dice 6 5 and 3 2, doubled.
    s.Arrive(ServerFrame(CmdHandStart, {{6, 1}, {9, 6}, {11, 5}, {13, 3}, {15, 2}, {16, 1}}));
    const TableControls& table = s.form.table;
    EXPECT_EQ(s.state.session.HandNumber, 1);
    EXPECT_TRUE(s.state.session.InGame);
    EXPECT_EQ(s.state.table.WallHead, 32);
    EXPECT_EQ(s.state.table.WallTail, 30);
    // The dealer is the top seat, relative seat 2, and only that entry is checked.
    EXPECT_EQ(s.state.table.custom[2].IsDealer, -1);
    EXPECT_EQ(table.lblDifen->text(), QStringLiteral("5"));
    EXPECT_FALSE(table.lblDifen->isHidden());
    EXPECT_EQ(table.imgsezi[0]->resourceId(), 602);
    EXPECT_EQ(table.imgsezi[1]->resourceId(), 601);
    EXPECT_FALSE(table.ZhiNan->isHidden());
    EXPECT_FALSE(table.Zhuang->isHidden());
    // The hand start hides the ready mark that carol's frame had shown.
    EXPECT_TRUE(seats.OK[1]->isHidden());
    EXPECT_FALSE(s.world.exit.ended());
}

} // namespace

namespace {

// For a person to look at: the whole window as the program builds it, framed
// by its skin, after the login.
TEST(SessionFlow, WindowAfterTheLoginOnALargeScreen)
{
    // The world is built by hand instead of through Session so the client is loaded from a
    // Form_Load argument string.
    PlatformWorld world;
    world.screen = FixedScreenInfo(QSize(1280, 1024));
    // The socket stays closed during loading and connects only afterwards, before 200 ms pass and
    // the login frame arrives.
    world.socket.state = GameSocket::StateClosed;
    TableClient client{world.platform};
    ASSERT_TRUE(client.Form_Load(QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$$0$$$0$$$0$$")));
    world.socket.state = GameSocket::StateConnected;
    world.clock.advanceBy(200);
    const Frame login = ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}});
    world.socket.onDataArrival(QByteArray(reinterpret_cast<const char*>(login.data()), FrameSize));
    world.clock.advanceBy(200);

    MainForm& form = client.form();
    // The table at (8, 20) with size 1024x768 leaves 8 pixels on each side and 20 above plus 8
    // below, giving 1024 + 16 = 1040 wide and 768 + 28 = 796 high.
    ASSERT_EQ(form.size(), QSize(1040, 796));
    KeepScreenshot(form.grab().toImage(), QStringLiteral("window-1280x1024.png"));
    // The table inside the skin's frame, laid out at full size.
    EXPECT_EQ(form.table.Pic1->geometry(), QRect(8, 20, 1024, 768));
    ExpectTableLaidOut(form, 1.0);
    // The table name given in the Form_Load argument string shows as the location.
    EXPECT_EQ(form.seats.Location->text(), QStringLiteral("一号桌"));
}

} // namespace
