/*
 * Owns a table client's state and wires its parts together. The constructor builds the link, form,
 * timers, lobby contract, frame transport, main tick, leaving logic and lobby window procedure
 * over shared state. It then routes timer ticks, socket data and close, and the form's state
 * changes and close, into them. Form_Load runs the start-up in a fixed order, from the GBK and
 * single-instance checks through window sizing, resets, launch line, video switch, login frame and
 * connection to showing the form and listening for the lobby. A failure returns false after ending
 * the program. The remaining methods hand leaving, hand and display resets to the table modules.
 */
#include "core/table_client.h"

#include "anigif/uc_ani_gif.h"

#include "core/client_seams.h"
#include "protocol/frame_codec.h"
#include "platform/game_socket.h"
#include "protocol/gbk_codec.h"
#include "protocol/run_time_error.h"
#include "ui/fonts.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/notice.h"
#include "platform/process_exit.h"
#include "platform/screen_info.h"
#include "platform/video_component.h"
#include "platform/window_message_server.h"
#include "core/seams/prop_plugin_seam.h"
#include "table/hand_state.h"
#include "table/play_area_layout.h"
#include "table/player_panels_layout.h"
#include "table/table_display.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// This caption is used when no lobby caption is known at a failure and as the lobby caption of
// every run that is not unattended.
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
// Both come to 0.78125, so a y of 193 design pixels becomes lround(150.78) = 151 on the small
// table.
constexpr float SmallScaleX = 800.0f / 1024.0f;
constexpr float SmallScaleY = 600.0f / 768.0f;

// A table caption longer than this many characters gets a location font two points smaller.
constexpr int TableCaptionShortLength = 10;
// Unattended runs start their countdowns at 2 instead of 8.
constexpr int UnattendedCountdownStart = 2;

// All literals here are UTF-8; a Qt string is built from one at each use.
QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// The parts are built in the initializer list, each given references to the state and platform
// services it shares with the others. The handlers are bound in the body, once every part they
// call exists.
TableClient::TableClient(PlatformServices platform, ClientNeighbours neighbours)
    : m_platform(std::move(platform))
    , m_neighbours(neighbours)
    , m_link(std::make_unique<LinkState>())
    , m_form(m_platform.clock)
    , m_timerBong(m_platform.clock, MainTick::IntervalMs)
    , m_timerKeepAlive(m_platform.clock, KeepAliveIntervalMs)
    , m_lobby(m_platform.lobbyLink, m_platform.exit)
    , m_transport(*m_link, m_session, m_table, m_platform.socket, m_timerKeepAlive,
                  LinkPeers{m_neighbours.dispatcher, m_neighbours.chat, m_neighbours.proxyReply, m_neighbours.props,
                            *this, m_lobby, m_platform.exit})
    , m_mainTick(MainTick::Parts{m_tick, *m_link, m_session, m_video, m_transport, m_platform.socket, m_lobby,
                                 m_neighbours.props, m_form, m_platform.pictures, m_pictureIds, m_neighbours.jobs,
                                 m_neighbours.reconnect, m_neighbours.ownVideo, m_platform.exit, m_timerBong})
    , m_leaving(TableLeaving::Parts{m_platform.clock, *m_link, m_session, m_tick, m_table, m_video,
                                    m_platform.socket, m_form, m_neighbours.props, m_platform.video, m_timerBong,
                                    m_timerKeepAlive, m_platform.programFolder})
    , m_windowProc(LobbyWindowProc::Parts{m_lobby, m_session, m_tick, *m_link, m_launch, m_platform.socket,
                                          m_transport, *this, m_neighbours.proxy, m_form, m_platform.pictures,
                                          m_pictureIds, m_timerBong},
                   [this](uint32_t message, int32_t wParam, int32_t) -> int32_t {
                       // What the window would do by itself with the lobby's system commands.
                       if (message == WmSysCommand && wParam == ScRestore)
                           m_form.showNormal();
                       else if (message == WmSysCommand && wParam == ScMinimize)
                           m_form.showMinimized();
                       // Every message gets 0 back, whether it was handled or not.
                       return 0;
                   })
{
    // The main tick and the keep-alive run on two clock timers with their own intervals.
    m_timerBong.setHandler([this] { m_mainTick.TimerBong_Timer(); });
    m_timerKeepAlive.setHandler([this] { TimerKeepAlive_Timer(); });
    // Socket data and close go straight to the transport.
    m_platform.socket.onDataArrival = [this](const QByteArray& bytes) { m_transport.Winsock1_DataArrival(bytes); };
    m_platform.socket.onClose = [this] { m_transport.Winsock1_Close(); };
    // Every window state change, a minimize included, runs Form_Resize, and closing the window
    // runs the unload.
    m_form.onStateChange = [this] { Form_Resize(); };
    m_form.onClose = [this] { Form_Unload(); };
}

