/*
 * Handles the between-hands notices of the continue command, choosing a branch from value[3].
 * NextDealer shows the dealer's wind, marks the dealer, stores the reconnect ticket, hides the
 * seat-change banner and sets SeatingChanged. A later NextHand reads that flag to lay out the
 * banner and web panel, and to refresh the wealth multiple. PlayerQuit and CoinsShort first check
 * the seat mask against the seated table with NamesAPlayer. They then empty seats, post system
 * messages, close the socket and leave the game. PlayerQuit and LeaveForLackOfCoins end it by
 * calling LeaveGame.
 */
#include "dispatch/dispatcher.h"

#include "core/core_timers.h"
#include "core/leave_dialogs.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/seat_video_seam.h"
#include "core/seams/shuffle_display.h"
#include "core/session_state.h"
#include "core/table_leave.h"
#include "core/tick_state.h"
#include "dispatch/wealth_label.h"
#include "platform/game_socket.h"
#include "platform/notice.h"
#include "platform/process_exit.h"
#include "protocol/frame_reader.h"
#include "protocol/gbk_codec.h"
#include "protocol/launch_line.h"
#include "results/hand_history.h"
#include "results/score_board.h"
#include "social/prop_host_state.h"
#include "table/seat_record.h"
#include "ui/application_title.h"
#include "ui/countdown_display.h"
#include "ui/fonts.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"
#include "ui/window_centring.h"

#include <QLabel>
#include <QListWidget>
#include <QStringList>

#include <algorithm>

namespace {

// The low byte of value(3) names the notice; any other value is the
// coin-shortage notice.
constexpr int16_t NextHandNotice = 0;
// Only these three codes choose a branch; ContinueNotice sends every other value of value[3],
// negative ones included, to CoinsShort.
constexpr int16_t PlayerQuitNotice = 1;
constexpr int16_t NextDealerNotice = 2;

// Low bytes of value(1) and value(2).
constexpr int Value1Byte = 11;
constexpr int Value2Byte = 13;
constexpr int WealthOffset = 16;
constexpr uint8_t Yes = 1;

// The four seat bits 1, 2, 4 and 8. Masking info.Seat with it drops the high nibble, and
// subtracting the still-seated nibble from it gives the seats that left, e.g. 0x0F - 0x0B = 0x04.
constexpr uint8_t AllSeats = 0x0F;
constexpr int TicketBytes = 4;
// Checks when compiling that the four ticket bytes NextDealer copies lie inside the frame.
static_assert(FrameReconnectTicket + TicketBytes <= FrameSize);

// Design pixels: the countdown under the wealth picture, the seat change
// banner and its caption.
constexpr double CountdownBelowWealth = 200;
constexpr double BannerLeft = 136;
constexpr double BannerTop = 520;
constexpr double BannerWidth = 752;
constexpr double BannerHeight = 60;
constexpr double CaptionBelowBannerTop = 6;
// Web panel 2 is twice the banner's height.
constexpr int WebPanelBanners = 2;

// Points of the wealth number while seats are emptied; its place stays.
constexpr int32_t WideNumber = 100;
constexpr int SmallWidePoints = 11;
constexpr int SmallNarrowPoints = 15;
constexpr int WidePoints = 12;
constexpr int NarrowPoints = 16;

const char* const QuitLine = "退出了游戏！ ";
const char* const RestartLine = "请退出重新开始游戏.";
const char* const GameOverNotice = "玩家%1退出了游戏！游戏结束！";
const char* const QuitNameSeparator = ",";
const char* const PlayersPrefix = "玩家";
const char* const CoinNameSeparator = "，";
const char* const CoinsShortLine = "金币不够，退出游戏！";
const char* const ChangeRoomsNotice = "您的金币不够，请更换房间或充值后继续游戏！";
const char* const TopUpNotice = "您的金币不够，请领取低保或充值后继续游戏！";

constexpr int16_t PropScoreFirstStep = 1;
// The -1 true kept in the 16-bit flags IsDealer and PropScoreShown.
constexpr int16_t VbTrue = -1;

// Centres the dialog over the main window before showing it, then raises it to the front.
void ShowOverWindow(QWidget& form, const QWidget& window)
{
    CentreOverWindow(form, window);
    form.show();
    form.raise();
}

} // namespace

void Dispatcher::ContinueNotice(CommandInfo& info)
{
    // Each branch returns at once, so the switch is the notice's whole handling.
    switch (info.value[3]) {
    case NextHandNotice:
        NextHand();
        return;
    case PlayerQuitNotice:
        PlayerQuit(info);
        return;
    case NextDealerNotice:
        NextDealer(info);
        return;
    default:
        CoinsShort(info);
        return;
    }
}

