/*
 * Implements leaving a table. LeaveGame tells the server and tears down seat video without closing
 * the socket. ResetTableAfterLeave closes the connection, waits a bounded time for the close, then
 * empties the seats and table, deletes the hand record file, resets the session counters and
 * minimises the window. ReturnAfterSilence posts the silence notice, restores the lobby and runs
 * that reset plus the table's hand and display resets. All state is reached through references to
 * structures owned elsewhere, and ClearTickFlags is the step both leave paths share to stop the
 * main tick's jobs.
 */
#include "core/table_leaving.h"

#include "core/core_timers.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "core/seams/leave_extras.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/seat_video_seam.h"
#include "core/seams/table_seam.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "platform/clock.h"
#include "platform/game_socket.h"
#include "platform/video_component.h"
#include "platform/waits.h"
#include "protocol/frame.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace {

// Index into SessionState::ButtonLatched.
constexpr int StartButton = 2;
// Seconds paused after the leave frame; the longer value applies when the session has reconnected.
constexpr float LeavePauseSeconds = 0.4f;
constexpr float LeavePauseAfterReconnectSeconds = 0.8f;
// Largest slice of event processing between checks of the socket state while waiting for the
// close.
constexpr qint64 CloseWaitStepMs = 10;
const char* const HandRecordFile = "info.cb";
const char* const SilenceNotice = "已经与服务器断开连接，请重新入座！";

} // namespace

TableLeaving::TableLeaving(Clock& clock, LinkState& link, SessionState& session, TickState& tick,
                           CoreTimers& timers, GameSocket& socket, LobbyContract& lobby, MainForm& form,
                           TableSeam& table, SeatVideoSeam& video, VideoComponent& videoComponent,
                           PropPluginSeam& props, LeaveExtras& extras, QString programFolder)
    : m_clock(clock)
    , m_link(link)
    , m_session(session)
    , m_tick(tick)
    , m_timers(timers)
    , m_socket(socket)
    , m_lobby(lobby)
    , m_form(form)
    , m_table(table)
    , m_video(video)
    , m_videoComponent(videoComponent)
    , m_props(props)
    , m_extras(extras)
    , m_programFolder(std::move(programFolder))
{
}

// Lowers the gates of the login, blink, connection-watch and bubble jobs and both countdowns, and
// zeroes the watch counter, so no main-tick job carries on after leaving. The other pacing
// counters keep their values.
void TableLeaving::ClearTickFlags()
{
    m_link.SendPending = false;
    m_link.RecvPending = false;
    m_tick.ConnectPending = false;
    m_tick.BlinkOn = false;
    m_tick.ConnectionWatch = false;
    m_session.TurnCountdownOn = false;
    m_session.ReadyCountdownOn = false;
    m_tick.BubbleShown = false;
    m_tick.WatchTicks = 0;
}

void TableLeaving::LeaveGame()
{
    // Straight onto the socket, without a stamp: command 16 with value 0.
    Frame leave{};
    leave[FrameCommandLow] = static_cast<uint8_t>(CmdContinue);
    leave[FrameSeat] = m_table.OwnSeatBit();

    if (m_video.VideoEnabled()) {
        VideoPanels& panels = m_form.video;
        // Slots 1 to 3 each lose their panels, peer connection and seat name; slot 0 is not
        // touched.
        for (int16_t slot = 1; slot <= 3; ++slot) {
            panels.PicLocal[slot]->hide();
            panels.ImgShow[slot]->hide();
            panels.ImgKuang[slot]->hide();
            panels.vshow[slot]->hide();
            m_videoComponent.DisconnectPeer(slot);
            m_table.ForgetSeatName(slot);
        }
        m_video.ForgetSeatVideos();
        m_videoComponent.VideoLogout();
    }
    // When the socket is not connected the frame is simply not sent, and the rest of the teardown
    // still runs.
    if (m_socket.State() == GameSocket::StateConnected)
        m_socket.SendData(QByteArray(reinterpret_cast<const char*>(leave.data()), FrameSize));

    ClearTickFlags();
    // Both timers stop before the pause, so neither fires during it.
    m_timers.TimerBong.setEnabled(false);
    m_timers.TimerKeepAlive.setEnabled(false);
    // For example, after a reconnect the pause is 0.8 s; otherwise it is 0.4 s.
    WaitSeconds(m_clock, m_session.Reconnected ? LeavePauseAfterReconnectSeconds : LeavePauseSeconds);
    m_session.g_bCanRecon = false;

    m_extras.StopShuffleDisplay();
    m_session.ShuffleRequested = false;
    m_session.Shuffling = false;
    m_tick.ShowVideoTicks = 0;
    m_tick.ShowVideoPending = false;
    m_video.ForgetOwnVideo();
    m_extras.HideSecondWebPanel();
}

