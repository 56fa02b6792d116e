#pragma once

#include "protocol/ini_file.h"

#include <QSize>
#include <QString>

class FrameTransport;
class LobbyContract;
class LobbyWindowProc;
class MainForm;
class ProxyConnector;
class SeatVideoSeam;
class SkinPainter;
class SoundControl;
class TableSeam;
class WindowEvents;
struct CoreTimers;
struct LaunchSettings;
struct LinkState;
struct PictureIdTables;
struct PlatformServices;
struct ScreenScale;
struct SessionState;
struct TickState;

// The main window's load handler: from the launch line to a shown table that
// is connecting to the server and answers the lobby.
class StartUp {
public:
    static constexpr uint16_t VideoServerPort = 8888;
    static constexpr int16_t VideoPeerCount = 3;

    StartUp(PlatformServices& platform, LaunchSettings& launch, ScreenScale& scale, PictureIdTables& pictureIds,
            LinkState& link, SessionState& session, TickState& tick, CoreTimers& timers, MainForm& form,
            FrameTransport& transport, LobbyContract& lobby, LobbyWindowProc& windowProc, WindowEvents& events,
            SoundControl& sound, SkinPainter& skin, ProxyConnector& proxy, TableSeam& table, SeatVideoSeam& video);

    // False when the program was ended (only a stand-in exit returns).
    bool Form_Load(const QString& launchLine);

    // Screens smaller than the design in either direction get the small table.
    static bool SmallTableFor(const QSize& screen);

    // True when the folder's listing holds exactly this file name.
    static bool Is_File_Exist(const QString& path, const QString& fileName);

private:
    void LoadForm(const QString& launchLine);
    [[noreturn]] void StartUpFailed();
    void SizeWindow();
    bool ReadVideoSwitch();
    void Connect();

    PlatformServices& m_platform;
    LaunchSettings& m_launch;
    ScreenScale& m_scale;
    PictureIdTables& m_pictureIds;
    LinkState& m_link;
    SessionState& m_session;
    TickState& m_tick;
    CoreTimers& m_timers;
    MainForm& m_form;
    FrameTransport& m_transport;
    LobbyContract& m_lobby;
    LobbyWindowProc& m_windowProc;
    WindowEvents& m_events;
    SoundControl& m_sound;
    SkinPainter& m_skin;
    ProxyConnector& m_proxy;
    TableSeam& m_table;
    SeatVideoSeam& m_video;
    classIniFile SettingsIni;
};