void Dispatcher::NextHand()
{
    SessionState& session = m_parts.session;
    const FrameReader frame(m_parts.link.Msg);
    // Read before the seating branch because it both starts the shuffle show and stops the wealth
    // update below.
    const bool changeSeatsNow = frame.byte(Value2Byte) == Yes;
    // NextDealer sets SeatingChanged, and clearing it here means one banner layout per next-dealer
    // notice; spectators clear the flags but get no banner.
    if (session.SeatingChanged) {
        session.SeatingChanged = false;
        session.InGame = false;
        if (!m_parts.launch.SpectatorMode)
            PrepareSeatChange(frame.byte(Value1Byte) == Yes, changeSeatsNow);
    }
    // When the seat change starts now, the wealth multiple is left as it was.
    if (changeSeatsNow)
        return;

    TableControls& table = m_parts.form.table;
    // A table without a multiplier keeps none, whatever the frame carries.
    if (session.WealthMultiple == 0) {
        table.Imgwealth->hide();
        table.lbwealth->hide();
        return;
    }
    // The multiple is a little-endian 32-bit value at byte 16 of the frame.
    session.WealthMultiple = frame.int32LE(WealthOffset);
    table.lbwealth->setText(QString::number(session.WealthMultiple));
    PlaceWealthLabel(table, m_parts.scale, session.WealthMultiple);
    table.Imgwealth->show();
    table.lbwealth->show();
}

void Dispatcher::PrepareSeatChange(bool shuffleTable, bool startNow)
{
    SessionState& session = m_parts.session;
    TableControls& table = m_parts.form.table;
    const double sx = m_parts.scale.ScaleX;
    const double sy = m_parts.scale.ScaleY;
    // Shuffling is switched on here and never off; CoinsShort clears ShuffleRequested and
    // Shuffling but not ShuffleEnabled.
    if (shuffleTable)
        session.ShuffleEnabled = true;

    const QRectF wealth = table.Imgwealth->exactGeometry();
    // The countdown is only placed here; nothing shows or starts it in this method.
    PlaceCountdown(m_parts.form.claims, m_parts.scale, wealth.left(), wealth.top() + CountdownBelowWealth * sy);

    PictureControl& banner = *table.ImgShuffle;
    // Design pixels times the scale: at ScaleX 1.5 and ScaleY 1.25 the banner sits at 204, 650 and
    // is 1128 by 75, and the caption's top is 658 (650 + 7.5, rounded).
    banner.setExactGeometry(QRectF(BannerLeft * sx, BannerTop * sy, BannerWidth * sx, BannerHeight * sy));
    // Read back, so the caption and web panel follow the geometry the control actually holds.
    const QRectF placed = banner.exactGeometry();
    table.LblShuffle->move(qRound(placed.left()), qRound(placed.top() + CaptionBelowBannerTop * sy));
    // The caption is centred between the banner's ornaments.
    table.LblShuffle->resize(qRound(placed.width()), table.LblShuffle->height());
    session.ShuffleRequested = true;
    // The web panel sits right under the banner, as wide as it and twice its height, 150 pixels in
    // the example above.
    m_parts.form.chat.WebBrowser2->setGeometry(qRound(placed.left()), qRound(placed.bottom()), qRound(placed.width()),
                                               qRound(WebPanelBanners * placed.height()));
    if (startNow)
        m_parts.shuffle.StartShuffleShow();
}

void Dispatcher::NextDealer(CommandInfo& info)
{
    // Only the seat bits remain, so the wind and the dealer search see 1, 2, 4 or 8 from a
    // well-formed frame.
    info.Seat &= AllSeats;
    TableState& table = m_parts.table;
    ShowDealerWind(info.Seat);
    // Marks the first record whose Seat equals the dealer's bit; no other record's IsDealer is
    // cleared here, and with no match nothing is marked.
    const auto dealer = std::find_if(table.custom.begin(), table.custom.end(),
                                     [&](const SeatRecord& seat) { return seat.Seat == info.Seat; });
    if (dealer != table.custom.end())
        dealer->IsDealer = VbTrue;

    MainForm& window = m_parts.form;
    const Qt::WindowStates notNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    // A minimized, maximized or full-screen window comes back to normal size and takes the
    // keyboard, unless the boss key hid the table.
    if ((window.windowState() & notNormal) && !m_parts.session.BossKey) {
        window.showNormal();
        m_parts.lobby.MinimizeLobbyWindow();
        window.TakeKeyboard();
    }

    // Kept as it came: it goes back to the server unchanged on a reconnect.
    LinkState& link = m_parts.link;
    // The four bytes at FrameReconnectTicket replace the stored ticket on every next-dealer
    // notice.
    std::copy_n(link.Msg.begin() + FrameReconnectTicket, TicketBytes, link.ReconnectTicket.begin());

    // The caption timer runs on: the next continue notice may show the banner again.
    m_parts.form.table.ImgShuffle->hide();
    m_parts.form.table.LblShuffle->hide();
    m_parts.form.chat.WebBrowser2->hide();
    // Read and cleared by the next NextHand, which then lays out the seat-change banner.
    m_parts.session.SeatingChanged = true;
}

