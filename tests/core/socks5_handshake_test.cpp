/*
 * Runs Socks5Handshake over a fake socket: it feeds the proxy's replies in SOCKS5 form and checks
 * the bytes sent, the notices shown and the state left behind. The socket's connect and data
 * events go to FrameTransport, which is built with the handshake and passes proxy traffic on to
 * it. On success the handshake hands the socket to the game by sending the login frame and setting
 * DataMode. Each test calls ConnectViaProxy, lets the proxy accept, then delivers replies with
 * Arrive. WatchedNotice records each notice with the socket state at that moment and can inject
 * more bytes while the box is open.
 */
#include "core/socks5_handshake.h"

#include "core/frame_transport.h"
#include "core/socks5_requests.h"
#include "doubles/table_world.h"
#include "platform/notice.h"
#include "protocol/frame_writer.h"
#include "protocol/lobby_messages.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// SOCKS5 greeting: version 5, offering two methods, 0 (no authentication) and 2 (user and
// password).
const QByteArray Greeting = QByteArray::fromHex("05020002");
const QByteArray ConnectTo10_1_2_3Port3000 = QByteArray::fromHex("050100010a0102030bb8");
// Method-selection replies: version 5 followed by the method the proxy chose.
const QByteArray MethodNone = QByteArray::fromHex("0500");
const QByteArray MethodUserPassword = QByteArray::fromHex("0502");
// User and password reply: sub-negotiation version 1, status 0.
const QByteArray AuthOk = QByteArray::fromHex("0100");
// The successful CONNECT replies differ only in the bound address type. The IPv4 reply is 10
// bytes, the domain reply puts the length 9 before its name, and the IPv6 reply carries 16 address
// bytes. The handshake must therefore read the type to know where the reply ends.
const QByteArray ConnectOkIpv4 = QByteArray::fromHex("05000001c0a800070438");
const QByteArray ConnectOkDomain = QByteArray::fromHex("05000003") + QByteArray(1, 9) + "proxy.lan" + QByteArray::fromHex("0438");
const QByteArray ConnectOkIpv6 = QByteArray::fromHex("05000004") + QByteArray(16, '\x01') + QByteArray::fromHex("0438");

// One text per failing stage: the method choice, authentication and CONNECT. RequestFailed also
// covers the timeout.
const QString RequestFailed = QStringLiteral("请求代理失败！");
const QString AuthenticationFailed = QStringLiteral("代理服务器用户验证失败！");
const QString ConnectFailed = QStringLiteral("通过代理连接主站失败！");

// A frame as the bytes the socket sends, for comparison with socket.sent.
QByteArray Bytes(const Frame& frame)
{
    return QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize);
}

// A message box that notes what the socket looked like when it showed, and
// may let more of the proxy's bytes arrive while it is open.
class WatchedNotice : public NoticeService {
public:
    struct Shown {
        QString text;
        QString title;
        int socketState;
    };
    // -1 stands for no socket attached.
    void ShowNotice(const QString& text, const QString& title) override
    {
        shown.push_back({text, title, socket ? socket->State() : -1});
        // Runs while the box is open, delivering bytes as a modal box's event loop could.
        if (whileOpen)
            whileOpen();
    }
    FakeGameSocket* socket = nullptr;
    std::function<void()> whileOpen;
    std::vector<Shown> shown;
};

class Socks5HandshakeTest : public ::testing::Test {
protected:
    Socks5HandshakeTest()
    {
        LaunchSettings& launch = w.state.launch;
        launch.ConnectMode = ConnectSocks5;
        launch.ProxyHost = QStringLiteral("127.0.0.1");
        launch.ProxyPort = 1080;
        launch.ServerHost = QStringLiteral("10.1.2.3");
        launch.ServerPort = 3000;
        w.lobby.LobbyCaption = QStringLiteral("翠宝山庄");
        w.state.link.LoginFrame = FrameWriter().command(CmdLogin).byte(14, 1).frame();
        socket.state = GameSocket::StateClosed;
        // Routes the fake socket's events through the transport, so the tests exercise the
        // transport's handoff to the handshake.
        socket.onConnected = [this] { transport.Winsock1_Connect(); };
        socket.onDataArrival = [this](const QByteArray& bytes) { transport.Winsock1_DataArrival(bytes); };
        notice.socket = &socket;
    }

