/*
 * Runs the heartbeat on each TimerBong fire: the transport and job counters rise, then login, send
 * pump, receive, blink, countdowns, connection watch, bubble timeout and the plug-in poll run in
 * that order, and the timer is switched on at the end. Each periodic job needs both its TickState
 * flag and its counter at its period, but the counter restarts at the period either way. Jobs hand
 * off through TickState: the login job starts the connection watch, and the watch may start the
 * reconnect dialog.
 */
#include "core/main_tick.h"

#include "core/core_services.h"
#include "core/frame_transport.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/seat_video_seam.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "platform/game_socket.h"
#include "platform/process_exit.h"
#include "platform/timer.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/seat_panels.h"
#include "ui/table_controls.h"
#include "ui/toolbar_controls.h"

namespace {

// The chat button's pictures: normal and highlighted.
constexpr int ChatButton = 1;
constexpr int ChatButtonNormal = 2;
constexpr int ChatButtonHighlighted = 3;

constexpr int16_t LinkStateKind = 3;

} // namespace

MainTick::MainTick(Timer& TimerBong, TickState& tick, LinkState& link, SessionState& session,
                   FrameTransport& transport, GameSocket& socket, LobbyContract& lobby, ProcessExit& exit,
                   PropPluginSeam& props, TickJobs& jobs, ReconnectStarter& reconnect, SeatVideoSeam& video,
                   TableControls& table, ToolbarControls& toolbar, SeatPanels& seats, PictureLoader& pictures,
                   const PictureIdTables& pictureIds)
    : m_timerBong(TimerBong)
    , m_tick(tick)
    , m_link(link)
    , m_session(session)
    , m_transport(transport)
    , m_socket(socket)
    , m_lobby(lobby)
    , m_exit(exit)
    , m_props(props)
    , m_jobs(jobs)
    , m_reconnect(reconnect)
    , m_video(video)
    , m_table(table)
    , m_toolbar(toolbar)
    , m_seats(seats)
    , m_pictures(pictures)
    , m_pictureIds(pictureIds)
{
    // The handler captures this, so the timer must not fire once MainTick is gone.
    m_timerBong.setHandler([this] { TimerBong_Timer(); });
}

void MainTick::TimerBong_Timer()
{
    // Before the counters rise, so that the pump sends it in this tick.
    m_props.SendPluginFrame();
    m_transport.RaiseTickCounters();
    ++m_tick.LoginTicks;
    ++m_tick.BlinkTicks;
    ++m_tick.WatchTicks;
    ++m_tick.BubbleTicks;

    // With LoginEveryTicks 4 the counter runs 1 to 4. At 4 the job runs if ConnectPending is set,
    // and the counter returns to 0, so a pending connect is tried every fourth tick.
    if (m_tick.LoginTicks >= LoginEveryTicks && m_tick.ConnectPending)
        LoginJob();
    if (m_tick.LoginTicks >= LoginEveryTicks)
        m_tick.LoginTicks = 0;

    m_transport.SendPumpJob();
    m_transport.ReceiveJob();

    if (m_tick.BlinkTicks >= BlinkEveryTicks && m_tick.BlinkOn)
        BlinkJob();
    if (m_tick.BlinkTicks >= BlinkEveryTicks)
        m_tick.BlinkTicks = 0;

    m_jobs.RunCountdowns();

    if (m_tick.WatchTicks >= WatchEveryTicks && m_tick.ConnectionWatch)
        ConnectionWatch();
    if (m_tick.WatchTicks >= WatchEveryTicks)
        m_tick.WatchTicks = 0;

    if (m_tick.BubbleTicks >= BubbleTicksShown && m_tick.BubbleShown)
        BubbleTimeout();
    if (m_tick.BubbleTicks >= BubbleTicksShown)
        m_tick.BubbleTicks = 0;

    // Only the delayed own video is skipped when the plug-in went away; the timer is still
    // switched on below.
    if (m_jobs.PollPropPlugin())
        DelayedOwnVideo();

    // Every tick ends with the heartbeat running, whatever a job did to it.
    if (!m_timerBong.isEnabled())
        m_timerBong.setEnabled(true);
}

