/*
 * Handles a player leaving the table. The leaving name is read from the frame; when a flag asks,
 * the first byte is lowered by one. A match with the own seat's name calls EndProgram. A match
 * with any other seat empties that seat and updates the wealth label. Afterwards every seat bit is
 * cleared for the next seating, and the props plug-in lays out its seats again at most once per
 * hand. The ready countdown starts when SeatingChanged is already set, as any earlier leave leaves
 * it. A spectator's client ends spectating after any leave.
 */
#include "dispatch/dispatcher.h"

#include "core/core_timers.h"
#include "core/link_state.h"
#include "core/ready_countdown.h"
#include "core/seams/leave_extras.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/seat_video_seam.h"
#include "core/session_state.h"
#include "dispatch/wealth_label.h"
#include "platform/notice.h"
#include "platform/process_exit.h"
#include "protocol/frame_reader.h"
#include "protocol/launch_line.h"
#include "protocol/run_time_error.h"
#include "table/seat_record.h"
#include "ui/application_title.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QListWidget>

namespace {

// 1: the name's first byte was sent one above its value.
constexpr int ShiftedNameByte = 8;
constexpr uint8_t NameShifted = 1;
// 1: the table asks for the short ready countdown.
constexpr int ShortCountdownByte = 11;
constexpr uint8_t ShortCountdown = 1;
constexpr int NameOffset = 16;
constexpr int NameBytes = 16;

constexpr int16_t ShortReadySeconds = 10;
constexpr int16_t ReadySeconds = 15;
// Behind the boss key nobody watches the countdown.
constexpr int16_t BossKeyReadySeconds = 1;
// Passed to rec_state with false for each other seat when the plug-in lays out its seats again.
constexpr int16_t VideoHiddenKind = 2;
constexpr int StartButton = 2;

const char* const PropSeatLayoutFile = "newcbp.xml";
const char* const LeftTheGame = "退出了游戏 ";

} // namespace

// With the flag byte at 1 and byte 16 at 0x42, the name starts with 0x41. With the flag set and a
// first byte of 0, a RunTimeError is thrown instead.
QByteArray Dispatcher::LeaveName() const
{
    const FrameReader frame(m_parts.link.Msg);
    int first = frame.byte(NameOffset);
    if (frame.byte(ShiftedNameByte) == NameShifted) {
        if (first == 0)
            throw RunTimeError("player leave: a shifted name byte of 0");
        --first;
    }
    // The first byte counts even when it is 0, so that name matches no
    // emptied seat.
    return QByteArray(1, static_cast<char>(first)) + frame.name(NameOffset + 1, NameBytes - 1);
}

void Dispatcher::PlayerLeave()
{
    SessionState& session = m_parts.session;
    TableState& table = m_parts.table;
    m_parts.extras.StopShuffleDisplay();
    session.ShuffleRequested = false;
    session.Shuffling = false;
    m_parts.extras.HideSecondWebPanel();

    const QByteArray name = LeaveName();
    // The own player, or the watched one, has left: there is no table to keep.
    if (table.custom[0].Name == name)
        m_parts.exit.EndProgram();

    // Only the other seats are compared. Every seat that carries the name is emptied, so duplicate
    // names empty each matching seat.
    for (int k = 1; k < 4; ++k) {
        if (table.custom[k].Name == name)
            EmptyLeavingSeat(k);
    }
    RefreshPropSeats();
    // The next seating gives the seat bits again.
    for (SeatRecord& seat : table.custom)
        seat.Seat = 0;
    m_parts.seatVideo.DisconnectPeersNamed(name);

    // StartReadyAfterLeave clears the flag, but it is set again on the next line, so every later
    // leave also starts the countdown.
    if (session.SeatingChanged)
        StartReadyAfterLeave();
    session.SeatingChanged = true;
    if (!m_parts.timers.TimerKeepAlive.isEnabled())
        m_parts.timers.TimerKeepAlive.setEnabled(true);

    if (m_parts.launch.SpectatorMode)
        EndSpectating();
}

// Zeroing TableReset lets ShowSeatPlayer reset the table again once three others are seated.
void Dispatcher::EmptyLeavingSeat(int k)
{
    SessionState& session = m_parts.session;
    session.TableReset = 0;
    --session.OthersSeated;
    // Emptying the seat forgets the name the line shows.
    const QString username = m_parts.table.Detail[k].username;
    EmptySeat(k);
    ToolbarControls& toolbar = m_parts.form.toolbar;
    toolbar.Sysmsg[0]->clear();
    toolbar.Sysmsg[0]->addItem(username + QString::fromUtf8(LeftTheGame) + TimeOfDayText());
    toolbar.Sysmsg[1]->clear();
    m_parts.seatVideo.CloseSeatVideo(k);
    if (m_parts.props.Prop_GameDllState() > 0)
        m_parts.props.ClearUser(static_cast<int16_t>(k));

    TableControls& controls = m_parts.form.table;
    // Without a wealth multiple the label is hidden. Otherwise the leaving seat's rate is zeroed,
    // and the label shows the value computed from the rates that remain.
    if (session.WealthMultiple == 0) {
        controls.Imgwealth->hide();
        controls.lbwealth->hide();
        return;
    }
    session.SeatWealthRate[k] = 0;
    const int32_t shown = MinPositiveRate(session.SeatWealthRate);
    controls.lbwealth->setText(QString::number(shown));
    PlaceWealthLabel(controls, m_parts.scale, shown);
    controls.Imgwealth->show();
    controls.lbwealth->show();
}

void Dispatcher::RefreshPropSeats()
{
    SessionState& session = m_parts.session;
    // Once per hand: the plug-in lays its seats out again for who is left.
    if (m_parts.props.Prop_GameDllState() <= 0 || session.HandOpen == 0 || !session.PropReinitArmed)
        return;
    // Cleared before the plug-in calls, so later leaves in the same hand skip the re-layout until
    // HandStart arms it again.
    session.PropReinitArmed = false;
    for (int16_t k = 1; k < 4; ++k) {
        m_parts.props.rec_state(VideoHiddenKind, false, k);
        m_parts.form.seats.Tou[k]->show();
    }
    m_parts.props.Ainit(QString::fromLatin1(PropSeatLayoutFile));
}

void Dispatcher::StartReadyAfterLeave()
{
    SessionState& session = m_parts.session;
    session.SeatingChanged = false;
    session.ButtonLatched[StartButton] = false;
    session.InGame = false;
    session.TableReset = 0;
    if (m_parts.launch.SpectatorMode)
        return;
    // Byte 11 at 1 asks for 10 seconds; any other value gives 15. The boss key overrides both with
    // 1.
    int16_t seconds = FrameReader(m_parts.link.Msg).byte(ShortCountdownByte) == ShortCountdown ? ShortReadySeconds
                                                                                               : ReadySeconds;
    if (session.BossKey)
        seconds = BossKeyReadySeconds;
    StartReadyCountdown(session, m_parts.countdown, m_parts.form.claims, seconds);
}