    // The socket reports connected before the event fires, as a real connection would.
    void ProxyAccepts()
    {
        socket.state = GameSocket::StateConnected;
        socket.onConnected();
    }
    void Arrive(const QByteArray& bytes) { socket.onDataArrival(bytes); }

    // Connected to the proxy, which chose the method; the greeting is sent.
    void ConnectWithMethod(const QByteArray& methodReply)
    {
        handshake.ConnectViaProxy();
        ProxyAccepts();
        Arrive(methodReply);
    }

    // Success needs both conditions: the handshake reached Connected and the link switched to game
    // data.
    bool Succeeded() const
    {
        return handshake.ProxyState() == Socks5Handshake::Step::Connected && w.state.link.DataMode;
    }

    TableWorld w;
    FakeGameSocket& socket = w.socket;
    WatchedNotice notice;
    // The transport is given the handshake and the handshake the transport, both over the same
    // TableWorld state.
    FrameTransport transport{w.state.link, w.state.session, w.socket,  w.timers.TimerKeepAlive,
                             w.lobby,      w.exit,          w.dispatcher, w.chat,
                             handshake,    w.propPlugin,    w.tableSeam,  w.leave};
    Socks5Handshake handshake{w.clock, w.state.launch, w.state.link, w.state.tick, w.socket, transport, w.lobby,
                              notice,  w.form.toolbar, w.timers.TimerBong};
};

TEST_F(Socks5HandshakeTest, ConnectingReturnsAtOnceAndTheGreetingWaitsForTheConnection)
{
    // DataMode starts true so the test proves ConnectViaProxy clears it.
    w.state.link.DataMode = true;
    handshake.ConnectViaProxy();
    // The socket is aimed at the proxy, not at the server.
    EXPECT_EQ(socket.connectedTo, qMakePair(QStringLiteral("127.0.0.1"), quint16(1080)));
    EXPECT_FALSE(w.state.link.DataMode);
    EXPECT_TRUE(socket.sent.isEmpty());
    EXPECT_FALSE(w.state.tick.LoginPending);

    // Only once the socket connects is the greeting sent and LoginPending and ConnectionWatch set.
    ProxyAccepts();
    EXPECT_EQ(socket.sent, QList<QByteArray>{Greeting});
    EXPECT_TRUE(w.state.tick.LoginPending);
    EXPECT_TRUE(w.state.tick.ConnectionWatch);
}

TEST_F(Socks5HandshakeTest, ADirectConnectionsEventSendsNothing)
{
    // Without ConnectViaProxy a connect event counts as direct: the handshake stays Idle and sends
    // nothing.
    ProxyAccepts();
    EXPECT_TRUE(socket.sent.isEmpty());
    EXPECT_EQ(handshake.ProxyState(), Socks5Handshake::Step::Idle);
}

