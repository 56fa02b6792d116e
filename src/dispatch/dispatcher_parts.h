#pragma once

class Clock;
class FrameTransport;
class GameSocket;
class LaterCommands;
class LeaveDialogs;
class LobbyContract;
class MainForm;
class NoticeService;
class PictureLoader;
class ProcessExit;
class PropPluginSeam;
class TableLeave;
class TableSeam;
class WebPanelSeam;
struct CoreTimers;
struct LinkState;
struct PictureIdTables;
struct PropHostState;
struct ResultState;
struct SessionState;
struct SocialState;
struct TableState;
struct TickState;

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
    const PictureIdTables& pictureIds;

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
    LaterCommands& later;
};
