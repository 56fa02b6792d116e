#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class FrameTransport;
class GameSocket;
class HandlerGuard;
class LobbyContract;
class PictureLoader;
class ProxyConnector;
class QWidget;
class TableLeave;
class Timer;
class WindowListener;
class WindowListenerFactory;
struct ClaimControls;
struct LaunchSettings;
struct LinkState;
struct PictureIdTables;
struct SessionState;
struct TickState;
struct ToolbarControls;

// Answers the lobby's window messages: are you playing (1125), leave if idle
// (771), leave now (1024) and connect again now (22). Every other message
// gets what the window would do by itself.
class LobbyWindowProc {
public:
    LobbyWindowProc(QWidget& window, HandlerGuard& guard, LobbyContract& lobby, SessionState& session,
                    TickState& tick, LinkState& link, const LaunchSettings& launch, GameSocket& socket,
                    FrameTransport& transport, TableLeave& leave, ProxyConnector& proxy, Timer& TimerBong,
                    ToolbarControls& toolbar, ClaimControls& claims, PictureLoader& pictures,
                    const PictureIdTables& pictureIds, WindowListenerFactory& listeners);
    ~LobbyWindowProc();

    int32_t operator()(uint32_t message, int32_t wParam, int32_t lParam);

    // The window starts answering under its caption; false when it cannot.
    bool Listen(const QString& caption);
    // The lobby's messages stop reaching the window.
    void StopListening();

private:
    void AnswerPlaying();
    void LeaveIfIdle();
    void LeaveNow();
    void ConnectAgain();
    int32_t DefaultWindowProc(uint32_t message, int32_t wParam);

    QWidget& m_window;
    HandlerGuard& m_guard;
    LobbyContract& m_lobby;
    SessionState& m_session;
    TickState& m_tick;
    LinkState& m_link;
    const LaunchSettings& m_launch;
    GameSocket& m_socket;
    FrameTransport& m_transport;
    TableLeave& m_leave;
    ProxyConnector& m_proxy;
    Timer& m_timerBong;
    ToolbarControls& m_toolbar;
    ClaimControls& m_claims;
    PictureLoader& m_pictures;
    const PictureIdTables& m_pictureIds;
    WindowListenerFactory& m_listeners;
    std::unique_ptr<WindowListener> m_server;
};
