/*
 * Bundles references to the client's shared state and to the services that the dispatcher's
 * command handlers call, so every handler reaches them through one object. The first group is
 * state; the picture tables, launch settings and screen scale in it are read-only. The second
 * group is services. Each member is a reference, so the parts own nothing, and every object they
 * refer to must outlive them.
 */
#pragma once

class Clock;
class FrameTransport;
class GameSocket;
class LaterCommands;
class LeaveDialogs;
class LeaveExtras;
class LobbyContract;
class MainForm;
class NoticeService;
class PictureLoader;
class ProcessExit;
class PropPluginSeam;
class SeatVideoSeam;
class StartOfHand;
class TableLeave;
class TableSeam;
class WebPanelSeam;
struct CoreTimers;
struct LaunchSettings;
struct LinkState;
struct PictureIdTables;
struct PropHostState;
struct ResultState;
struct ScreenScale;
struct SessionState;
struct SocialState;
struct TableState;
struct TickState;
struct VideoState;

// What the dispatcher's branches use: the client's state and the services
// of the folders below it.
struct DispatcherParts {
    LinkState& link;
    SessionState& session;
    TickState& tick;
    TableState& table;
    ResultState& results;
    SocialState& social;
    PropHostState& propHost;
    VideoState& video;
    const PictureIdTables& pictureIds;
    const LaunchSettings& launch;
    const ScreenScale& scale;

    Clock& clock;
    ProcessExit& exit;
    NoticeService& notice;
    GameSocket& socket;
    PictureLoader& pictures;
    CoreTimers& timers;
    MainForm& form;
    LobbyContract& lobby;
    FrameTransport& transport;
    TableLeave& leave;
    LeaveDialogs& leaveDialogs;
    TableSeam& tableSeam;
    PropPluginSeam& props;
    WebPanelSeam& web;
    SeatVideoSeam& seatVideo;
    StartOfHand& startOfHand;
    LeaveExtras& extras;
    LaterCommands& later;
};
