/*
 * Drives the client through a SOCKS5 proxy to the game server as a chain of steps kept in m_state.
 * ConnectViaProxy opens the TCP link and arms a 15-second wait. StartHandshake runs on the
 * socket's connected event and sends the greeting. HandleProxyReply runs on each arrival: it
 * judges the awaited reply from LinkState's ProxyRing and, once that reply is whole and good,
 * sends the next request, which clears the ring so each reply is read from its first byte. Success
 * hands any leftover bytes to the frame transport and sends the login frame; a failure closes the
 * socket and shows one notice.
 */
#include "core/socks5_handshake.h"

#include "core/frame_transport.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "core/socks5_requests.h"
#include "core/tick_state.h"
#include "platform/game_socket.h"
#include "platform/notice.h"
#include "protocol/launch_line.h"
#include "protocol/lobby_messages.h"
#include "ui/application_title.h"
#include "ui/toolbar_controls.h"

#include <algorithm>

namespace {

// Shown when the method reply is malformed or accepts neither offered method, and when the proxy
// does not accept the TCP connection in time.
const char* const RequestFailed = "请求代理失败！";
// Shown when the user or password is longer than 255 characters or the proxy rejects them.
const char* const AuthenticationFailed = "代理服务器用户验证失败！";
// Shown when the CONNECT request cannot be built, when the proxy refuses it, or when its reply
// names an unknown address type.
const char* const ConnectFailed = "通过代理连接主站失败！";
// Put on the status line once the proxy has connected through to the server.
const char* const ProxyConnectedLine = "连接代理服务器成功！";

} // namespace

// The connect wait calls ProxyConnectTimedOut after ProxyConnectTimeoutMs (15000 ms) unless it is
// switched off first.
Socks5Handshake::Socks5Handshake(Clock& clock, const LaunchSettings& launch, LinkState& link, TickState& tick,
                                 GameSocket& socket, FrameTransport& transport, LobbyContract& lobby,
                                 NoticeService& notice, ToolbarControls& toolbar, Timer& timerBong)
    : m_launch(launch)
    , m_link(link)
    , m_tick(tick)
    , m_socket(socket)
    , m_transport(transport)
    , m_lobby(lobby)
    , m_notice(notice)
    , m_toolbar(toolbar)
    , m_timerBong(timerBong)
    , m_connectWait(clock, ProxyConnectTimeoutMs, [this] { ProxyConnectTimedOut(); })
{
}

void Socks5Handshake::ConnectViaProxy()
{
    // DataMode stays false from here until Succeed, so it is only true after the CONNECT reply has
    // been taken whole.
    m_transport.ResetRings();
    m_link.DataMode = false;
    m_link.ProxyRing.reset();
    m_state = Step::ConnectingToProxy;
    m_socket.Connect(m_launch.ProxyHost, m_launch.ProxyPort);
    // Switched off and then on, so the wait is armed for this attempt; StartHandshake or a failure
    // switches it off again.
    m_connectWait.setEnabled(false);
    m_connectWait.setEnabled(true);
}

void Socks5Handshake::StartHandshake()
{
    // A connection the handshake did not ask for (a direct one, or one
    // that came after the wait was given up) is not its business.
    if (m_state != Step::ConnectingToProxy)
        return;
    m_connectWait.setEnabled(false);
    m_tick.LoginPending = true;
    m_state = Step::SendGreeting;
    // Sends the greeting 05 02 00 02 and moves to AwaitMethod.
    SendProxyRequest();
    m_tick.ConnectionWatch = true;
    m_tick.WatchTicks = 0;
}

void Socks5Handshake::HandleProxyReply()
{
    // One arrival may complete more than one reply only with a proxy that
    // answers ahead; each request empties the ring, so the loop ends there.
    for (;;) {
        const Step before = m_state;
        switch (m_state) {
        case Step::AwaitMethod:
            JudgeMethodReply();
            break;
        case Step::AwaitAuthentication:
            JudgeAuthenticationReply();
            break;
        case Step::AwaitConnectReply:
            JudgeConnectReply();
            break;
        default:
            // Nothing is awaited: the bytes answer nothing and would only
            // fill the ring.
            m_link.ProxyRing.reset();
            return;
        }
        // An unchanged step means the reply is still partial. A Failed or Connected step falls to
        // the default branch on the next pass, which clears the ring and ends the loop.
        if (m_state == before)
            return;
    }
}

void Socks5Handshake::SendProxyRequest()
{
    std::optional<QByteArray> request;
    Step next = m_state;
    switch (m_state) {
    case Step::SendGreeting:
        request = Socks5::Greeting();
        next = Step::AwaitMethod;
        break;
    case Step::SendCredentials:
        request = Socks5::UserPasswordRequest(m_launch.ProxyUser, m_launch.ProxyPassword);
        if (!request) {
            Fail(AuthenticationFailed);
            return;
        }
        next = Step::AwaitAuthentication;
        break;
    case Step::SendConnect:
        request = Socks5::ConnectRequest(m_launch.ServerHost, m_launch.ServerPort);
        if (!request) {
            Fail(ConnectFailed);
            return;
        }
        next = Step::AwaitConnectReply;
        break;
    default:
        return;
    }
    // The awaited step is set and the ring emptied before the bytes go out, so nothing queued
    // earlier is read as this request's reply.
    m_state = next;
    m_link.ProxyRing.reset();
    m_socket.SendData(*request);
}

