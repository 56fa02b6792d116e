#include "core/lobby_window_proc.h"

#include "core/client_seams.h"
#include "core/client_shell.h"
#include "core/frame_transport.h"
#include "platform/game_socket.h"
#include "protocol/launch_line.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "ui/main_form.h"
#include "ui/picture_resources.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "platform/timer.h"

namespace {

constexpr int StartButton = 2;
constexpr int StartButtonArmedPicture = 4;

} // namespace

LobbyWindowProc::LobbyWindowProc(Parts parts, WindowProc oldWndProc)
    : m(parts)
    , m_oldWndProc(std::move(oldWndProc))
{
}

int32_t LobbyWindowProc::operator()(uint32_t message, int32_t wParam, int32_t lParam)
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
        return m_oldWndProc ? m_oldWndProc(message, wParam, lParam) : 0;
    }
}

void LobbyWindowProc::AnswerPlaying()
{
    if (!m.lobby.FindLobbyWindow())
        return;
    m.lobby.PostToLobby(m.session.InGame ? LobbyMsgPlaying : LobbyMsgLeaveNow);
}

void LobbyWindowProc::LeaveIfIdle()
{
    if (!m.lobby.FindLobbyWindow())
        return;
    if (m.tick.LoginPending) {
        m.lobby.PostToLobby(LobbyMsgLoginPending);
        return;
    }
    if (m.session.InGame) {
        m.lobby.PostToLobby(LobbyMsgPlaying);
        return;
    }
    LeaveNow();
    m.lobby.PostToLobby(LobbyMsgLeaveNow);
}

void LobbyWindowProc::LeaveNow()
{
    if (m.socket.State() == GameSocket::StateConnected) {
        m.tick.ConnectionWatch = false;
        m.tick.WatchTicks = 0;
        m.shell.LeaveGame();
    }
    m.shell.ResetTableAfterLeave();
}

void LobbyWindowProc::ConnectAgain()
{
    m.link.DataMode = true;
    m.tick.LoginPending = true;
    if (m.launch.ConnectMode == ConnectDirect) {
        m.transport.ResetRings();
        if (m.socket.State() != GameSocket::StateClosed)
            m.socket.Close();
        m.socket.Connect(m.launch.ServerHost, m.launch.ServerPort);
        m.TimerBong.setEnabled(true);
        m.tick.ConnectPending = true;
        m.tick.LoginTicks = 0;
    } else if (m.launch.ConnectMode == ConnectSocks5) {
        m.tick.ConnectPending = false;
        m.proxy.ConnectViaProxy();
    }
    // The start button is armed again for the new table.
    m.session.ButtonLatched[StartButton] = false;
    m.pictures.LoadGifResource(m.pictureIds.ButtonPicIds[StartButtonArmedPicture], *m.form.AnNiu[StartButton]);
    m.form.Time_Img->hide();
    m.form.Number->hide();
}
