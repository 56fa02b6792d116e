/*
 * Declares the table client, which holds what one running client needs. The platform services and
 * neighbouring subsystems come in by reference, and the state structures, main form, timers, lobby
 * contract, transport, main tick, leaving logic and window procedure are owned as members.
 * Form_Load runs start-up from the launch line, and the form handlers and ClientShell overrides
 * drive the client afterwards. The accessors hand out references to the owned parts so other code
 * can reach them without globals.
 */
#pragma once

#include "core/client_shell.h"
#include "core/frame_transport.h"
#include "protocol/ini_file.h"
#include "protocol/launch_line.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "core/lobby_window_proc.h"
#include "ui/main_form.h"
#include "core/main_tick.h"
#include "ui/picture_resources.h"
#include "core/session_state.h"
#include "core/table_leaving.h"
#include "core/tick_state.h"
#include "platform/timer.h"
#include "social/prop_host_state.h"
#include "table/seat_record.h"
#include "video/video_state.h"

#include <memory>

class Clock;
class GameSocket;
class InstanceGuard;
class LobbyLink;
class NoticeService;
class OwnVideoDisplay;
class PopupWindows;
class ProcessExit;
class PropPluginSeam;
class ProxyConnector;
class ProxyReplySink;
class ReceivedChatSink;
class ReconnectStarter;
class ScreenInfo;
class ServerMessageSink;
class SoundControl;
class TableLayout;
class TickJobs;
class VideoComponent;
class WindowMessageServer;
struct TableDisplayParts;

// What the operating system gives the client.
struct PlatformServices {
    // Every member but programFolder is a reference, so a copy of this struct binds the same
    // objects, and those objects must outlive whatever holds the copy.
    Clock& clock;
    ProcessExit& exit;
    NoticeService& notice;
    ScreenInfo& screen;
    InstanceGuard& instance;
    LobbyLink& lobbyLink;
    VideoComponent& video;
    PictureLoader& pictures;
    GameSocket& socket;
    QString programFolder;
};

// The other subsystems the core calls.
struct ClientNeighbours {
    // As with PlatformServices, these are references: the client never owns these subsystems, and
    // each must live at least as long as the client.
    ServerMessageSink& dispatcher;
    ReceivedChatSink& chat;
    ProxyReplySink& proxyReply;
    PropPluginSeam& props;
    TickJobs& jobs;
    ReconnectStarter& reconnect;
    SoundControl& sound;
    TableLayout& layout;
    ProxyConnector& proxy;
    PopupWindows& popups;
    OwnVideoDisplay& ownVideo;
};

// The table client: owns the main window, the shared state and the server
// link, and runs start-up, the window's handlers and shutdown. Nothing of it
// is global, so two clients can live in one process.
class TableClient : public ClientShell {
public:
    // In milliseconds, so 5000 is five seconds.
    static constexpr int KeepAliveIntervalMs = 5000;
    static constexpr uint16_t VideoServerPort = 8888;
    static constexpr int16_t VideoPeerCount = 3;

    // Both structs are taken by value, but since their fields are references, the stored copies
    // still point at the caller's objects.
    TableClient(PlatformServices platform, ClientNeighbours neighbours);
    // Declared out of line so that the unique_ptr members can hold types that are only
    // forward-declared here, such as WindowMessageServer; they are destroyed where those types are
    // complete.
    ~TableClient() override;

    // Start-up from the launch line; false when the program was ended.
    bool Form_Load(const QString& launchLine);
    void Form_Resize();
    void Form_Unload();
    void TimerKeepAlive_Timer();

    // ClientShell
    void LeaveGame() override;
    void ShowStatusLine(const QString& text) override;
    void MinimizeMainWindow() override;
    void ResetTableAfterLeave() override;
    void ResetHandState() override;
    void ResetTableDisplay() override;
    void ClearHandDisplay();

    // True when the folder's listing holds exactly this file name.
    static bool Is_File_Exist(const QString& path, const QString& fileName);

    MainForm& form() { return m_form; }
    // Dereferences m_link, so it must not be called while that pointer is empty.
    LinkState& link() { return *m_link; }
    SessionState& session() { return m_session; }
    TickState& tick() { return m_tick; }
    TableState& table() { return m_table; }
    VideoState& video() { return m_video; }
    const LaunchSettings& launch() const { return m_launch; }
    LobbyContract& lobby() { return m_lobby; }
    FrameTransport& transport() { return m_transport; }
    MainTick& mainTick() { return m_mainTick; }
    LobbyWindowProc& windowProc() { return m_windowProc; }
    Timer& TimerBong() { return m_timerBong; }
    Timer& TimerKeepAlive() { return m_timerKeepAlive; }
    // Both scale factors read 1.0 until something sets them, meaning no scaling.
    float ScaleX() const { return m_scaleX; }
    float ScaleY() const { return m_scaleY; }
    // The caption under which the lobby finds this window.
    QString windowCaption() const;

private:
    bool LoadForm(const QString& launchLine);
    bool StartUpFailed();
    TableDisplayParts DisplayParts();
    void SizeWindow();
    bool ReadVideoSwitch();
    void Connect();
    void ListenForLobby();

    PlatformServices m_platform;
    ClientNeighbours m_neighbours;

    // Unlike the other state structures, the link state is held through a pointer, so link()
    // depends on it having been created.
    std::unique_ptr<LinkState> m_link;
    SessionState m_session;
    TickState m_tick;
    TableState m_table;
    VideoState m_video;
    PropHostState m_propHost;
    LaunchSettings m_launch;
    PictureIdTables m_pictureIds;
    classIniFile SettingsIni;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;

    // Members are built in declaration order and destroyed in reverse, so the form, timers and
    // helpers below are built after the state structures above and torn down before them; moving a
    // member changes which objects exist when it is built.
    MainForm m_form;
    Timer m_timerBong;
    Timer m_timerKeepAlive;
    LobbyContract m_lobby;
    FrameTransport m_transport;
    MainTick m_mainTick;
    TableLeaving m_leaving;
    LobbyWindowProc m_windowProc;
    // Declared last, so it is destroyed first of all the members.
    std::unique_ptr<WindowMessageServer> m_ownWindow;
};
