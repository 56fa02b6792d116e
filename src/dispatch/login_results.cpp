/*
 * Handles the server's answers to login and reconnect. LoginResult clears the parked prop frames,
 * the scores and the hand counters, then branches on byte 15. The value 1 leads to LoginAccepted,
 * which shows the connected lines, reads the countdown and timeout settings, and opens the web
 * panel. Any other value leads to LoginRefused, which shows the reason, restores the lobby and
 * calls EndProgram. ReconnectResult either marks the session logged in and reconnected, or closes
 * the props plug-in, shows a notice and calls EndProgram.
 */
#include "dispatch/dispatcher.h"

#include "core/core_timers.h"
#include "core/leave_dialogs.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "platform/notice.h"
#include "platform/process_exit.h"
#include "protocol/frame_reader.h"
#include "protocol/run_time_error.h"
#include "results/result_state.h"
#include "social/seams/web_panel_seam.h"
#include "social/social_state.h"
#include "ui/application_title.h"
#include "ui/main_form.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr uint8_t Accepted = 1;
constexpr uint8_t StartFailed = 2;
// Low bytes of the value words.
constexpr int TimeoutLimitByte = 9;
constexpr int CountdownByte = 11;
constexpr int ResultByte = 15;
constexpr int AddressBytes = 100;
// Only the low nibble of byte 11 is the countdown: 0x2A gives 10.
constexpr int16_t CountdownMask = 0x0F;
constexpr int16_t UnattendedCountdown = 1;
constexpr int16_t LinkStateKind = 3;

const char* const ConnectedLine = "连接服务器成功！";
const char* const WelcomeLine = "欢迎进入岚港麻将 http://www.langang-mj.cn";
const char* const StartFailedLine = "启动游戏失败，请重新在大厅就座后进入游戏！";
const char* const VerificationFailedLine = "验证错误，请重新登陆游戏！";
const char* const ReconnectingLine = "正在重连服务器，请等待...！";
const char* const ReconnectRefused = "重连服务器失败，退出后请重新入座！";
const char* const ShuffleSuffix = ".gamead";

// Clears both message lines and puts the text on the first one only.
void ShowOnlyLine(ToolbarControls& toolbar, const char* text)
{
    toolbar.Sysmsg[0]->clear();
    toolbar.Sysmsg[1]->clear();
    toolbar.Sysmsg[0]->addItem(QString::fromUtf8(text));
}

} // namespace

void Dispatcher::LoginResult()
{
    LinkState& link = m_parts.link;
    SessionState& session = m_parts.session;

    link.ParkPropA = false;
    link.ParkPropB = false;
    session.PropReinitArmed = false;
    link.ParkedPropA.fill(0);
    link.ParkedPropB.fill(0);
    session.HoldPlayerLeave = false;
    session.HandOpen = 0;
    m_parts.results.TotalScore.fill(0);
    m_parts.timers.TimerKeepAlive.setEnabled(true);
    m_parts.leaveDialogs.UnloadOtherExit();
    m_parts.tick.LoginPending = false;
    session.HandNumber = 0;
    session.FirstStart = true;

    // Any result other than 1 refuses the login. The value 2 gets the start-failed line, and every
    // other value gets the verification line.
    const uint8_t result = FrameReader(link.Msg).byte(ResultByte);
    if (result == Accepted)
        LoginAccepted();
    else
        LoginRefused(result == StartFailed ? StartFailedLine : VerificationFailedLine);
}

void Dispatcher::LoginAccepted()
{
    SessionState& session = m_parts.session;
    ToolbarControls& toolbar = m_parts.form.toolbar;
    const FrameReader frame(m_parts.link.Msg);

    toolbar.Sysmsg[0]->clear();
    toolbar.Sysmsg[1]->clear();
    toolbar.Sysmsg[0]->addItem(QString::fromUtf8(ConnectedLine));
    toolbar.Sysmsg[1]->addItem(QString::fromUtf8(WelcomeLine));
    m_parts.social.WhisperSeat = 0;
    m_parts.social.WhisperPrefix.clear();
    m_parts.form.chat.Chat->clear();
    m_parts.lobby.PostToLobby(LobbyMsgStatus);
    session.LoggedIn = true;
    session.CountdownStart = static_cast<int16_t>(frame.byte(CountdownByte) & CountdownMask);
    // A trustee session always starts from the countdown of 1, whatever the server sent.
    if (session.Trustee)
        session.CountdownStart = UnattendedCountdown;
    session.TimeoutLimit = frame.byte(TimeoutLimitByte);
    session.g_bCanRecon = true;
    // One character per byte, as the server writes the address.
    m_parts.social.AdUrlBase = QString::fromLatin1(frame.name(FramePayload, AddressBytes));

    // The web panel is a nicety: nothing it does may end the session.
    try {
        // With an empty address, ShuffleUrl keeps whatever it held before, and no panel opens.
        if (!m_parts.social.AdUrlBase.isEmpty()) {
            m_parts.social.ShuffleUrl = m_parts.social.AdUrlBase + QLatin1String(ShuffleSuffix);
            m_parts.web.ShowWebBrowser1(m_parts.social.AdUrlBase);
        }
    } catch (const std::exception& error) {
        qWarning("web panel not opened: %s", error.what());
    }
}

// The reason is shown and the lobby restored before EndProgram is called.
void Dispatcher::LoginRefused(const char* reason)
{
    m_parts.lobby.PostToLobby(LobbyMsgConnect);
    ShowOnlyLine(m_parts.form.toolbar, reason);
    m_parts.lobby.RestoreLobbyWindow();
    m_parts.exit.EndProgram();
}

void Dispatcher::ReconnectResult()
{
    SessionState& session = m_parts.session;
    if (FrameReader(m_parts.link.Msg).byte(ResultByte) == Accepted) {
        ShowOnlyLine(m_parts.form.toolbar, ReconnectingLine);
        session.LoggedIn = true;
        session.Reconnected = true;
        m_parts.link.SendPending = true;
        // A loaded plug-in is told of the restored link through rec_state with kind 3.
        if (m_parts.props.Prop_GameDllState() > 0)
            m_parts.props.rec_state(LinkStateKind, true, 0);
        return;
    }
    if (m_parts.props.Prop_GameDllState() > 0)
        m_parts.props.ExitPropPlugin(0);
    m_parts.notice.ShowNotice(QString::fromUtf8(ReconnectRefused), QString::fromUtf8(ApplicationTitle));
    m_parts.lobby.RestoreLobbyWindow();
    m_parts.exit.EndProgram();
}