TEST_F(Socks5HandshakeTest, RequestsFollowTheChosenMethod)
{
    struct Case {
        const char* name;
        QString user;
        QString password;
        QByteArray methodReply;
        QList<QByteArray> sent;
    };
    // Worked example: 0103626f62027077 is version 1, then length 3 with "bob", then length 2 with
    // "pw". Empty credentials still go out as 010000. In "é东", é fits a byte as E9 and 东 does not,
    // giving E9 00. With method 0 the credentials are never sent.
    const QList<Case> cases = {
        {"no authentication", {}, {}, MethodNone, {Greeting, ConnectTo10_1_2_3Port3000}},
        {"empty user and password", {}, {}, MethodUserPassword,
         {Greeting, QByteArray::fromHex("010000"), ConnectTo10_1_2_3Port3000}},
        {"user and password", QStringLiteral("bob"), QStringLiteral("pw"), MethodUserPassword,
         {Greeting, QByteArray::fromHex("0103626f62027077"), ConnectTo10_1_2_3Port3000}},
        {"characters beyond a byte go as 0", QStringLiteral("é东"), QStringLiteral("x"), MethodUserPassword,
         {Greeting, QByteArray::fromHex("0102e9000178"), ConnectTo10_1_2_3Port3000}},
        {"credentials unused without authentication", QStringLiteral("bob"), QStringLiteral("pw"), MethodNone,
         {Greeting, ConnectTo10_1_2_3Port3000}},
    };
    // The same handshake is reused. Each case starts again from ConnectViaProxy and must end
    // waiting for the CONNECT reply.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        socket.sent.clear();
        w.state.launch.ProxyUser = c.user;
        w.state.launch.ProxyPassword = c.password;
        ConnectWithMethod(c.methodReply);
        if (c.methodReply == MethodUserPassword)
            Arrive(AuthOk);
        EXPECT_EQ(socket.sent, c.sent);
        EXPECT_EQ(handshake.ProxyState(), Socks5Handshake::Step::AwaitConnectReply);
    }
    EXPECT_TRUE(notice.shown.empty());
}

