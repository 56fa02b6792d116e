#pragma once

#include "core/core_services.h"
#include "platform/timer.h"

#include <QByteArray>

#include <cstdint>

class Clock;
class FrameTransport;
class GameSocket;
class LobbyContract;
class NoticeService;
struct LaunchSettings;
struct LinkState;
struct TickState;
struct ToolbarControls;

// The handshake with a SOCKS5 proxy that stands between the client and the
// game server. It never waits: connecting returns at once, the socket's
// connected event sends the greeting, and each reply is judged only when all
// of it has arrived in the link's ProxyRing.
class Socks5Handshake : public ProxyConnector {
public:
    // How long the proxy may take to accept the TCP connection.
    static constexpr int ProxyConnectTimeoutMs = 15000;

    enum class Step : uint8_t {
        Idle,
        ConnectingToProxy,
        SendGreeting,
        AwaitMethod,
        SendCredentials,
        AwaitAuthentication,
        SendConnect,
        AwaitConnectReply,
        Connected,
        Failed,
    };

    Socks5Handshake(Clock& clock, const LaunchSettings& launch, LinkState& link, TickState& tick, GameSocket& socket,
                    FrameTransport& transport, LobbyContract& lobby, NoticeService& notice, ToolbarControls& toolbar,
                    Timer& timerBong);

    void ConnectViaProxy() override;
    void StartHandshake() override;
    void HandleProxyReply() override;

    Step ProxyState() const { return m_state; }

private:
    void SendProxyRequest();
    // A whole reply of this many bytes from the ring, or nothing yet.
    bool TakeReply(int size, QByteArray& reply);
    QByteArray PeekRing(int count) const;
    void JudgeMethodReply();
    void JudgeAuthenticationReply();
    void JudgeConnectReply();
    void ProxyConnectTimedOut();
    void Succeed();
    void Fail(const char* message, bool dropAtOnce = false);

    const LaunchSettings& m_launch;
    LinkState& m_link;
    TickState& m_tick;
    GameSocket& m_socket;
    FrameTransport& m_transport;
    LobbyContract& m_lobby;
    NoticeService& m_notice;
    ToolbarControls& m_toolbar;
    Timer& m_timerBong;
    Timer m_connectWait;
    Step m_state = Step::Idle;
};