TableClient::~TableClient()
{
    // These callbacks capture this, so they are dropped here and no later socket or form event
    // reaches a destroyed client.
    m_platform.socket.onDataArrival = nullptr;
    m_platform.socket.onClose = nullptr;
    m_form.onStateChange = nullptr;
    m_form.onClose = nullptr;
}

// The form's title is the caption the lobby uses to find this window.
QString TableClient::windowCaption() const
{
    return m_form.windowTitle();
}

bool TableClient::StartUpFailed()
{
    // Before the launch line named the lobby, the player came from the portal.
    if (m_lobby.LobbyCaption.trimmed().isEmpty())
        m_lobby.LobbyCaption = Text(PortalCaption);
    m_lobby.RestoreLobbyWindow();
    m_platform.exit.EndProgram();
    // Always false, so callers can return its result directly.
    return false;
}

// Only RunTimeError is caught; it takes the failure path and yields false.
bool TableClient::Form_Load(const QString& launchLine)
{
    try {
        return LoadForm(launchLine);
    } catch (const RunTimeError& error) {
        qWarning("start-up failed: %s", error.what());
        return StartUpFailed();
    }
}

bool TableClient::LoadForm(const QString& launchLine)
{
    m_transport.ResetRings();
    // Every text that crosses into frames and files needs the GBK converter.
    if (!gbk::available())
        throw RunTimeError("no GBK converter");

    // A second copy warns the player, hands the lobby window back and stops with false.
    if (m_platform.instance.PreviousInstance()) {
        m_platform.notice.ShowNotice(Text(AlreadyRunning), Text(WarningTitle));
        m_lobby.RestoreLobbyWindow();
        m_platform.exit.EndProgram();
        return false;
    }

    // These are start-of-table defaults: no trustee, a countdown start of 8, nothing held, and the
    // first start.
    m_session.Trustee = false;
    m_session.CountdownStart = 8;
    m_session.HoldPlayerLeave = false;
    m_session.FirstStart = true;

    // Sizing must come first: the picture ids and both layouts read the scale it sets.
    SizeWindow();

    m_link->SendPending = false;
    m_link->RecvPending = false;
    // A fresh TickState puts every tick field back to its default.
    m_tick = TickState{};
    m_session.TurnCountdownOn = false;
    m_session.ReadyCountdownOn = false;
    m_session.ChatAllowed = true;

    m_neighbours.sound.StartSound();

    m_session.g_bCanRecon = false;
    // Video state goes back to its defaults; ReadVideoSwitch below sets VideoEnabled again.
    m_video = VideoState{};
    m_session.TableReset = 0;
    m_link->IdleTicks = 0;
    m_session.OthersSeated = 0;
    m_session.HandOpen = 0;

    // Ids are picked for the scale just chosen, either 1 or 0.78125.
    InitResourceIds(m_pictureIds, m_scaleX);
    LayoutPlayerPanels(PlayerPanelsParts{m_form, m_session, m_propHost, m_platform.pictures, m_pictureIds, m_scaleX,
                                         m_scaleY});

    m_session.HandNumber = 0;
    m_session.HandActive = false;

    const LaunchLineResult parsed = ParseLaunchLine(launchLine);
    // An empty line means the program was not started from the lobby: it shows a notice and ends
    // plainly, without restoring a lobby window. Any other parse error goes through StartUpFailed.
    if (const auto* error = std::get_if<LaunchLineError>(&parsed)) {
        if (*error == LaunchLineError::Empty) {
            m_platform.notice.ShowNotice(Text(StartFromLobby), Text(WarningTitle));
            m_platform.exit.EndProgram();
            return false;
        }
        return StartUpFailed();
    }
    // Settings are read only after every error branch above has returned.
    m_launch = std::get<LaunchSettings>(parsed);
    // A spectator's seat-0 detail takes the watched user's id.
    if (m_launch.SpectatorMode)
        m_table.Detail[0].UserId = m_launch.WatchedUserId;
    m_lobby.LobbyCaption = m_launch.LobbyCaption;
    m_table.custom[0].Name = gbk::encode(m_launch.LoginName);
    // Small screens start the location label at 10 points; a caption longer than 10 characters
    // then takes 2 more off, so an 11-character caption on a small screen shows at 8.
    if (m_scaleX < 1)
        SetPointSize(*m_form.Location, 10);
    if (m_launch.TableCaption.size() > TableCaptionShortLength)
        SetPointSize(*m_form.Location, m_form.Location->font().pointSize() - 2);
    m_form.Location->setText(m_launch.TableCaption);

    // A switch value that does not read as a number fails the start-up.
    if (!ReadVideoSwitch())
        return StartUpFailed();

    m_form.SetStatusLine(Text(Connecting));
    // The main tick stays off here; Connect switches it on only for a direct connection.
    m_timerBong.setEnabled(false);
    m_link->DataMode = true;

    const std::optional<Frame> login = BuildLoginFrame(m_launch.LoginName, m_launch.LoginKey);
    // Without a login frame start-up fails before any connection is tried.
    if (!login)
        return StartUpFailed();
    m_link->LoginFrame = *login;

    Connect();

    m_form.show();
    // Runs the resize handling once on the fresh window. It minimizes the lobby, which may end the
    // program, hence the check right after it.
    Form_Resize();
    if (m_platform.exit.ended())
        return false;

    if (m_launch.UnattendedMode) {
        m_form.setWindowTitle(m_launch.WindowCaption);
        m_session.CountdownStart = UnattendedCountdownStart;
        m_session.Trustee = true;
    } else {
        // A player-run table reports to the portal, so the caption read from the launch line is
        // overwritten.
        m_lobby.LobbyCaption = Text(PortalCaption);
    }

    // The play area is laid out once the video switch is known, since the layout is given the
    // video state.
    LayoutPlayArea(PlayAreaParts{m_form, m_video, m_session, m_platform.video, m_platform.pictures, m_pictureIds,
                                 m_scaleX, m_scaleY});

    // The own player sits at seat 0; the keep-alive sends this seat.
    m_table.custom[0].Seat = 0;
    m_session.Reconnected = false;
    m_session.TableClosed = false;
    if (m_launch.SpectatorMode)
        m_session.HandNumber = 0;

    // Listening comes last, under the final title, which an unattended run has just changed.
    ListenForLobby();
    return true;
}

