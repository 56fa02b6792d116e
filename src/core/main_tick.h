#pragma once

class FrameTransport;
class GameSocket;
class LobbyContract;
class MainForm;
class OwnVideoDisplay;
class PictureLoader;
class ProcessExit;
class PropPluginSeam;
class ReconnectStarter;
class TickJobs;
class Timer;
struct LinkState;
struct PictureIdTables;
struct SessionState;
struct TickState;
struct VideoState;

// The client's heartbeat: every 50 ms one fixed sequence of jobs, each gated
// by a flag and paced by its own tick counter.
class MainTick {
public:
    static constexpr int IntervalMs = 50;
    static constexpr int LoginEveryTicks = 4;
    static constexpr int BlinkEveryTicks = 8;
    static constexpr int WatchEveryTicks = 40;
    static constexpr int BubbleTicksShown = 40;
    static constexpr int OwnVideoDelayTicks = 4;

    struct Parts {
        TickState& tick;
        LinkState& link;
        SessionState& session;
        VideoState& video;
        FrameTransport& transport;
        GameSocket& socket;
        LobbyContract& lobby;
        PropPluginSeam& props;
        MainForm& form;
        PictureLoader& pictures;
        const PictureIdTables& pictureIds;
        TickJobs& jobs;
        ReconnectStarter& reconnect;
        OwnVideoDisplay& ownVideo;
        ProcessExit& exit;
        Timer& TimerBong;
    };

    explicit MainTick(Parts parts);

    // The timer's handler. It switches its own timer off while it runs, so a
    // tick never starts inside another one, even when a job waits.
    void TimerBong_Timer();

private:
    void LoginJob();
    void BlinkJob();
    void ConnectionWatch();
    void BubbleTimeout();
    void DelayedOwnVideo();

    Parts m;
};
