/*
 * Handles the end of a table session and the players' ready signals. SessionEnd stops the
 * connection watch, pauses, closes the socket and shows the end notice taken from the current
 * frame. It then leaves the game and sets the session flags to their closed values. PlayerReady
 * marks ready seats and, once seats 1 to 3 are all ready during an open hand, switches the start
 * button and resets the table for the next hand.
 */
#include "dispatch/dispatcher.h"

#include "core/core_timers.h"
#include "core/frame_transport.h"
#include "core/leave_dialogs.h"
#include "core/link_state.h"
#include "core/seams/table_seam.h"
#include "core/session_state.h"
#include "core/table_leave.h"
#include "core/tick_state.h"
#include "platform/game_socket.h"
#include "platform/waits.h"
#include "protocol/frame_reader.h"
#include "table/seat_record.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QLabel>

namespace {

constexpr float EndNoticePauseSeconds = 2;
// Characters of the end notice start before this byte.
constexpr int NoticeLimit = 216;
constexpr int ReadyNameBytes = 16;
constexpr int16_t Ready = 1;
constexpr int StartButton = 2;
constexpr int ContinuePicture = 6;

} // namespace

void Dispatcher::SessionEnd()
{
    SessionState& session = m_parts.session;
    TickState& tick = m_parts.tick;
    tick.ConnectionWatch = false;
    session.ReadyCountdownOn = false;
    session.InGame = false;
    // The server's goodbye stays on screen a moment before the line drops.
    SleepSeconds(m_parts.clock, EndNoticePauseSeconds);
    m_parts.socket.Close();

    const QString notice = FrameReader(m_parts.link.Msg).textStartingBefore(FramePayload, NoticeLimit);
    for (PictureControl* portrait : m_parts.form.seats.Tou)
        portrait->clearPicture();
    m_parts.leaveDialogs.ShowOtherExit(notice);
    m_parts.leave.LeaveGame();

    // These flags are set again after LeaveGame, so the closed values are the ones left in place;
    // TableReset ends at 0 here, unlike the -1 PlayerReady sets.
    m_parts.timers.TimerBong.setEnabled(false);
    session.ReadyCountdownOn = false;
    tick.ConnectionWatch = false;
    tick.WatchTicks = 0;
    session.InGame = false;
    session.TableClosed = true;
    session.TableReset = 0;
    // Frames still queued belong to the closed table.
    m_parts.transport.DropReceivedFrames();
}

void Dispatcher::PlayerReady(const CommandInfo& info)
{
    SeatPanels& seats = m_parts.form.seats;
    const QByteArray name = FrameReader(m_parts.link.Msg).name(FramePayload, ReadyNameBytes);
    if (info.value[3] == Ready) {
        for (int k = 0; k < 4; ++k) {
            // A seat with an empty Nid label holds no player and is skipped even if its stored
            // name matches.
            if (!seats.Nid[k]->text().isEmpty() && m_parts.table.custom[k].Name == name) {
                seats.OK[k]->show();
                seats.OK[k]->raise();
            }
        }
    }

    // The own seat 0 is not checked, so the readiness of the three other seats alone decides, and
    // only while HandOpen is above 0.
    const bool othersReady = !seats.OK[1]->isHidden() && !seats.OK[2]->isHidden() && !seats.OK[3]->isHidden();
    if (!othersReady || m_parts.session.HandOpen <= 0)
        return;
    m_parts.pictures.LoadGifResource(m_parts.pictureIds.ButtonPicIds[ContinuePicture],
                                     *m_parts.form.toolbar.AnNiu[StartButton]);
    m_parts.session.ButtonLatched[StartButton] = true;
    m_parts.tableSeam.ClearHandDisplay();
    m_parts.tableSeam.ResetTableDisplay();
    m_parts.tableSeam.ResetHandState();
    m_parts.session.TableReset = -1;
}
