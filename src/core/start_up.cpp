/*
 * Carries out the main window's load in a fixed order. It checks for the GBK converter and a
 * single instance, then sizes the window to the screen. It resets session, link and tick state,
 * reads the launch line and the video switch, builds the login frame and starts connecting.
 * Finally it shows the form and listens for lobby messages under the window's title. All state
 * lives in the parts handed to the constructor, which are kept by reference. Failures go through
 * StartUpFailed, and Form_Load turns RunTimeError, standard exceptions and the program's end into
 * a false result.
 */
#include "core/start_up.h"

#include "core/core_services.h"
#include "core/core_timers.h"
#include "core/frame_transport.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "core/lobby_window_proc.h"
#include "core/platform_services.h"
#include "core/seams/seat_video_seam.h"
#include "core/seams/table_seam.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "core/window_events.h"
#include "platform/game_socket.h"
#include "platform/instance_lock.h"
#include "platform/notice.h"
#include "platform/process_exit.h"
#include "platform/screen_info.h"
#include "platform/video_component.h"
#include "protocol/frame_codec.h"
#include "protocol/gbk_codec.h"
#include "protocol/launch_line.h"
#include "protocol/run_time_error.h"
#include "ui/fonts.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

#include <cmath>
#include <exception>

namespace {

// The portal's caption becomes the lobby caption of every run that is not unattended.
const char* const PortalCaption = "翠宝山庄";
const char* const WarningTitle = "警告";
const char* const AlreadyRunning = "江岭翠宝皮麻将游戏已经运行！";
const char* const StartFromLobby = "本游戏需从游戏大厅中启动！";
const char* const Connecting = "正在连接服务器...";

// The video switch is read from this section and key of a file in the program folder; a missing
// file is created with the switch on.
const char* const VideoSettingsFile = "vidiosetting.ini";
const char* const VideoSettingsSection = "vidiosetting";
const char* const VideoSettingsKey = "vidiovalue";

// The design is 1024x768 pixels; larger screens get a skinned window of
// 15,600 x 11,940 twips with the table inset by the frame.
constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;
// A 1280x1024 screen exceeds both limits, so the window becomes 15,600 x 11,940 twips and the
// table 15,360 x 11,520 twips, placed at 120, 300.
constexpr int SkinnedWindowWidthTwips = 15600;
constexpr int SkinnedWindowHeightTwips = 11940;
constexpr int FrameLeftTwips = 120;
constexpr int FrameTopTwips = 300;
constexpr int FrameWidthTwips = 240;
constexpr int FrameHeightTwips = 420;
// Both come to 0.78125, so the small table keeps the design's proportions; a y of 193 design
// pixels becomes lround(150.78) = 151.
constexpr float SmallScaleX = 800.0f / 1024.0f;
constexpr float SmallScaleY = 600.0f / 768.0f;

// A table caption longer than this many characters gets a location font two points smaller.
constexpr int TableCaptionShortLength = 10;
// Unattended runs start their countdowns at 2 instead of the usual 8.
constexpr int UnattendedCountdownStart = 2;

// All literals here are UTF-8; a Qt string is built from one at each use.
QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Only stores the references and reads or changes nothing before Form_Load; every part must
// outlive this object.
StartUp::StartUp(PlatformServices& platform, LaunchSettings& launch, ScreenScale& scale, PictureIdTables& pictureIds,
                 LinkState& link, SessionState& session, TickState& tick, CoreTimers& timers, MainForm& form,
                 FrameTransport& transport, LobbyContract& lobby, LobbyWindowProc& windowProc, WindowEvents& events,
                 SoundControl& sound, SkinPainter& skin, ProxyConnector& proxy, TableSeam& table,
                 SeatVideoSeam& video)
    : m_platform(platform)
    , m_launch(launch)
    , m_scale(scale)
    , m_pictureIds(pictureIds)
    , m_link(link)
    , m_session(session)
    , m_tick(tick)
    , m_timers(timers)
    , m_form(form)
    , m_transport(transport)
    , m_lobby(lobby)
    , m_windowProc(windowProc)
    , m_events(events)
    , m_sound(sound)
    , m_skin(skin)
    , m_proxy(proxy)
    , m_table(table)
    , m_video(video)
{
}

bool StartUp::Form_Load(const QString& launchLine)
{
    // The outer catch takes the ProgramEnded that ending the program may raise, including from
    // StartUpFailed inside the inner handlers; that is why the handlers sit inside a second try.
    try {
        try {
            LoadForm(launchLine);
            // True only when every step of the load ran to its end.
            return true;
        } catch (const RunTimeError& error) {
            qWarning("start-up failed: %s", error.what());
            // StartUpFailed is declared never to return, so control leaves by ending the program.
            StartUpFailed();
        } catch (const std::exception& error) {
            qWarning("start-up failed: %s", error.what());
            StartUpFailed();
        }
    } catch (const ProgramEnded&) {
    }
    // Reached once the program has ended: the exception was swallowed and the caller learns that
    // the load failed.
    return false;
}

void StartUp::StartUpFailed()
{
    // A blank caption restores nothing: the line never named a lobby.
    m_lobby.RestoreLobbyWindow();
    // Nothing may follow this call, because StartUpFailed is declared never to return.
    m_platform.exit.EndProgram();
}

void StartUp::LoadForm(const QString& launchLine)
{
    m_transport.ResetRings();
    // Every text that crosses into frames and files needs the GBK converter.
    if (!gbk::available())
        throw RunTimeError("no GBK converter");

    // A second copy warns the player, hands the lobby window back and ends.
    if (m_platform.instance.PreviousInstance()) {
        m_platform.notice.ShowNotice(Text(AlreadyRunning), Text(WarningTitle));
        m_lobby.RestoreLobbyWindow();
        m_platform.exit.EndProgram();
    }

    // These are start-of-table defaults: no trustee, a countdown start of 8, nothing held, and the
    // first start.
    m_session.Trustee = false;
    m_session.CountdownStart = 8;
    m_session.HoldPlayerLeave = false;
    m_session.FirstStart = true;

    // Sizing must come first: the picture ids and layouts below read the scale it sets.
    SizeWindow();

    m_link.SendPending = false;
    m_link.RecvPending = false;
    // A fresh TickState puts every tick field back to its default.
    m_tick = TickState{};
    m_session.TurnCountdownOn = false;
    m_session.ReadyCountdownOn = false;
    m_session.ChatAllowed = true;

    m_sound.StartSound();

    m_session.g_bCanRecon = false;
    m_video.ResetVideo();
    m_session.TableReset = 0;
    m_link.IdleTicks = 0;
    m_session.OthersSeated = 0;
    m_session.HandOpen = 0;

    // Ids are picked for the scale SizeWindow just set, either 1 or 0.78125.
    InitResourceIds(m_pictureIds, m_scale.ScaleX);
    m_table.LayoutPlayerPanels();

    m_session.HandNumber = 0;
    m_session.HandActive = false;

    const LaunchLineResult parsed = ParseLaunchLine(launchLine, &m_lobby.LobbyCaption);
    if (const auto* error = std::get_if<LaunchLineError>(&parsed)) {
        if (*error == LaunchLineError::Empty) {
            m_platform.notice.ShowNotice(Text(StartFromLobby), Text(WarningTitle));
            m_platform.exit.EndProgram();
        }
        StartUpFailed();
    }
    // Reached only with settings, because each error branch above ends in StartUpFailed, which
    // never returns.
    m_launch = std::get<LaunchSettings>(parsed);
    m_lobby.LobbyCaption = m_launch.LobbyCaption;
    // The login name goes to the table GBK-encoded; a spectator also passes the watched user's id.
    m_table.SeatOwnPlayer(gbk::encode(m_launch.LoginName), m_launch.SpectatorMode, m_launch.WatchedUserId);
    QLabel& location = *m_form.seats.Location;
    // Small screens start the location label at 10 points; a caption longer than 10 characters
    // then takes 2 more off, so an 11-character caption on a small screen shows at 8.
    if (m_scale.ScaleX < 1)
        SetPointSize(location, 10);
    if (m_launch.TableCaption.size() > TableCaptionShortLength)
        SetPointSize(location, location.font().pointSize() - 2);
    location.setText(m_launch.TableCaption);

    // A switch value that does not read as a number fails the start-up.
    if (!ReadVideoSwitch())
        StartUpFailed();

    m_form.toolbar.SetStatusLine(Text(Connecting));
    // The main tick stays off here; Connect switches it on only for a direct connection.
    m_timers.TimerBong.setEnabled(false);
    m_link.DataMode = true;

    const std::optional<Frame> login = BuildLoginFrame(m_launch.LoginName, m_launch.LoginKey);
    // Without a login frame start-up fails before any connection is tried.
    if (!login)
        StartUpFailed();
    m_link.LoginFrame = *login;

    Connect();

    // The form is shown, then the resize handling runs once as if its window state had changed.
    m_form.show();
    m_events.Form_Resize();

    // An unattended run takes its window title from the launch line, counts down from 2 and plays
    // as trustee.
    if (m_launch.UnattendedMode) {
        m_form.setWindowTitle(m_launch.WindowCaption);
        m_session.CountdownStart = UnattendedCountdownStart;
        m_session.Trustee = true;
    } else {
        // A player-run table reports to the portal, so the caption read from the launch line above
        // is overwritten.
        m_lobby.LobbyCaption = Text(PortalCaption);
    }

    m_table.LayoutPlayArea();

    m_session.Reconnected = false;
    m_session.TableClosed = false;
    if (m_launch.SpectatorMode)
        m_session.HandNumber = 0;

    // Listening comes last, under the title as it now stands; an unattended run has just renamed
    // the window, and the lobby finds it by that caption. A failure is only logged.
    if (!m_windowProc.Listen(m_form.windowTitle()))
        qWarning("the lobby cannot reach this window: no listener under its caption");
}

// Height is decided and applied first, then width; each step skins the window when the screen
// exceeds the design in that direction. The table picture is then placed inside the frame and the
// scale chosen. On an 800x600 screen nothing is skinned, the window spans the screen in twips and
// the scale becomes 0.78125 both ways.
void StartUp::SizeWindow()
{
    const QSize screen = m_platform.screen.ScreenSize();
    // The height is settled first, with the window's width as it stands.
    int windowWidth = m_form.width() * MainForm::TwipsPerPixel;
    int windowHeight = screen.height() * MainForm::TwipsPerPixel;
    int tableLeft = 0;
    int tableTop = 0;
    int tableWidth = windowWidth;
    int tableHeight = windowHeight;

    // A screen taller than 768 pixels gets the fixed 11,940-twip height, with the table 300 twips
    // down and 420 twips shorter than the window.
    if (screen.height() > DesignHeight) {
        windowHeight = SkinnedWindowHeightTwips;
        tableTop = FrameTopTwips;
        tableHeight = windowHeight - FrameHeightTwips;
    }
    m_form.MoveInTwips(0, 0, windowWidth, windowHeight);
    // The skin is drawn for each direction that exceeds the design, so a screen larger in both
    // directions draws it twice.
    if (screen.height() > DesignHeight)
        m_skin.DrawSkin();

    // Width starts over from the screen, dropping the form width used for the height step.
    windowWidth = screen.width() * MainForm::TwipsPerPixel;
    tableWidth = windowWidth;
    if (screen.width() > DesignWidth) {
        windowWidth = SkinnedWindowWidthTwips;
        tableLeft = FrameLeftTwips;
        tableWidth = windowWidth - FrameWidthTwips;
    }
    m_form.MoveInTwips(0, 0, windowWidth, windowHeight);
    if (screen.width() > DesignWidth)
        m_skin.DrawSkin();

    TableControls& table = m_form.table;
    // The table picture is placed in pixels converted from the twips above.
    table.Pic1->setGeometry(MainForm::TwipsToPixels(tableLeft), MainForm::TwipsToPixels(tableTop),
                            MainForm::TwipsToPixels(tableWidth), MainForm::TwipsToPixels(tableHeight));

    // A 1024x768 screen is not small: it gets scale 1 and no small table picture.
    if (!SmallTableFor(screen)) {
        m_scale.ScaleX = 1.0f;
        m_scale.ScaleY = 1.0f;
        m_form.ShowTablePicture(false);
        return;
    }
    m_scale.ScaleY = SmallScaleY;
    m_scale.ScaleX = SmallScaleX;
    m_form.ShowTablePicture(true);
    m_form.SendTableToBack();
    // Host and Zhuang keep their x and move to y 193 scaled, which is 151 on the small table.
    table.Host->move(6, static_cast<int>(std::lround(193 * m_scale.ScaleY)));
    table.Zhuang->move(45, static_cast<int>(std::lround(193 * m_scale.ScaleY)));
    // On the small table both system message labels shrink to 8 points.
    SetPointSize(*m_form.toolbar.Sysmsg[0], 8);
    SetPointSize(*m_form.toolbar.Sysmsg[1], 8);
}

bool StartUp::SmallTableFor(const QSize& screen)
{
    // Either side below the design is enough: 1280x720 is small because 720 < 768.
    return screen.height() < DesignHeight || screen.width() < DesignWidth;
}

bool StartUp::Is_File_Exist(const QString& path, const QString& fileName)
{
    // The folder's listing of normal files must hold exactly this name. Read
    // entry by entry: a name filter is compiled into a pattern first, which
    // costs more than reading a program folder.
    const QFileInfo info(path);
    // The path's last part must itself be the name, so a different or differently cased name fails
    // before the folder is read.
    if (info.fileName() != fileName)
        return false;
    // Only regular files are listed, so a folder of that name does not count, and the comparison
    // is case-sensitive.
    for (QDirIterator entries(info.path(), QDir::Files); entries.hasNext();) {
        if (entries.nextFileInfo().fileName() == fileName)
            return true;
    }
    return false;
}

// Returns false only when the file exists and its value is not a number. A value of 0 turns video
// off, and any other number, such as 1 or 2.5, turns it on.
bool StartUp::ReadVideoSwitch()
{
    const QString file = QDir(m_platform.programFolder).filePath(Text(VideoSettingsFile));
    SettingsIni.setINIFileName(file);
    bool on = true;
    if (Is_File_Exist(file, Text(VideoSettingsFile))) {
        bool ok = false;
        const double value = SettingsIni.GetIniKey(Text(VideoSettingsSection), Text(VideoSettingsKey)).toDouble(&ok);
        if (!ok)
            return false;
        on = value != 0;
    } else {
        // A missing file is created holding 1, which leaves video on.
        SettingsIni.WriteIniKey(Text(VideoSettingsSection), Text(VideoSettingsKey), QStringLiteral("1"));
    }
    // The video server is set up only when video is on: the table server's host, port 8888 and
    // three peers.
    m_video.SetVideoEnabled(on);
    if (on) {
        m_platform.video.SetVideoServerHost(m_launch.ServerHost);
        m_platform.video.SetVideoServerPort(VideoServerPort);
        m_platform.video.SetUserCount(VideoPeerCount);
    }
    return true;
}

void StartUp::Connect()
{
    // A direct connection opens the socket, starts the main tick and marks the connection pending
    // with the login tick count at 0.
    if (m_launch.ConnectMode == ConnectDirect) {
        m_platform.socket.Connect(m_launch.ServerHost, m_launch.ServerPort);
        m_timers.TimerBong.setEnabled(true);
        m_tick.ConnectPending = true;
        m_tick.LoginTicks = 0;
    } else if (m_launch.ConnectMode == ConnectSocks5) {
        m_tick.ConnectPending = false;
        m_proxy.ConnectViaProxy();
    }
}