// Height is decided and applied first, then width, skinning for each direction that exceeds the
// design. The table picture is then placed, and the scale chosen from the screen.
void TableClient::SizeWindow()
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
        m_neighbours.layout.DrawSkin();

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
        m_neighbours.layout.DrawSkin();

    // The table picture is placed in pixels converted from the twips above.
    m_form.Pic1->setGeometry(MainForm::TwipsToPixels(tableLeft), MainForm::TwipsToPixels(tableTop),
                             MainForm::TwipsToPixels(tableWidth), MainForm::TwipsToPixels(tableHeight));

    // A screen at least the design size in both directions keeps scale 1 and changes nothing more;
    // 1024x768 lands here, while 1280x720 does not.
    if (screen.height() >= DesignHeight && screen.width() >= DesignWidth) {
        m_scaleX = 1.0f;
        m_scaleY = 1.0f;
        return;
    }
    m_scaleY = SmallScaleY;
    m_scaleX = SmallScaleX;
    // The small table takes Pic2's picture together with its resource id; without a picture, the
    // table picture is cleared.
    if (const QPixmap small = m_form.Pic2->pixmap(); !small.isNull())
        m_form.Pic1->setPicture(small, m_form.Pic2->resourceId());
    else
        m_form.Pic1->clearPicture();
    // Sent behind its sibling widgets.
    m_form.Pic1->lower();
    // Host and Zhuang keep their x and move to y 193 scaled, which is 151.
    m_form.Host->move(6, static_cast<int>(std::lround(193 * m_scaleY)));
    m_form.Zhuang->move(45, static_cast<int>(std::lround(193 * m_scaleY)));
    SetPointSize(*m_form.Sysmsg[0], 8);
    SetPointSize(*m_form.Sysmsg[1], 8);
}

bool TableClient::Is_File_Exist(const QString& path, const QString& fileName)
{
    // The folder's listing of normal files must hold exactly this name.
    const QFileInfo info(path);
    // The filter is the path's own name. Filter matching may ignore case, so the listing is
    // checked again by a case-sensitive comparison against fileName, and only regular files count.
    const QStringList listing = info.dir().entryList(QStringList{info.fileName()}, QDir::Files);
    return listing.contains(fileName, Qt::CaseSensitive);
}

bool TableClient::ReadVideoSwitch()
{
    const QString file = QDir(m_platform.programFolder).filePath(Text(VideoSettingsFile));
    SettingsIni.setINIFileName(file);
    bool on = true;
    // Returns false only when the file exists and its value is not a number; 0 turns video off,
    // and any other number, such as 1 or 2.5, turns it on.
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
    m_video.VideoEnabled = on;
    // The video server is set up only when video is on: the table server's host, port 8888 and
    // three peers.
    if (on)
        m_platform.video.SetVideoServer(m_launch.ServerHost, VideoServerPort, VideoPeerCount);
    return true;
}

