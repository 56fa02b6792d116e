/*
 * Handles the seating frames. SeatName counts frames in SetupCounter and, on the fourth, resets it
 * and assigns the server seat bits around the own name. PlayerJoin places each player-information
 * frame in a local seat chosen from its seat byte and fills that seat's panels. While a wind draw
 * is pending, PlayerJoin also counts, and once the counter is back at four the wind draw runs and
 * the counter becomes 5. A spectator's client instead gathers player frames into the rows of
 * PlayerInfoFrame and seats them together when the last row fills. When three others are seated,
 * the table resets for the coming hand.
 */
#include "dispatch/dispatcher.h"

#include "core/core_timers.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "core/seams/leave_extras.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/table_seam.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "protocol/frame_reader.h"
#include "protocol/launch_line.h"
#include "protocol/text_helpers.h"
#include "protocol/tiles.h"
#include "results/seams/board_seats.h"
#include "table/player_info.h"
#include "table/seat_record.h"
#include "table/start_of_hand.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace {

constexpr int16_t SeatNameFrames = 4;
// Counted past the seating frames once the wind draw has run.
constexpr int16_t WindDrawn = 5;
constexpr int StartButton = 2;
constexpr int PressedStartPicture = 6;
// A seat byte of 15 puts the frame in local seat 0.
constexpr uint8_t OwnPlayerSeat = 15;
constexpr uint8_t NoSeatYet = 0;
// The count of other seated players that makes a full table.
constexpr int16_t TableFull = 3;
constexpr int AccountNameOffset = 168;
constexpr int AccountNameBytes = 16;
constexpr int ReadyByte = 208;
constexpr uint8_t Ready = 1;
const char* const CoinsSuffix = "金币";
const char* const StartingSoon = "游戏将在15秒内开始";

// True for exactly one of the four low bits; 0, 15 and mixed values are false.
bool IsSeatBit(uint8_t seat)
{
    return seat == 1 || seat == 2 || seat == 4 || seat == 8;
}

} // namespace

void Dispatcher::SeatName()
{
    SessionState& session = m_parts.session;
    TableState& table = m_parts.table;
    session.ShuffleEnabled = false;
    if (!m_parts.launch.SpectatorMode) {
        // A spectator keeps its keep-alive timer running; LoginResult and PlayerLeave enable it
        // again for a player.
        m_parts.tick.IdleProbeOn = false;
        m_parts.timers.TimerKeepAlive.setEnabled(false);
    }
    for (int i = 0; i < 4; ++i) {
        m_parts.form.seats.OK[i]->hide();
        table.custom[i].IsDealer = 0;
    }
    ++table.SetupCounter;
    session.WindDrawPending = true;
    // Only every fourth frame assigns seats. The counter returns to 0 for PlayerJoin to count
    // again while the wind draw is pending.
    if (table.SetupCounter != SeatNameFrames)
        return;

    table.SetupCounter = 0;
    m_parts.pictures.LoadGifResource(m_parts.pictureIds.ButtonPicIds[PressedStartPicture],
                                     *m_parts.form.toolbar.AnNiu[StartButton]);
    session.ButtonLatched[StartButton] = true;
    AssignServerSeats();
    if (m_parts.props.Prop_GameDllState() > 0) {
        for (int16_t k = 1; k < 4; ++k)
            m_parts.props.ClearUser(k);
    }
}

void Dispatcher::AssignServerSeats()
{
    const auto& names = m_parts.link.ServerSeatName;
    auto& seats = m_parts.table.custom;
    // The higher server seat wins when two carry the own name.
    for (int own = 3; own >= 0; --own) {
        if (names[own] != seats[0].Name)
            continue;
        // With the own name at server seat 2, local seats 0 to 3 get server seats 2, 1, 0 and 3.
        // If no server seat carries the own name, no seat bit changes.
        for (int k = 0; k < 4; ++k) {
            const int server = (own + 4 - k) % 4;
            seats[k].Seat = IndexToBit(static_cast<uint8_t>(server));
            seats[k].Name = names[server];
        }
        return;
    }
}

