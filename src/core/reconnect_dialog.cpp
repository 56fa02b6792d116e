#include "core/reconnect_dialog.h"

#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "core/tick_state.h"
#include "platform/game_socket.h"
#include "platform/notice.h"
#include "platform/process_exit.h"
#include "protocol/launch_line.h"
#include "ui/application_title.h"
#include "ui/toolbar_controls.h"

#include <QListWidget>

#include <algorithm>
#include <tuple>

namespace {

const char* const ReconnectingLine = "正在重新连接服务器...";
const char* const GiveUpText = "重连失败，请检查您的网络！";

static_assert(FrameReconnectTicket + std::tuple_size_v<decltype(LinkState::ReconnectTicket)> <= FrameSize);

} // namespace

ReconnectDialog::ReconnectDialog(const ReconnectParts& parts)
    : TimerReconnect(parts.clock, CountdownIntervalMs, [this] { TimerReconnect_Timer(); })
    , TimerCount(parts.clock, AttemptIntervalMs, [this] { TimerCount_Timer(); })
    , m_parts(parts)
{
}

void ReconnectDialog::LoadReconnectDialog()
{
    if (m_loaded)
        return;
    m_loaded = true;
    ReconnectAttempts = 0;
    ReconnectCountdown = 1;
    TimerReconnect.setEnabled(true);
    TimerCount.setEnabled(false);
}

void ReconnectDialog::Unload()
{
    TimerReconnect.setEnabled(false);
    TimerCount.setEnabled(false);
    m_loaded = false;
}

void ReconnectDialog::TimerReconnect_Timer()
{
    --ReconnectCountdown;
    if (ReconnectCountdown < 1) {
        TimerReconnect.setEnabled(false);
        ReconnectCountdown = 1;
        TimerCount.setEnabled(true);
    }
}

void ReconnectDialog::TimerCount_Timer()
{
    if (m_parts.socket.State() == GameSocket::StateConnected) {
        // The main tick's login job has sent the reconnect frame; the
        // server's answer decides the rest.
        Unload();
        return;
    }
    if (ReconnectAttempts < MaxAttempts) {
        ++ReconnectAttempts;
        ReconnectToServer(m_parts.link.LoginFrame);
        return;
    }
    GiveUp();
}

void ReconnectDialog::GiveUp()
{
    // Stopped before the box: a modal box runs events, and a tick during
    // it must not show a second one.
    Unload();
    m_parts.notice.ShowNotice(QString::fromUtf8(GiveUpText), QString::fromUtf8(ApplicationTitle));
    m_parts.lobby.RestoreLobbyWindow();
    m_parts.exit.EndProgram();
}

void ReconnectDialog::ReconnectToServer(Frame& frame)
{
    ToolbarControls& toolbar = m_parts.toolbar;
    toolbar.Sysmsg[0]->clear();
    toolbar.Sysmsg[1]->clear();
    toolbar.Sysmsg[0]->addItem(QString::fromUtf8(ReconnectingLine));

    LinkState& link = m_parts.link;
    frame[FrameCommandHigh] = 0;
    frame[FrameCommandLow] = static_cast<uint8_t>(CmdReconnect);
    frame[FrameStamp] = link.SessionStamp[0];
    frame[FrameStamp + 1] = link.SessionStamp[1];
    // The ticket goes back exactly as the server wrote it.
    std::copy(link.ReconnectTicket.begin(), link.ReconnectTicket.end(), frame.begin() + FrameReconnectTicket);

    link.DataMode = true;
    m_parts.socket.Close();
    if (m_parts.launch.ConnectMode == ConnectDirect) {
        // The new connection starts on a frame boundary; the rest of a frame
        // the old one cut short would shift every frame read after it.
        link.RecvRing.dropPartialUnit(FrameSize);
        m_parts.socket.Connect(m_parts.launch.ServerHost, m_parts.launch.ServerPort);
        m_parts.tick.ConnectPending = true;
        m_parts.tick.LoginTicks = 0;
    } else if (m_parts.launch.ConnectMode == ConnectSocks5) {
        m_parts.tick.ConnectPending = false;
        m_parts.proxy.ConnectViaProxy();
    }
}