// Returns at once if the socket is no longer connected. Otherwise it works to a deadline of now +
// 2000 ms and processes events in slices of at most 10 ms; near the end, a pass at deadline − 4
// waits only 4 ms. The first check at or past the deadline aborts the socket.
void TableLeaving::WaitForClose()
{
    // A peer that never completes the close must not hold the player at the
    // table: after the limit the connection is dropped.
    const qint64 deadline = m_clock.nowMs() + CloseWaitLimitMs;
    while (m_socket.State() == GameSocket::StateConnected) {
        const qint64 now = m_clock.nowMs();
        if (now >= deadline) {
            qWarning("the game server did not close the connection in time; dropping it");
            m_socket.Abort();
            return;
        }
        m_clock.processEventsUntil(std::min(now + CloseWaitStepMs, deadline));
    }
}

void TableLeaving::ResetTableAfterLeave()
{
    m_session.InGame = false;
    // Latches the start button.
    m_session.ButtonLatched[StartButton] = true;
    ClearTickFlags();
    m_timers.TimerBong.setEnabled(false);
    m_timers.TimerKeepAlive.setEnabled(false);
    m_form.toolbar.Sysmsg[0]->clear();
    m_form.toolbar.Sysmsg[1]->clear();
    m_session.HoldPlayerLeave = false;

    // Close only begins the close; WaitForClose then blocks until the state leaves Connected or
    // the limit forces an abort.
    m_socket.Close();
    m_tick.LoginPending = false;
    WaitForClose();

    SeatPanels& seats = m_form.seats;
    // Clears the portrait, name, cash and level of all four seats, indexes 0 to 3.
    for (int i = 0; i < 4; ++i) {
        seats.Tou[i]->clearPicture();
        seats.Nid[i]->clear();
        seats.Cash[i]->clear();
        seats.Level[i]->clear();
    }
    m_table.ClearPlayers();
    m_extras.EmptyScoreBoards();
    for (PictureControl* mark : seats.OK)
        mark->hide();
    for (PictureControl* bubble : seats.Speak)
        bubble->hide();
    seats.Words->hide();
    m_extras.ClearChatHistory();

    m_session.OthersSeated = 0;
    m_session.InGame = false;
    TableControls& table = m_form.table;
    table.CB_Image->hide();
    table.imgPiZi[0]->hide();
    table.imgPiZi[1]->hide();

    // The record file sits in the program folder and is removed only if present, so a missing file
    // is not an error.
    const QString records = QDir(m_programFolder).filePath(QString::fromLatin1(HandRecordFile));
    if (QFile::exists(records))
        QFile::remove(records);

    // These counters go back so that the next table starts as if at its first hand.
    m_session.HandNumber = 0;
    m_session.FirstStart = true;
    m_session.TimeoutCount = 0;
    m_session.TableReset = 0;
    m_form.showMinimized();
    // The plugin is exited only while its state reads above zero; this path passes 0, whereas
    // window closing passes 1.
    if (m_props.Prop_GameDllState() > 0)
        m_props.ExitPropPlugin(0);
    m_form.chat.Chat->clear();
    table.lbwealth->setText(QStringLiteral("0"));
    table.lbwealth->hide();
    table.Imgwealth->hide();
    m_session.SeatWealthRate.fill(0);
}

void TableLeaving::ReturnAfterSilence()
{
    // The notice goes to the status line before anything is torn down.
    m_form.toolbar.SetStatusLine(QString::fromUtf8(SilenceNotice));
    if (m_props.Prop_GameDllState() > 0)
        m_props.ExitPropPlugin(0);
    m_form.showMinimized();
    m_lobby.RestoreLobbyWindow();
    m_session.TableReset = 0;
    // The full reset runs here even though LeaveGame was never called on this path, so no leave
    // frame is sent.
    ResetTableAfterLeave();
    m_table.ResetHandState();
    m_table.ResetTableDisplay();
}
