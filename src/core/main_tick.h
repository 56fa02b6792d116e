#pragma once

class FrameTransport;
class GameSocket;
class LobbyContract;
class PictureLoader;
class ProcessExit;
class PropPluginSeam;
class ReconnectStarter;
class SeatVideoSeam;
class TickJobs;
class Timer;
struct LinkState;
struct PictureIdTables;
struct SeatPanels;
struct SessionState;
struct TableControls;
struct TickState;
struct ToolbarControls;

// The client's heartbeat: every 50 ms one fixed sequence of jobs, each gated
// by a flag and paced by its own tick counter.
class MainTick {
public:
    static constexpr int LoginEveryTicks = 4;
    static constexpr int BlinkEveryTicks = 8;
    static constexpr int WatchEveryTicks = 40;
    static constexpr int BubbleTicksShown = 40;
    static constexpr int OwnVideoDelayTicks = 4;

    MainTick(Timer& TimerBong, TickState& tick, LinkState& link, SessionState& session, FrameTransport& transport,
             GameSocket& socket, LobbyContract& lobby, ProcessExit& exit, PropPluginSeam& props, TickJobs& jobs,
             ReconnectStarter& reconnect, SeatVideoSeam& video, TableControls& table, ToolbarControls& toolbar,
             SeatPanels& seats, PictureLoader& pictures, const PictureIdTables& pictureIds);

    // The timer's handler. The timer keeps running; its guard skips a tick
    // that falls due while one runs, so ticks never overlap, even when a job
    // waits. A job that switched the timer off has it switched on again.
    void TimerBong_Timer();

private:
    void LoginJob();
    void BlinkJob();
    void ConnectionWatch();
    void BubbleTimeout();
    void DelayedOwnVideo();

    Timer& m_timerBong;
    TickState& m_tick;
    LinkState& m_link;
    SessionState& m_session;
    FrameTransport& m_transport;
    GameSocket& m_socket;
    LobbyContract& m_lobby;
    ProcessExit& m_exit;
    PropPluginSeam& m_props;
    TickJobs& m_jobs;
    ReconnectStarter& m_reconnect;
    SeatVideoSeam& m_video;
    TableControls& m_table;
    ToolbarControls& m_toolbar;
    SeatPanels& m_seats;
    PictureLoader& m_pictures;
    const PictureIdTables& m_pictureIds;
};