bool Dispatcher::NamesAPlayer(uint8_t seatMask) const
{
    const auto& seats = m_parts.table.custom;
    // The own seat's bit is the reference RelativeSeat uses to turn a seat bit into the index into
    // custom.
    const uint8_t ownBit = seats[0].Seat;
    // Unseated, the client cannot tell whom the seat bits mean.
    if (ownBit == 0)
        return false;
    for (uint8_t index = 0; index < 4; ++index) {
        const uint8_t bit = IndexToBit(index);
        // A seat counts only if its record has a name, so a mask of empty seats gives false.
        if ((seatMask & bit) != 0 && !seats[RelativeSeat(ownBit, bit)].Name.isEmpty())
            return true;
    }
    return false;
}

void Dispatcher::PlayerQuit(const CommandInfo& info)
{
    const uint8_t stillSeated = info.Seat & AllSeats;
    // Every seat is still seated: nobody quit, and nothing changes.
    if (stillSeated == AllSeats)
        return;
    const uint8_t quitMask = AllSeats - stillSeated;
    if (!NamesAPlayer(quitMask)) {
        qWarning("quit notice for seats %d names nobody at the table: ignored", quitMask);
        return;
    }
    SessionState& session = m_parts.session;
    TableState& table = m_parts.table;
    const uint8_t ownBit = table.custom[0].Seat;

    session.ReadyCountdownOn = false;
    session.InGame = false;
    session.TableClosed = true;
    // The highest seat that quit decides: when it is this player's own, the
    // program ends at once.
    if (RelativeSeat(ownBit, quitMask) == 0) {
        if (m_parts.props.Prop_GameDllState() > 0)
            m_parts.props.ExitPropPlugin(0);
        m_parts.socket.Close();
        m_parts.exit.EndProgram();
    }

    // Each quit seat's user name is followed by a comma, so the list ends with one before the quit
    // line; OthersSeated drops by one per quit seat.
    session.TableReset = 0;
    QString names;
    for (uint8_t index = 0; index < 4; ++index) {
        const uint8_t bit = IndexToBit(index);
        if ((quitMask & bit) == 0)
            continue;
        names += table.Detail[RelativeSeat(ownBit, bit)].username + QLatin1String(QuitNameSeparator);
        --session.OthersSeated;
    }

    ToolbarControls& toolbar = m_parts.form.toolbar;
    // All three other seats are emptied, not only those that quit, as the table is closed.
    for (int k = 1; k < 4; ++k)
        EmptySeat(k);
    toolbar.Sysmsg[0]->clear();
    toolbar.Sysmsg[1]->clear();
    // The first list gets names, quit line and time of day; the second the names and the restart
    // line.
    toolbar.Sysmsg[0]->addItem(names + QString::fromUtf8(QuitLine) + TimeOfDayText());
    toolbar.Sysmsg[1]->addItem(names + QString::fromUtf8(RestartLine));

    ShowOverWindow(m_parts.history, m_parts.form);
    m_parts.leaveDialogs.ShowOtherExit(QString::fromUtf8(GameOverNotice).arg(names));
    // Closed first, so that leaving sends nothing to the server.
    m_parts.socket.Close();
    m_parts.leave.LeaveGame();

    // EndSpectating does not return.
    if (m_parts.launch.SpectatorMode)
        EndSpectating();
}

