#pragma once

class Clock;
class GameSocket;
class HandlerGuard;
class LobbyContract;
class MainForm;
class PictureLoader;
class ProcessExit;
class PropPluginSeam;
class TableLeave;
class TableSeam;
struct LaunchSettings;
struct PictureIdTables;
struct SessionState;
struct TickState;

// What the two leaving dialogs use, and the steps both end with.
struct LeaveDialogContext {
    Clock& clock;
    SessionState& session;
    TickState& tick;
    const LaunchSettings& launch;
    GameSocket& socket;
    TableLeave& leave;
    TableSeam& table;
    PropPluginSeam& props;
    LobbyContract& lobby;
    ProcessExit& exit;
    MainForm& form;
    PictureLoader& pictures;
    const PictureIdTables& pictureIds;
    // Every click runs through it.
    HandlerGuard& guard;

    // An empty table and a fresh hand for whatever table comes next.
    void ClearTableAfterLeave();
    // Back to the lobby when it is still there; without it the client has
    // nothing left to do and ends.
    void ReturnToLobby();
};