void Dispatcher::PlayerJoin(CommandInfo& info)
{
    SessionState& session = m_parts.session;
    TableState& table = m_parts.table;

    StartPropPluginIfAllowed();
    info.Seat &= 0x0F;
    session.TableClosed = false;
    // A spectator returns here unless this frame completed a set; the frames are seated together
    // by SeatPlayers.
    if (m_parts.launch.SpectatorMode && !StoreSpectatorFrame())
        return;

    if (session.Shuffling || session.ShuffleRequested) {
        m_parts.extras.StopShuffleDisplay();
        session.ShuffleRequested = false;
        session.Shuffling = false;
    }
    m_parts.extras.HideSecondWebPanel();
    const QByteArray name = FrameReader(m_parts.link.Msg).name(AccountNameOffset, AccountNameBytes);
    // PlayerJoin counts only while a wind draw is pending, after SeatName's fourth frame reset the
    // counter.
    if (session.WindDrawPending)
        ++table.SetupCounter;

    int k = -1;
    if (info.Seat == OwnPlayerSeat) {
        k = 0;
        session.ButtonLatched[StartButton] = false;
    } else if (IsSeatBit(info.Seat)) {
        ResetRemoteVideoPanels();
        // A frame for the own seat bit only reports to the plug-in and shows the wealth multiple.
        // k stays -1, so no panel changes.
        if (info.Seat == table.custom[0].Seat) {
            // The own record stays as the server first described it.
            ReportOwnSeatToPropPlugin();
            ShowOwnWealthMultiple();
        } else {
            k = RelativeSeat(table.custom[0].Seat, info.Seat);
        }
    } else if (info.Seat == NoSeatYet) {
        k = SeatOfNewcomer(name);
    } else {
        qWarning("player information for seat %d: no such seat, not shown", info.Seat);
    }
    if (k >= 0)
        ShowSeatPlayer(k, name);
    // Runs for every frame that gets here, even one that was shown in no seat.
    SeatWindDraw();
}

bool Dispatcher::StoreSpectatorFrame()
{
    TableState& table = m_parts.table;
    auto& rows = table.PlayerInfoFrame;
    // A row whose command byte is 0 counts as free. When none is free, every row is emptied and
    // the frame starts a new set in the first row.
    auto row = std::find_if(rows.begin(), rows.end(), [](const Frame& frame) { return frame[FrameCommandLow] == 0; });
    if (row == rows.end()) {
        qWarning("a spectator's player frame with every row taken: a new set begins");
        for (Frame& frame : rows)
            frame.fill(0);
        row = rows.begin();
    }
    *row = m_parts.link.Msg;
    // False until the last row is filled. The dealer seat and dice come from the last RoundSetup.
    if (row != rows.end() - 1)
        return false;
    m_parts.startOfHand.SeatPlayers(rows, table.DealerSeat, table.Dice);
    // The next seating's four frames form a set of their own.
    for (Frame& frame : rows)
        frame.fill(0);
    return true;
}

int Dispatcher::SeatOfNewcomer(const QByteArray& name)
{
    SessionState& session = m_parts.session;
    int k = -1;
    // The first newcomer always takes seat 1. Later ones take the first other seat whose ID label
    // is empty.
    if (session.OthersSeated < 1) {
        k = 1;
    } else {
        for (int i = 1; i < 4 && k < 0; ++i) {
            if (m_parts.form.seats.Nid[i]->text().isEmpty())
                k = i;
        }
    }
    if (k < 0) {
        // A table has three other seats; a fourth newcomer must not take the own one.
        qWarning("player information without a seat while every seat is taken: not shown");
        return -1;
    }
    m_parts.table.custom[k].Name = name;
    ++session.OthersSeated;
    // When the third other player sits down with no hand open, the table window leaves the
    // minimized state and the lobby is minimized.
    if (session.OthersSeated == TableFull && session.HandOpen == 0) {
        MainForm& form = m_parts.form;
        form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
        m_parts.lobby.MinimizeLobbyWindow();
        form.TakeKeyboard();
    }
    return k;
}