QByteArray Socks5Handshake::PeekRing(int count) const
{
    const auto& ring = m_link.ProxyRing;
    // Never more bytes than are queued, and the read index wraps at Capacity: with a capacity of
    // 8, read at 7 and a count of 3, the bytes come from slots 7, 0 and 1.
    count = std::min(count, ring.queued());
    QByteArray bytes;
    bytes.reserve(count);
    for (int i = 0; i < count; ++i)
        bytes.append(static_cast<char>(ring.data[(ring.read + i) % ring.Capacity]));
    return bytes;
}

bool Socks5Handshake::TakeReply(int size, QByteArray& reply)
{
    // All or nothing: a partial reply stays queued for the next arrival.
    if (m_link.ProxyRing.queued() < size)
        return false;
    reply = PeekRing(size);
    for (int i = 0; i < size; ++i)
        m_link.ProxyRing.pop();
    return true;
}

void Socks5Handshake::JudgeMethodReply()
{
    QByteArray reply;
    if (!TakeReply(Socks5::MethodReplySize, reply))
        return;
    // Method 2 leads to the credentials and method 0 straight to CONNECT; anything else, such as
    // 0xFF for no acceptable method, fails.
    const uint8_t method = static_cast<uint8_t>(reply[1]);
    if (static_cast<uint8_t>(reply[0]) != Socks5::Version
        || (method != Socks5::MethodNone && method != Socks5::MethodUserPassword)) {
        Fail(RequestFailed);
        return;
    }
    m_state = method == Socks5::MethodUserPassword ? Step::SendCredentials : Step::SendConnect;
    SendProxyRequest();
}

void Socks5Handshake::JudgeAuthenticationReply()
{
    QByteArray reply;
    if (!TakeReply(Socks5::AuthReplySize, reply))
        return;
    // Under RFC 1929 the reply's version byte must be 1 and its status 0.
    if (static_cast<uint8_t>(reply[0]) != Socks5::AuthVersion
        || static_cast<uint8_t>(reply[1]) != Socks5::AuthSucceeded) {
        Fail(AuthenticationFailed);
        return;
    }
    m_state = Step::SendConnect;
    SendProxyRequest();
}

void Socks5Handshake::JudgeConnectReply()
{
    // A refusal is final from its first two bytes; a success counts only
    // with its bound address and port, which are not the game's.
    const QByteArray head = PeekRing(Socks5::ConnectReplyHeadSize + 1);
    // The head is only peeked, five bytes at most (the head plus a domain name's length byte), so
    // nothing leaves the ring until the whole reply is there.
    if (head.size() < 2)
        return;
    if (static_cast<uint8_t>(head[0]) != Socks5::Version || static_cast<uint8_t>(head[1]) != Socks5::ReplySucceeded) {
        Fail(ConnectFailed);
        return;
    }
    // IPv4 gives 4+4+2 = 10 bytes and IPv6 gives 22; 0 means the head is not yet complete.
    const int size = Socks5::ConnectReplySize(head);
    if (size < 0) {
        Fail(ConnectFailed);
        return;
    }
    QByteArray reply;
    // The bound address is taken off the ring and dropped.
    if (size == 0 || !TakeReply(size, reply))
        return;
    Succeed();
}

void Socks5Handshake::Succeed()
{
    m_state = Step::Connected;
    // Bytes queued behind the reply are drained before the ring is reset, so they are passed on
    // rather than lost.
    m_link.DataMode = true;
    QByteArray rest;
    while (m_link.ProxyRing.queued() > 0)
        rest.append(static_cast<char>(m_link.ProxyRing.pop()));
    m_link.ProxyRing.reset();
    // What came after the reply is the game's first bytes.
    if (!rest.isEmpty())
        m_transport.Winsock1_DataArrival(rest);
    // The client announces itself only after the leftovers are passed on: first the lobby status,
    // then the status line, then the login frame of FrameSize bytes, and finally TimerBong starts.
    m_lobby.PostToLobby(LobbyMsgStatus);
    m_toolbar.SetStatusLine(QString::fromUtf8(ProxyConnectedLine));
    m_socket.SendData(QByteArray(reinterpret_cast<const char*>(m_link.LoginFrame.data()), FrameSize));
    m_timerBong.setEnabled(true);
}

void Socks5Handshake::ProxyConnectTimedOut()
{
    m_connectWait.setEnabled(false);
    // A time-out after StartHandshake has moved on does nothing; only a connection that is still
    // pending fails.
    if (m_state == Step::ConnectingToProxy)
        Fail(RequestFailed, true);
}

void Socks5Handshake::Fail(const char* message, bool dropAtOnce)
{
    // Marked and closed before the box shows: bytes that come while it is
    // open find nothing to answer, so the box never shows twice.
    m_state = Step::Failed;
    m_connectWait.setEnabled(false);
    m_link.ProxyRing.reset();
    // Only the connect time-out drops the socket with Abort; every other failure closes it.
    if (dropAtOnce)
        m_socket.Abort();
    else
        m_socket.Close();
    m_notice.ShowNotice(QString::fromUtf8(message), QString::fromUtf8(ApplicationTitle));
}