void Dispatcher::CoinsShort(const CommandInfo& info)
{
    // Seats missing from info.Seat's low nibble are the ones short of coins.
    const uint8_t shortMask = AllSeats - (info.Seat & AllSeats);
    // An empty mask names nobody on purpose; seats that hold nobody, or
    // any before the client is seated, make a stale notice.
    if (shortMask != 0 && !NamesAPlayer(shortMask)) {
        qWarning("coin-shortage notice for seats %d names nobody at the table: ignored", shortMask);
        return;
    }
    SessionState& session = m_parts.session;
    TableState& table = m_parts.table;
    TableControls& controls = m_parts.form.table;
    ToolbarControls& toolbar = m_parts.form.toolbar;

    session.InGame = false;
    controls.LblShuffle->hide();
    controls.ImgShuffle->hide();
    m_parts.form.chat.WebBrowser2->hide();
    session.ShuffleRequested = false;
    session.Shuffling = false;

    const uint8_t ownBit = table.custom[0].Seat;
    QStringList others;
    for (uint8_t index = 0; index < 4; ++index) {
        const uint8_t bit = IndexToBit(index);
        // The own seat stays out of the others' list and is added last under its GBK-decoded name,
        // so with others A and B and own name C the line reads 玩家A，B，C followed by the shortage
        // line.
        if ((shortMask & bit) != 0 && bit != ownBit)
            others << table.Detail[RelativeSeat(ownBit, bit)].username;
    }
    const QString separator = QString::fromUtf8(CoinNameSeparator);
    const QString othersText = others.isEmpty() ? QString() : QString::fromUtf8(PlayersPrefix) + others.join(separator);
    QString ownText;
    if ((shortMask & ownBit) != 0)
        ownText = (othersText.isEmpty() ? QString() : separator) + gbk::decode(table.custom[0].Name);
    const bool ownShort = !ownText.isEmpty();

    toolbar.Sysmsg[0]->clear();
    toolbar.Sysmsg[0]->addItem(othersText + ownText + QString::fromUtf8(CoinsShortLine));
    session.ReadyCountdownOn = false;
    // The score board is shown only when the main window is not minimized.
    if (!m_parts.form.isMinimized())
        ShowOverWindow(m_parts.scoreBoard, m_parts.form);
    if (ownShort)
        LeaveForLackOfCoins((FrameReader(m_parts.link.Msg).byte(Value1Byte) & ownBit) != 0);

    // Set again after the leave, so these flags end cleared on either path.
    session.ReadyCountdownOn = false;
    session.InGame = false;
    session.TableReset = 0;
    if (m_parts.launch.SpectatorMode)
        EndSpectating();
}

void Dispatcher::LeaveForLackOfCoins(bool changeRooms)
{
    SessionState& session = m_parts.session;
    PropHostState& propHost = m_parts.propHost;
    session.TableClosed = true;
    m_parts.leaveDialogs.ShowOtherExit(QString::fromUtf8(changeRooms ? ChangeRoomsNotice : TopUpNotice));
    // The plug-in's score screen is up: it is let go once that screen ends.
    if (propHost.PropScoreStep == PropScoreFirstStep)
        propHost.PropScoreShown = VbTrue;
    else if (m_parts.props.Prop_GameDllState() > 0)
        m_parts.props.ExitPropPlugin(0);

    // Reconnection is switched off before the socket closes: no pending connect, no reconnect
    // allowed, no connection watch.
    m_parts.tick.ConnectPending = false;
    session.g_bCanRecon = false;
    m_parts.tick.ConnectionWatch = false;
    // The main tick turns itself on again when this dispatch returns.
    m_parts.timers.TimerBong.setEnabled(false);
    m_parts.socket.Close();
    session.ReadyCountdownOn = false;

    TableControls& controls = m_parts.form.table;
    const bool small = m_parts.scale.small();
    // Every other seat is emptied and cleared from the plug-in and seat video, whether or not that
    // player was short.
    for (int k = 1; k < 4; ++k) {
        session.TableReset = 0;
        --session.OthersSeated;
        EmptySeat(k);
        m_parts.form.toolbar.Sysmsg[0]->clear();
        if (m_parts.props.Prop_GameDllState() > 0)
            m_parts.props.ClearUser(static_cast<int16_t>(k));
        if (session.WealthMultiple != 0) {
            session.SeatWealthRate[k] = 0;
            // With this seat's rate set to zero, the label shows MinPositiveRate of the rates;
            // numbers of 100 and up take the smaller size, e.g. 150 on a small screen at 11
            // points, 50 at 15.
            const int32_t shown = MinPositiveRate(session.SeatWealthRate);
            controls.lbwealth->setText(QString::number(shown));
            const bool wide = shown >= WideNumber;
            SetPointSize(*controls.lbwealth,
                         small ? (wide ? SmallWidePoints : SmallNarrowPoints) : (wide ? WidePoints : NarrowPoints));
            controls.Imgwealth->show();
            controls.lbwealth->show();
        } else {
            controls.Imgwealth->hide();
            controls.lbwealth->hide();
        }
        m_parts.seatVideo.CloseSeatVideo(k);
    }
    // The keep-alive timer stops once the line is closed.
    if (m_parts.timers.TimerKeepAlive.isEnabled())
        m_parts.timers.TimerKeepAlive.setEnabled(false);
    // The line is closed already: no leave frame goes out.
    m_parts.leave.LeaveGame();
}

