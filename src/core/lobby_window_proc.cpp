/*
 * Answers the lobby's messages to this client's window. Listen creates a single window listener
 * under the given caption and runs each message inside the handler guard, so an exception takes
 * the fatal path instead of reaching the event loop. operator() handles four lobby messages and
 * passes the rest on, where system restore and minimise commands show or minimise the window.
 * Through these messages the lobby can ask whether a game is running, ask an idle client to leave,
 * force a leave, or have the client connect again for a new table.
 */
#include "core/lobby_window_proc.h"

#include "core/core_services.h"
#include "core/frame_transport.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "core/session_state.h"
#include "core/table_leave.h"
#include "core/tick_state.h"
#include "platform/game_socket.h"
#include "platform/handler_guard.h"
#include "platform/timer.h"
#include "platform/window_listener.h"
#include "protocol/launch_line.h"
#include "ui/claim_controls.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/toolbar_controls.h"

#include <QLabel>
#include <QWidget>

namespace {

constexpr int StartButton = 2;
constexpr int StartButtonArmedPicture = 4;

} // namespace

LobbyWindowProc::LobbyWindowProc(QWidget& window, HandlerGuard& guard, LobbyContract& lobby, SessionState& session,
                                 TickState& tick, LinkState& link, const LaunchSettings& launch, GameSocket& socket,
                                 FrameTransport& transport, TableLeave& leave, ProxyConnector& proxy,
                                 Timer& TimerBong, ToolbarControls& toolbar, ClaimControls& claims,
                                 PictureLoader& pictures, const PictureIdTables& pictureIds,
                                 WindowListenerFactory& listeners)
    : m_window(window)
    , m_guard(guard)
    , m_lobby(lobby)
    , m_session(session)
    , m_tick(tick)
    , m_link(link)
    , m_launch(launch)
    , m_socket(socket)
    , m_transport(transport)
    , m_leave(leave)
    , m_proxy(proxy)
    , m_timerBong(TimerBong)
    , m_toolbar(toolbar)
    , m_claims(claims)
    , m_pictures(pictures)
    , m_pictureIds(pictureIds)
    , m_listeners(listeners)
{
}

LobbyWindowProc::~LobbyWindowProc() = default;

bool LobbyWindowProc::Listen(const QString& caption)
{
    if (!m_server) {
        m_server = m_listeners.CreateWindowListener([this](uint32_t message, int32_t wParam, int32_t lParam) {
            int32_t result = 0;
            // result starts at 0, so a handler the guard stopped answers 0.
            m_guard.RunHandler([&] { result = (*this)(message, wParam, lParam); });
            return result;
        });
    }
    // The factory may return null, and then Listen reports false.
    return m_server && m_server->Listen(caption);
}

void LobbyWindowProc::StopListening()
{
    // Dropping the listener stops listening; the next Listen builds a fresh one.
    m_server.reset();
}

int32_t LobbyWindowProc::operator()(uint32_t message, int32_t wParam, int32_t)
{
    switch (message) {
    case LobbyMsgPlaying:
        AnswerPlaying();
        return 0;
    case LobbyMsgStatus:
        LeaveIfIdle();
        return 0;
    case LobbyMsgLeaveNow:
        LeaveNow();
        return 0;
    case LobbyMsgConnect:
        ConnectAgain();
        return 0;
    default:
        return DefaultWindowProc(message, wParam);
    }
}

int32_t LobbyWindowProc::DefaultWindowProc(uint32_t message, int32_t wParam)
{
    // What the window does by itself with the lobby's system commands.
    if (message == WmSysCommand && wParam == ScRestore)
        m_window.showNormal();
    else if (message == WmSysCommand && wParam == ScMinimize)
        m_window.showMinimized();
    return 0;
}

void LobbyWindowProc::AnswerPlaying()
{
    if (!m_lobby.FindLobbyWindow())
        return;
    // Replies LobbyMsgPlaying during a game and LobbyMsgLeaveNow otherwise.
    m_lobby.PostToLobby(m_session.InGame ? LobbyMsgPlaying : LobbyMsgLeaveNow);
}

void LobbyWindowProc::LeaveIfIdle()
{
    if (!m_lobby.FindLobbyWindow())
        return;
    // The order matters: a pending login is answered first, even during a game. Only a client with
    // no login pending and no game leaves, and it confirms with LobbyMsgLeaveNow.
    if (m_tick.LoginPending) {
        m_lobby.PostToLobby(LobbyMsgLoginPending);
        return;
    }
    if (m_session.InGame) {
        m_lobby.PostToLobby(LobbyMsgPlaying);
        return;
    }
    LeaveNow();
    m_lobby.PostToLobby(LobbyMsgLeaveNow);
}

void LobbyWindowProc::LeaveNow()
{
    if (m_socket.State() == GameSocket::StateConnected) {
        // The connection watch is stopped and its count cleared before LeaveGame, so the
        // deliberate leave is not taken for a lost link.
        m_tick.ConnectionWatch = false;
        m_tick.WatchTicks = 0;
        m_leave.LeaveGame();
    }
    // This reset runs whether or not the socket was connected, so the table is cleared either way.
    m_leave.ResetTableAfterLeave();
}

void LobbyWindowProc::ConnectAgain()
{
    m_link.DataMode = true;
    // LeaveIfIdle answers LobbyMsgLoginPending while this flag is set.
    m_tick.LoginPending = true;
    if (m_launch.ConnectMode == ConnectDirect) {
        // In direct mode the rings are emptied and any open socket closed before connecting, so no
        // frame of the previous table reaches the new session.
        m_transport.ResetRings();
        if (m_socket.State() != GameSocket::StateClosed)
            m_socket.Close();
        m_socket.Connect(m_launch.ServerHost, m_launch.ServerPort);
        m_timerBong.setEnabled(true);
        m_tick.ConnectPending = true;
        m_tick.LoginTicks = 0;
    } else if (m_launch.ConnectMode == ConnectSocks5) {
        m_tick.ConnectPending = false;
        m_proxy.ConnectViaProxy();
    }
    // The start button is armed again for the new table.
    m_session.ButtonLatched[StartButton] = false;
    // The start button, toolbar index 2, gets the picture at ButtonPicIds index 4.
    m_pictures.LoadGifResource(m_pictureIds.ButtonPicIds[StartButtonArmedPicture], *m_toolbar.AnNiu[StartButton]);
    // The claim timer image and number are hidden until the new table shows them.
    m_claims.Time_Img->hide();
    m_claims.Number->hide();
}
