#include "core/table_leaving.h"

#include "protocol/frame.h"
#include "platform/game_socket.h"
#include "core/link_state.h"
#include "ui/main_form.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "platform/waits.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "platform/video_component.h"
#include "core/seams/prop_plugin_seam.h"
#include "table/seat_record.h"
#include "video/video_state.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int StartButton = 2;
constexpr float LeavePauseSeconds = 0.4f;
constexpr float LeavePauseAfterReconnectSeconds = 0.8f;
const char* const HandRecordFile = "info.cb";

} // namespace

TableLeaving::TableLeaving(Parts parts)
    : m(std::move(parts))
{
}

void TableLeaving::ClearTickFlags()
{
    m.link.SendPending = false;
    m.link.RecvPending = false;
    m.tick.ConnectPending = false;
    m.tick.BlinkOn = false;
    m.tick.ConnectionWatch = false;
    m.session.TurnCountdownOn = false;
    m.session.ReadyCountdownOn = false;
    m.tick.BubbleShown = false;
    m.tick.WatchTicks = 0;
}

void TableLeaving::LeaveGame()
{
    // Straight onto the socket, without a stamp: command 16 with value 0.
    Frame leave{};
    leave[FrameCommandLow] = static_cast<uint8_t>(CmdContinue);
    leave[FrameSeat] = m.table.custom[0].Seat;

    if (m.video.VideoEnabled) {
        for (int16_t slot = 1; slot <= 3; ++slot) {
            m.form.PicLocal[slot]->hide();
            m.form.ImgShow[slot]->hide();
            m.form.ImgKuang[slot]->hide();
            m.form.vshow[slot]->hide();
            m.videoComponent.DisconnectPeer(slot);
            m.table.custom[slot].Name.clear();
        }
        m.videoComponent.VideoLogout();
    }
    if (m.socket.State() == GameSocket::StateConnected)
        m.socket.SendData(QByteArray(reinterpret_cast<const char*>(leave.data()), FrameSize));

    ClearTickFlags();
    m.TimerBong.setEnabled(false);
    m.TimerKeepAlive.setEnabled(false);
    WaitSeconds(m.clock, m.session.Reconnected ? LeavePauseAfterReconnectSeconds : LeavePauseSeconds);
    m.session.g_bCanRecon = false;

    m.video.OwnCameraOn = false;
    m.video.ShowVideoTicks = 0;
    m.video.ShowVideoPending = false;
    m.video.VideoOnceFlags.fill(false);
}

void TableLeaving::ResetTableAfterLeave()
{
    m.session.InGame = false;
    m.session.ButtonLatched[StartButton] = true;
    ClearTickFlags();
    m.TimerBong.setEnabled(false);
    m.TimerKeepAlive.setEnabled(false);
    m.form.Sysmsg[0]->clear();
    m.form.Sysmsg[1]->clear();
    m.session.HoldPlayerLeave = false;

    m.socket.Close();
    m.tick.LoginPending = false;
    while (m.socket.State() == GameSocket::StateConnected)
        m.clock.processEventsUntil(m.clock.nowMs() + 10);

    for (int i = 0; i < 4; ++i) {
        m.form.Tou[i]->clearPicture();
        m.form.Nid[i]->clear();
        m.form.Cash[i]->clear();
        m.form.Level[i]->clear();
        m.table.custom[i].Name.clear();
        m.table.custom[i].Seat = 0;
        // Account name, show id, dialect, voices, hand visibility and user id stay.
        PlayerDetail& detail = m.table.Detail[i];
        detail.username.clear();
        detail.FaceId.clear();
        detail.Region.clear();
        detail.LevelTitle.clear();
        detail.Sex = 0;
        detail.Points = 0;
        detail.Credit = 0;
        detail.ucoin = 0;
        detail.Logins = 0;
        detail.Disconnects = 0;
        detail.Wins = 0;
        detail.Losses = 0;
    }
    for (PictureControl* mark : m.form.OK)
        mark->hide();
    for (PictureControl* bubble : m.form.Speak)
        bubble->hide();
    m.form.Words->hide();

    m.session.OthersSeated = 0;
    m.session.InGame = false;
    m.form.CB_Image->hide();
    m.form.imgPiZi[0]->hide();
    m.form.imgPiZi[1]->hide();

    const QString records = QDir(m.programFolder).filePath(QString::fromLatin1(HandRecordFile));
    if (QFile::exists(records))
        QFile::remove(records);

    m.session.HandNumber = 0;
    m.session.FirstStart = true;
    m.session.TimeoutCount = 0;
    m.session.TableReset = 0;
    m.form.showMinimized();
    if (m.props.Prop_GameDllState() > 0)
        m.props.ExitPropPlugin(0);
    m.form.Chat->clear();
    m.form.lbwealth->setText(QStringLiteral("0"));
    m.form.lbwealth->hide();
    m.form.Imgwealth->hide();
    m.session.SeatWealthRate.fill(0);
}