TEST_F(Socks5HandshakeTest, ConnectRequestAddressesTheServer)
{
    struct Case {
        QString host;
        uint16_t port;
        QByteArray request;
    };
    // A dotted IPv4 address becomes type 1 with four bytes; anything else becomes type 3 with a
    // length byte. For example, "table.example" has length 13 (0x0d) and port 4000 is 0x0fa0. A
    // non-ASCII name goes in its 14-byte punycode form.
    const QList<Case> cases = {
        {QStringLiteral("10.1.2.3"), 3000, ConnectTo10_1_2_3Port3000},
        {QStringLiteral("255.0.0.1"), 65535, QByteArray::fromHex("05010001ff000001ffff")},
        {QStringLiteral("table.example"), 4000,
         QByteArray::fromHex("050100030d") + "table.example" + QByteArray::fromHex("0fa0")},
        // Not four decimal parts of 0..255: names, not addresses.
        {QStringLiteral("10.1.2"), 1, QByteArray::fromHex("0501000306") + "10.1.2" + QByteArray::fromHex("0001")},
        {QStringLiteral("10.1.2.256"), 1,
         QByteArray::fromHex("050100030a") + "10.1.2.256" + QByteArray::fromHex("0001")},
        {QStringLiteral("例子.cn"), 80, QByteArray::fromHex("050100030e") + "xn--fsqu00a.cn" + QByteArray::fromHex("0050")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        EXPECT_EQ(Socks5::ConnectRequest(c.host, c.port), std::optional<QByteArray>(c.request));
    }
    // No request at all for an empty host, or for a 256-character host whose length would not fit
    // the length byte.
    EXPECT_FALSE(Socks5::ConnectRequest(QString(), 1));
    EXPECT_FALSE(Socks5::ConnectRequest(QString(256, QLatin1Char('a')), 1));
}

TEST_F(Socks5HandshakeTest, SuccessHandsTheSocketToTheGame)
{
    ConnectWithMethod(MethodNone);
    // Disabled first so the test proves success enables it again.
    w.timers.TimerBong.setEnabled(false);
    Arrive(ConnectOkIpv4);

    EXPECT_TRUE(Succeeded());
    EXPECT_EQ(w.lobbyLink.posted(), std::vector<uint32_t>{LobbyMsgStatus});
    EXPECT_EQ(w.form.toolbar.Sysmsg[0]->count(), 1);
    EXPECT_EQ(w.form.toolbar.SystemLine(0), QStringLiteral("连接代理服务器成功！"));
    // Three sends: the greeting, the CONNECT request, then the login frame.
    ASSERT_EQ(socket.sent.size(), 3);
    EXPECT_EQ(socket.sent.back(), Bytes(w.state.link.LoginFrame));
    EXPECT_TRUE(w.timers.TimerBong.isEnabled());
    EXPECT_TRUE(notice.shown.empty());
    EXPECT_EQ(socket.closes, 0);
    // None of the CONNECT reply's bytes are left in the game's receive ring.
    EXPECT_EQ(w.state.link.RecvRing.queued(), 0);
}

// Every reply cut in two at every place, and each byte on its own: nothing
// is judged before it is whole, and the first game frame after the CONNECT
// reply lands whole and alone in the receive ring.
TEST_F(Socks5HandshakeTest, RepliesSplitAnywhereAreJudgedWhole)
{
    const Frame gameFrame = FrameWriter().command(CmdLogin).byte(15, 1).frame();
    struct Case {
        const char* name;
        QByteArray method;
        QByteArray connect;
    };
    const QList<Case> cases = {
        {"ipv4", MethodUserPassword, ConnectOkIpv4},
        {"domain", MethodUserPassword, ConnectOkDomain},
        {"ipv6", MethodNone, ConnectOkIpv6},
    };
    for (const Case& c : cases) {
        // With method 0 there is no authentication reply, so only two replies arrive.
        const QList<QByteArray> replies =
            c.method == MethodNone ? QList<QByteArray>{c.method, c.connect} : QList<QByteArray>{c.method, AuthOk, c.connect};
        for (int cut = 0; cut < replies.size(); ++cut) {
            const QByteArray& split = replies[cut];
            // at runs from 0 up to the reply's size, so empty halves are tried too, along with a
            // byte-by-byte delivery of the whole reply.
            for (int at = 0; at <= split.size(); ++at) {
                for (bool byteByByte : {false, true}) {
                    SCOPED_TRACE(testing::Message() << c.name << " reply " << cut << " cut at " << at
                                                    << (byteByByte ? " byte by byte" : ""));
                    socket.sent.clear();
                    // The ring and the sends are cleared on each pass, so the handshake itself
                    // must restart cleanly from ConnectViaProxy.
                    w.state.link.RecvRing.reset();
                    handshake.ConnectViaProxy();
                    ProxyAccepts();
                    for (int i = 0; i < replies.size(); ++i) {
                        QByteArray reply = replies[i];
                        const bool last = i == replies.size() - 1;
                        // The game's first frame rides on the CONNECT reply's last piece.
                        if (last)
                            reply += Bytes(gameFrame);
                        if (i == cut && byteByByte) {
                            for (char byte : reply)
                                Arrive(QByteArray(1, byte));
                        } else if (i == cut) {
                            Arrive(reply.left(at));
                            // Only the last reply, when its first part is already the whole reply
                            // (at equals its size), may have succeeded early; any other cut must
                            // leave DataMode off.
                            if (!last || at < split.size()) {
                                EXPECT_FALSE(w.state.link.DataMode);
                            }
                            Arrive(reply.mid(at));
                        } else {
                            Arrive(reply);
                        }
                    }
                    EXPECT_TRUE(Succeeded());
                    // The sends are the greeting, the authentication request when method 2 was
                    // chosen, the CONNECT request and the login frame.
                    EXPECT_EQ(socket.sent.size(), c.method == MethodNone ? 3 : 4);
                    // Exactly one frame: no reply bytes and no duplicate reach the ring.
                    ASSERT_EQ(w.state.link.RecvRing.queued(), FrameSize);
                    Frame received{};
                    for (uint8_t& byte : received)
                        byte = w.state.link.RecvRing.pop();
                    EXPECT_EQ(received, gameFrame);
                    // The frame is also flagged as received game data waiting to be handled.
                    EXPECT_TRUE(w.state.link.RecvPending);
                }
            }
        }
    }
    EXPECT_TRUE(notice.shown.empty());
}

TEST_F(Socks5HandshakeTest, EachFailureShowsOnceAfterTheSocketClosed)
{
    struct Case {
        const char* name;
        QList<QByteArray> replies;
        QString message;
    };
    // Each case fails on its last reply. Sends equal replies because each accepted reply draws one
    // request and the failing one draws none: "user refused" sends the greeting and the
    // authentication request. The "0501" refusal is judged from its first two bytes without
    // waiting for the rest of the reply.
    const QList<Case> cases = {
        {"wrong version", {QByteArray::fromHex("0400")}, RequestFailed},
        {"no acceptable method", {QByteArray::fromHex("05ff")}, RequestFailed},
        {"method 1", {QByteArray::fromHex("0501")}, RequestFailed},
        {"user refused", {MethodUserPassword, QByteArray::fromHex("0101")}, AuthenticationFailed},
        {"wrong sub-negotiation version", {MethodUserPassword, QByteArray::fromHex("0500")}, AuthenticationFailed},
        {"connection refused", {MethodNone, QByteArray::fromHex("05050001000000000000")}, ConnectFailed},
        {"refusal by its first two bytes", {MethodNone, QByteArray::fromHex("0501")}, ConnectFailed},
        {"wrong reply version", {MethodNone, QByteArray::fromHex("04000001000000000000")}, ConnectFailed},
        {"unknown address type", {MethodNone, QByteArray::fromHex("05000002000000000000")}, ConnectFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notice.shown.clear();
        socket.sent.clear();
        socket.closes = 0;
        const int connects = socket.connects;
        // The proxy keeps talking while the box is open and after it closed.
        notice.whileOpen = [this] { Arrive(QByteArray::fromHex("0500050001")); };
        handshake.ConnectViaProxy();
        ProxyAccepts();
        for (const QByteArray& reply : c.replies)
            Arrive(reply);
        Arrive(MethodNone + AuthOk + ConnectOkIpv4);

        ASSERT_EQ(notice.shown.size(), 1u);
        EXPECT_EQ(notice.shown[0].text, c.message);
        EXPECT_EQ(notice.shown[0].title, QStringLiteral("岚港麻将"));
        // The socket is already closed when the box appears.
        EXPECT_EQ(notice.shown[0].socketState, GameSocket::StateClosed);
        EXPECT_EQ(socket.closes, 1);
        EXPECT_EQ(socket.connects, connects + 1) << "no retry";
        EXPECT_EQ(socket.sent.size(), c.replies.size()) << "nothing sent after the failure";
        EXPECT_FALSE(w.state.link.DataMode);
        EXPECT_EQ(handshake.ProxyState(), Socks5Handshake::Step::Failed);
        // Nothing from the proxy is left buffered after the failure.
        EXPECT_EQ(w.state.link.ProxyRing.queued(), 0);
    }
    EXPECT_TRUE(w.lobbyLink.posted().empty());
    EXPECT_FALSE(w.exit.ended());
}

TEST_F(Socks5HandshakeTest, OverLongCredentialsAreRefusedBeforeSending)
{
    // Either field at 256 characters fails authentication, with nothing sent but the greeting.
    for (bool longUser : {true, false}) {
        SCOPED_TRACE(longUser ? "user" : "password");
        notice.shown.clear();
        socket.sent.clear();
        w.state.launch.ProxyUser = longUser ? QString(256, QLatin1Char('u')) : QStringLiteral("u");
        w.state.launch.ProxyPassword = longUser ? QStringLiteral("p") : QString(256, QLatin1Char('p'));
        ConnectWithMethod(MethodUserPassword);
        EXPECT_EQ(socket.sent, QList<QByteArray>{Greeting});
        ASSERT_EQ(notice.shown.size(), 1u);
        EXPECT_EQ(notice.shown[0].text, AuthenticationFailed);
        EXPECT_EQ(notice.shown[0].socketState, GameSocket::StateClosed);
    }
    // 255 is the most one length byte can hold. The request is 1 version byte, 2 length bytes and
    // 510 characters, 513 bytes in all.
    w.state.launch.ProxyUser = QString(255, QLatin1Char('u'));
    w.state.launch.ProxyPassword = QString(255, QLatin1Char('p'));
    socket.sent.clear();
    ConnectWithMethod(MethodUserPassword);
    ASSERT_EQ(socket.sent.size(), 2);
    EXPECT_EQ(socket.sent[1].size(), 3 + 255 + 255);
}

TEST_F(Socks5HandshakeTest, The15SecondWaitForTheProxyEndsInTheRequestFailure)
{
    handshake.ConnectViaProxy();
    // One millisecond short of the timeout nothing happens. The last millisecond aborts the socket
    // and then shows RequestFailed with the socket closed.
    w.clock.advanceBy(Socks5Handshake::ProxyConnectTimeoutMs - 1);
    EXPECT_TRUE(notice.shown.empty());
    EXPECT_EQ(socket.aborts, 0);

    w.clock.advanceBy(1);
    ASSERT_EQ(notice.shown.size(), 1u);
    EXPECT_EQ(notice.shown[0].text, RequestFailed);
    EXPECT_EQ(notice.shown[0].socketState, GameSocket::StateClosed);
    EXPECT_EQ(socket.aborts, 1);

    // A connection that comes too late is not used, and time shows nothing more.
    ProxyAccepts();
    // After the timeout the connection is not used, and later time brings no second notice.
    w.clock.advanceBy(60000);
    EXPECT_TRUE(socket.sent.isEmpty());
    EXPECT_EQ(notice.shown.size(), 1u);
    EXPECT_EQ(socket.connects, 1);
}

TEST_F(Socks5HandshakeTest, AProxyThatAcceptsInTimeIsNotTimedOut)
{
    handshake.ConnectViaProxy();
    // Accepting one millisecond before the deadline stops the timer: a minute later there is still
    // no notice and only the greeting has been sent.
    w.clock.advanceBy(Socks5Handshake::ProxyConnectTimeoutMs - 1);
    ProxyAccepts();
    w.clock.advanceBy(60000);
    EXPECT_TRUE(notice.shown.empty());
    EXPECT_EQ(socket.sent, QList<QByteArray>{Greeting});

    // A new attempt (the lobby's message 22) waits its own 15 seconds.
    Arrive(MethodNone);
    handshake.ConnectViaProxy();
    // Exactly ProxyConnectTimeoutMs after the new ConnectViaProxy, the fresh wait fails once.
    w.clock.advanceBy(Socks5Handshake::ProxyConnectTimeoutMs);
    ASSERT_EQ(notice.shown.size(), 1u);
    EXPECT_EQ(notice.shown[0].text, RequestFailed);
}

TEST_F(Socks5HandshakeTest, ANewConnectionStartsOverAfterAFailure)
{
    // A refused method fails the first attempt. The next ConnectViaProxy starts again with the
    // greeting and succeeds without a second notice.
    ConnectWithMethod(QByteArray::fromHex("05ff"));
    ASSERT_EQ(notice.shown.size(), 1u);
    socket.sent.clear();
    ConnectWithMethod(MethodNone);
    Arrive(ConnectOkIpv4);
    EXPECT_TRUE(Succeeded());
    EXPECT_EQ(socket.sent.first(), Greeting);
    EXPECT_EQ(notice.shown.size(), 1u);
}

TEST_F(Socks5HandshakeTest, TalkAfterTheFailureNeverFillsTheRing)
{
    ConnectWithMethod(QByteArray::fromHex("0400"));
    // 6000 bytes of talk after a failure are dropped: the program does not end and no further
    // notice appears.
    for (int i = 0; i < 10; ++i)
        Arrive(QByteArray(600, '\x05'));
    EXPECT_FALSE(w.exit.ended());
    EXPECT_EQ(notice.shown.size(), 1u);
}

} // namespace