void MainTick::LoginJob()
{
    // The lobby learns every 200 ms that the client is still connecting.
    m_lobby.PostToLobby(LobbyMsgConnect);
    // Not connected yet: ConnectPending stays set, so the next try comes four ticks later.
    if (m_socket.State() != GameSocket::StateConnected)
        return;
    // Connected: the login frame goes out, the watch starts counting from zero and ConnectPending
    // clears, which ends the login jobs.
    m_tick.LoginPending = true;
    m_socket.SendData(QByteArray(reinterpret_cast<const char*>(m_link.LoginFrame.data()), FrameSize));
    m_tick.ConnectionWatch = true;
    m_tick.WatchTicks = 0;
    m_tick.ConnectPending = false;
    m_tick.LoginTicks = 0;
    if (m_props.Prop_GameDllState() > 0)
        m_props.rec_state(LinkStateKind, true, 0);
}

void MainTick::BlinkJob()
{
    // Returns null outside 0..TileCount-1, so an unset index such as -1 is skipped.
    auto tile = [this](int index) -> PictureControl* {
        if (index < 0 || index >= TableControls::TileCount)
            return nullptr;
        return m_table.MJ_Image[index];
    };
    // While BlinkCount lasts, the last discard toggles and a tile that blinked earlier is shown
    // again. Once the count is spent, the last discard is forced visible.
    if (m_tick.BlinkCount > 0) {
        --m_tick.BlinkCount;
        if (PictureControl* last = tile(m_tick.LastDiscardImage))
            last->setVisible(!last->isVisible());
        // A discard that stopped blinking is never left hidden.
        if (m_tick.BlinkImage != m_tick.LastDiscardImage) {
            if (PictureControl* previous = tile(m_tick.BlinkImage))
                previous->setVisible(true);
        }
        m_tick.BlinkImage = m_tick.LastDiscardImage;
    } else if (PictureControl* last = tile(m_tick.LastDiscardImage)) {
        last->setVisible(true);
    }

    PictureControl& chatButton = *m_toolbar.AnNiu[ChatButton];
    if (m_tick.ChatBlink > 0) {
        --m_tick.ChatBlink;
        // ChatBlink 3 becomes 2 (highlighted), then 1 (normal), then 0 (highlighted); the next run
        // takes the else branch and leaves the button normal.
        const int entry = m_tick.ChatBlink % 2 == 0 ? ChatButtonHighlighted : ChatButtonNormal;
        m_pictures.LoadGifResource(m_pictureIds.ButtonPicIds[entry], chatButton);
    } else {
        m_pictures.LoadGifResource(m_pictureIds.ButtonPicIds[ChatButtonNormal], chatButton);
    }
    m_tick.BlinkTicks = 0;
}

void MainTick::ConnectionWatch()
{
    // The link is down: the plug-in hears it, and the program ends when there is no lobby window.
    // When reconnecting is allowed, the watch stops before the dialog loads, so later ticks do not
    // load it again.
    if (m_socket.State() != GameSocket::StateConnected) {
        if (m_props.Prop_GameDllState() > 0)
            m_props.rec_state(LinkStateKind, false, 0);
        if (!m_lobby.FindLobbyWindow())
            m_exit.EndProgram();
        if (m_session.g_bCanRecon) {
            m_session.LoggedIn = false;
            m_tick.ConnectionWatch = false;
            m_tick.WatchTicks = 0;
            m_reconnect.LoadReconnectDialog();
        }
    }
    m_tick.WatchTicks = 0;
}

void MainTick::BubbleTimeout()
{
    if (m_tick.BubbleSeat >= 0 && m_tick.BubbleSeat < static_cast<int>(m_seats.Speak.size()))
        m_seats.Speak[m_tick.BubbleSeat]->hide();
    m_seats.Words->hide();
    m_tick.BubbleTicks = 0;
    m_tick.BubbleShown = false;
}

void MainTick::DelayedOwnVideo()
{
    if (!m_tick.ShowVideoPending)
        return;
    // Counts only the ticks that reach this job; with OwnVideoDelayTicks 4 the own video shows on
    // the fourth such tick.
    if (++m_tick.ShowVideoTicks >= OwnVideoDelayTicks) {
        m_tick.ShowVideoPending = false;
        m_tick.ShowVideoTicks = 0;
        m_video.ShowOwnVideo(m_video.OwnCameraOn(), 0);
    }
}