void Dispatcher::ShowSeatPlayer(int k, const QByteArray& name)
{
    SessionState& session = m_parts.session;
    TableState& table = m_parts.table;
    SeatPanels& seats = m_parts.form.seats;
    const FrameReader frame(m_parts.link.Msg);

    table.custom[k].Name = name;
    // A ready byte of 1 shows the ready mark. The check below reads the marks of seats 1 to 3
    // after this frame has set its own.
    if (frame.byte(ReadyByte) == Ready) {
        seats.OK[k]->show();
        seats.OK[k]->raise();
    }
    PlayerDetail& detail = table.Detail[k];
    DecodePlayerInfo(detail, m_parts.link.Msg);
    ReportSeatToPropPlugin(k);
    const bool othersReady = !seats.OK[1]->isHidden() && !seats.OK[2]->isHidden() && !seats.OK[3]->isHidden();
    // With all three others ready during an open hand, the start button is latched and the table
    // reset for the next hand.
    if (othersReady && session.HandOpen > 0) {
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.ButtonPicIds[PressedStartPicture],
                                         *m_parts.form.toolbar.AnNiu[StartButton]);
        session.ButtonLatched[StartButton] = true;
        ResetForComingHand();
    }

    const int portrait = PortraitIndex(detail.FaceId);
    m_parts.pictures.LoadGifResource(m_parts.pictureIds.FacePicIds[portrait], *seats.Tou[k]);
    seats.Nid[k]->setText(QLatin1Char('[') + detail.ShowId + QLatin1String("] ") + detail.username);
    seats.Cash[k]->setText(NumberText(detail.ucoin) + QString::fromUtf8(CoinsSuffix));
    seats.Level[k]->setText(detail.LevelTitle);
    m_parts.boardSeats.ShowHistorySeat(k, detail.username, portrait);
    table.ScoreSeatInfo[k].PicIndex = QString::number(portrait);
    table.ScoreSeatInfo[k].Name = detail.username;

    // ResetForComingHand sets TableReset to -1, so later frames of a full table do not reset
    // again. A reset comes again only after EmptyLeavingSeat or StartReadyAfterLeave sets
    // TableReset back to 0.
    if (session.OthersSeated == TableFull && session.TableReset == 0) {
        ResetForComingHand();
        QListWidget& line = *m_parts.form.toolbar.Sysmsg[0];
        line.clear();
        line.addItem(QString::fromUtf8(StartingSoon));
    }
    ShowTableRuleLabels(k);
    if (k == 0)
        StartOwnSeatVideo();
}

void Dispatcher::ResetForComingHand()
{
    m_parts.tableSeam.ClearHandDisplay();
    m_parts.tableSeam.ResetTableDisplay();
    m_parts.tableSeam.ResetHandState();
    // -1 marks that the table was reset; ShowSeatPlayer and the leave handlers test it against 0.
    m_parts.session.TableReset = -1;
}

void Dispatcher::SeatWindDraw()
{
    TableState& table = m_parts.table;
    SessionState& session = m_parts.session;
    // Runs only when a draw is pending and four player frames were counted after SeatName's reset.
    // The counter then becomes 5, so the draw does not run again.
    if (!session.WindDrawPending || table.SetupCounter != SeatNameFrames)
        return;
    session.WindDrawPending = false;
    table.SetupCounter = WindDrawn;
    m_parts.startOfHand.AnimateSeatWindDraw(BitToIndex(table.custom[0].Seat));
    m_parts.startOfHand.ShowSeatCompass();
    AssignSeatVoices();
}