void TableClient::Connect()
{
    // A direct connection opens the socket, starts the main tick and marks the connection pending
    // with the login tick count at 0.
    if (m_launch.ConnectMode == ConnectDirect) {
        m_platform.socket.Connect(m_launch.ServerHost, m_launch.ServerPort);
        m_timerBong.setEnabled(true);
        m_tick.ConnectPending = true;
        m_tick.LoginTicks = 0;
    } else if (m_launch.ConnectMode == ConnectSocks5) {
        m_tick.ConnectPending = false;
        m_neighbours.proxy.ConnectViaProxy();
    }
}

void TableClient::ListenForLobby()
{
    // Each call replaces the message server, which forwards every message to the window procedure;
    // a failed listen is only logged and start-up goes on.
    m_ownWindow = std::make_unique<WindowMessageServer>(
        [this](uint32_t message, int32_t wParam, int32_t lParam) { return m_windowProc(message, wParam, lParam); });
    if (!m_ownWindow->Listen(windowCaption()))
        qWarning("the lobby cannot reach this window: no listener under its caption");
}

void TableClient::Form_Resize()
{
    // When minimized, the popups, bomb player and background image are hidden and ZhahuShown is
    // cleared; nothing else runs.
    if (m_form.isMinimized()) {
        m_session.ZhahuShown = false;
        m_neighbours.popups.HideForMinimize();
        m_form.bombPlayer->hide();
        m_form.Img_bg->hide();
        return;
    }
    // Topmost and back again: brings the window to the front.
    m_form.raise();
    m_form.activateWindow();
    // Returning after the boss key restarts the countdown at 1 for a trustee and at 8 otherwise.
    if (m_session.BossKey) {
        m_session.BossKey = false;
        m_session.CountdownStart = m_session.Trustee ? 1 : 8;
    }
    // Minimizing the lobby may end the program, in which case nothing after it runs.
    m_lobby.MinimizeLobbyWindow();
    if (m_platform.exit.ended())
        return;
    m_session.TimeoutCount = 0;
    // Buff positions are fixed only while the prop plugin reports a state above 0, and speak boxes
    // are reset only once a hand number is set.
    if (m_neighbours.props.Prop_GameDllState() > 0)
        m_neighbours.props.FixBuffPos();
    if (m_session.HandNumber > 0)
        m_neighbours.popups.ResetSpeakBoxes();
}

void TableClient::Form_Unload()
{
    // The lobby's messages stop reaching this window first.
    m_ownWindow.reset();
    // Then come video logout, sound, the camera if it is on, floating windows, the prop plugin
    // with 1, dialogs, both timers and the form, before the program ends.
    m_platform.video.VideoLogout();
    m_neighbours.sound.StopSound();
    if (m_video.OwnCameraOn) {
        m_platform.video.StopCapture();
        m_platform.video.CloseCapture();
    }
    m_neighbours.popups.UnloadFloatingWindows();
    if (m_neighbours.props.Prop_GameDllState() > 0)
        m_neighbours.props.ExitPropPlugin(1);
    m_neighbours.popups.UnloadDialogs();
    m_timerBong.setEnabled(false);
    m_timerKeepAlive.setEnabled(false);
    m_form.hide();
    m_platform.exit.EndProgram();
}

void TableClient::TimerKeepAlive_Timer()
{
    // Sent on each keep-alive tick with only the command and the own seat filled in.
    CommandInfo keepAlive;
    keepAlive.cmd = CmdKeepAlive;
    keepAlive.Seat = m_table.custom[0].Seat;
    m_transport.SendCommand(keepAlive);
}

void TableClient::LeaveGame()
{
    // Leaving and the reset after it are carried out by the leaving part.
    m_leaving.LeaveGame();
}

void TableClient::ShowStatusLine(const QString& text)
{
    m_form.SetStatusLine(text);
}

void TableClient::MinimizeMainWindow()
{
    m_form.showMinimized();
}

void TableClient::ResetTableAfterLeave()
{
    m_leaving.ResetTableAfterLeave();
}

// The :: names the free function; unqualified, the call would find this member, which takes no
// arguments.
void TableClient::ResetHandState()
{
    ::ResetHandState(m_table, *m_link, m_session);
}

TableDisplayParts TableClient::DisplayParts()
{
    // Bundles the form, table, tick, link, session, prop host, both scales and the spectator flag
    // for the display functions; it is built anew on each call.
    return TableDisplayParts{m_form, m_table, m_tick, *m_link, m_session, m_propHost, m_scaleX, m_scaleY,
                             m_launch.SpectatorMode};
}

void TableClient::ResetTableDisplay()
{
    TableDisplayParts parts = DisplayParts();
    ::ResetTableDisplay(parts);
}

void TableClient::ClearHandDisplay()
{
    // Both display resets work on a named bundle built from DisplayParts.
    TableDisplayParts parts = DisplayParts();
    ::ClearHandDisplay(parts);
}
