#include "app/table_client.h"

#include "app/client_state.h"
#include "protocol/frame_codec.h"
#include "session_world.h"

#include <gtest/gtest.h>

#include <array>

namespace {

QByteArray Bytes(const Frame& frame)
{
    return QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize);
}

// The server drops a logged-in client that holds a ticket: the client finds
// the loss, counts down, reconnects with the reconnect frame and, once the
// server takes it back, sends what it queued meanwhile.
TEST(ReconnectFlow, FromTheLostConnectionToTheAcceptedReconnect)
{
    Session s;
    s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
    ASSERT_TRUE(s.state.session.g_bCanRecon);
    // The next-dealer notice hands out ticket 74624.
    s.Arrive(ServerFrame(CmdContinue, {{6, 1}, {15, 2}, {268, 0x80}, {269, 0x23}, {270, 0x01}}));
    // Keep-alives would push the queued frame out by themselves.
    s.client.timers().TimerKeepAlive.setEnabled(false);
    s.TakeSent();

    s.world.socket.state = GameSocket::StateClosed;
    s.world.socket.onClose();
    const qint64 lost = s.world.clock.nowMs();
    s.world.socket.connects = 0;

    // A discard queued while the connection is down waits in the ring.
    ASSERT_TRUE(s.client.transport().SendCommand(CommandInfo{.cmd = CmdDiscard, .Seat = 4}));
    s.world.clock.advanceBy(50);

    while (s.world.socket.connects == 0 && s.world.clock.nowMs() < lost + 10000)
        s.world.clock.advanceBy(50);
    const qint64 firstAttempt = s.world.clock.nowMs() - lost;
    EXPECT_GE(firstAttempt, 4000);
    EXPECT_LE(firstAttempt, 6000);
    EXPECT_FALSE(s.state.session.LoggedIn);
    EXPECT_EQ(s.form.toolbar.SystemLine(0), QStringLiteral("正在重新连接服务器..."));
    EXPECT_EQ(s.world.socket.connectedTo, (QPair<QString, quint16>{QStringLiteral("127.0.0.1"), 4000}));

    s.world.clock.advanceBy(2950);
    EXPECT_EQ(s.world.socket.connects, 1);
    s.world.clock.advanceBy(50);
    EXPECT_EQ(s.world.socket.connects, 2);
    EXPECT_TRUE(s.TakeSent().isEmpty());

    s.world.socket.state = GameSocket::StateConnected;
    s.world.clock.advanceBy(200);
    std::optional<Frame> expected = BuildLoginFrame(u"alice", u"k3y");
    ASSERT_TRUE(expected);
    (*expected)[3] = 28;
    (*expected)[260] = 0x12;
    (*expected)[261] = 0x34;
    (*expected)[268] = 0x80;
    (*expected)[269] = 0x23;
    (*expected)[270] = 0x01;
    (*expected)[271] = 0x00;
    const QList<QByteArray> reconnect = s.TakeSent();
    ASSERT_EQ(reconnect.size(), 1) << "the discard waits for the server's answer";
    EXPECT_EQ(reconnect[0].toHex(' '), Bytes(*expected).toHex(' '));

    s.Arrive(ServerFrame(CmdReconnectResult, {{15, 1}}));
    EXPECT_TRUE(s.state.session.LoggedIn);
    EXPECT_EQ(s.form.toolbar.SystemLine(0), QStringLiteral("正在重连服务器，请等待...！"));
    const QList<QByteArray> queued = s.TakeSent();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued[0][3], CmdDiscard);
    EXPECT_EQ(queued[0][6], 4);

    // The connection is up at the dialog's next tick: no more attempts.
    s.world.clock.advanceBy(30000);
    EXPECT_EQ(s.world.socket.connects, 2);
    EXPECT_TRUE(s.world.notice.shown().empty());
    EXPECT_FALSE(s.world.exit.ended());
}

// The line drops in the middle of a frame: the frame received whole before
// it is still read, the piece of the cut one is not, and after the reconnect
// every frame is read whole.
TEST(ReconnectFlow, AFrameCutShortByTheDropDoesNotShiftTheFramesAfterTheReconnect)
{
    Session s;
    s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
    s.Arrive(ServerFrame(CmdContinue, {{6, 1}, {15, 2}, {268, 0x80}, {269, 0x23}, {270, 0x01}}));
    auto arrive = [&](const Frame& frame, int bytes) {
        s.world.socket.onDataArrival(QByteArray(reinterpret_cast<const char*>(frame.data()), bytes));
    };
    arrive(ServerFrame(CmdSeatName, {{6, 2}}, "carol"), FrameSize);
    arrive(ServerFrame(CmdSeatName, {{6, 8}}, "dave"), 100);
    ASSERT_TRUE(s.DropAndReconnect());

    s.Arrive(ServerFrame(CmdReconnectResult, {{15, 1}}));
    s.Arrive(ServerFrame(CmdSeatName, {{6, 1}}, "bob"));
    EXPECT_TRUE(s.state.session.LoggedIn) << "the server's answer was read whole";
    EXPECT_EQ(s.state.link.ServerSeatName, (std::array<QByteArray, 4>{"bob", "carol", "", ""}));
    EXPECT_EQ(s.state.link.RecvRing.queued(), 0);
    EXPECT_FALSE(s.world.exit.ended());
}

// Without a connection the client gives up after 21 attempts, once.
TEST(ReconnectFlow, TwentyOneFailedAttemptsEndTheClient)
{
    Session s;
    s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
    s.world.socket.state = GameSocket::StateClosed;
    s.world.socket.onClose();
    s.world.socket.connects = 0;
    s.world.clock.advanceBy(2000 + 4000 + 20 * 3000 + 3000);
    EXPECT_EQ(s.world.socket.connects, 21);
    ASSERT_EQ(s.world.notice.shown().size(), 1u);
    EXPECT_EQ(s.world.notice.shown()[0].text, QStringLiteral("重连失败，请检查您的网络！"));
    EXPECT_EQ(s.world.notice.shown()[0].title, QStringLiteral("岚港麻将"));
    EXPECT_EQ(s.world.exit.count(), 1);
}

} // namespace
