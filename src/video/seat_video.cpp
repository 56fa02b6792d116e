/*
 * Drives the table's video: the own camera in seat 0 and the remote seats 1..3. The state in
 * SeatVideoParts is shared with RemoteVideoDisplays, which opens the remote panels; here panels
 * are closed, the camera is placed and started, and the video server is logged into and out of.
 * Flags in VideoOnceFlags let StartLocalVideo, LoginVideoServer and ExitVideo each run once until
 * re-armed. ExitVideo re-arms the first two, LoginVideoServer re-arms ExitVideo, and
 * ForgetOwnVideo clears them all. The prop plug-in hears of shown or closed seat video only while
 * it reports itself loaded.
 */
#include "video/seat_video.h"

#include "core/seams/prop_plugin_seam.h"
#include "core/tick_state.h"
#include "platform/handler_guard.h"
#include "platform/video_component.h"
#include "protocol/gbk_codec.h"
#include "table/seams/seat_slots.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"
#include "ui/seat_panels.h"
#include "ui/toolbar_controls.h"
#include "ui/video_panels.h"
#include "video/remote_video_displays.h"
#include "video/seat_video_parts.h"
#include "video/video_once.h"
#include "video/video_state.h"
#include "video/zoom_video_windows.h"

#include <QLabel>

namespace {

constexpr int16_t CaptureMode = 2;
constexpr int32_t VideoServerPort = 8888;
const char* const NoCameraNotice = "您没有视频设备或您的视频源正在使用。";

} // namespace

SeatVideo::SeatVideo(SeatVideoParts& parts, RemoteVideoDisplays& displays)
    : m_parts(parts)
    , m_displays(displays)
{
    // Each of the four show buttons reports its own index through the handler guard; index 0 is
    // the own camera's button.
    for (int index = 0; index < 4; ++index) {
        PictureControl* button = m_parts.panels.ImgShow[static_cast<std::size_t>(index)];
        QObject::connect(button, &PictureControl::clicked, button,
                         [this, index] { m_parts.guard.RunHandler([this, index] { ImgShow_Click(index); }); });
    }
}

void SeatVideo::ResetVideo()
{
    // Only resets the state to VideoState's defaults: no panel is hidden and the camera is not
    // stopped.
    m_parts.state = VideoState{};
}

void SeatVideo::SetVideoEnabled(bool enabled)
{
    m_parts.state.VideoEnabled = enabled;
}

bool SeatVideo::VideoEnabled() const
{
    return m_parts.state.VideoEnabled;
}

bool SeatVideo::OwnCameraOn() const
{
    return m_parts.state.OwnCameraOn;
}

bool SeatVideo::PlugInLoaded() const
{
    return m_parts.props.Prop_GameDllState() > 0;
}

// Both parameters are ignored; only the stored camera flag decides. The avatar is shown, and the
// camera picture is then raised above it.
void SeatVideo::ShowOwnVideo(bool, int16_t)
{
    if (!m_parts.state.OwnCameraOn)
        return;
    VideoPanels& panels = m_parts.panels;
    m_parts.seats.Tou[0]->show();
    if (PlugInLoaded())
        m_parts.props.rec_state(SeatVideoStateKind, false, 0);
    panels.vcap1->show();
    panels.PicLocal[0]->show();
    panels.vcap1->raise();
}

// Clears the bookkeeping and destroys the zoom windows of seats 1..3, without hiding their panels
// or disconnecting any peers.
void SeatVideo::ForgetSeatVideos()
{
    VideoState& state = m_parts.state;
    for (int seat = 1; seat < 4; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        state.VideoSendCount[s] = 0;
        state.VideoClosed[s] = false;
        state.VideoShown[s] = false;
        m_parts.zoom.Destroy(seat);
        state.VideoFrame[s].clear();
    }
}

void SeatVideo::ForgetOwnVideo()
{
    m_parts.state.OwnCameraOn = false;
    m_parts.state.VideoOnceFlags.fill(false);
}

void SeatVideo::StartLocalVideo()
{
    VideoState& state = m_parts.state;
    VideoPanels& panels = m_parts.panels;
    // A call made while video is disabled leaves the once-flag unset, so a later call can still
    // run.
    if (!state.VideoEnabled || state.VideoOnceFlags[LocalVideoOnce])
        return;
    state.VideoOnceFlags[LocalVideoOnce] = true;
    // The picture and name bar are hidden even when the camera is already on; in that case nothing
    // here shows them again.
    panels.PicLocal[0]->hide();
    panels.vcap1->hide();
    if (state.OwnCameraOn)
        return;
    // A start result of 0 means success. Any other value leaves the camera off and posts the
    // no-camera notice to the system lines.
    if (PlaceAndStartCamera() == 0) {
        state.OwnCameraOn = true;
        // The name bar sits right under the picture, which stays hidden until
        // it is shown.
        const QRect picture = panels.vcap1->geometry();
        // For example, a picture at top 100 with height 90 puts the bar's top at 190; the bar's
        // left edge and size keep their exact values.
        QRectF bar = panels.PicLocal[0]->exactGeometry();
        bar.moveTop(picture.top() + picture.height());
        panels.PicLocal[0]->setExactGeometry(bar);
        // Marks the own video as waiting to be shown in the shared tick state, with its tick count
        // restarted from zero.
        m_parts.tick.ShowVideoPending = true;
        m_parts.tick.ShowVideoTicks = 0;
    } else {
        state.OwnCameraOn = false;
        panels.vcap1->hide();
        panels.PicLocal[0]->hide();
        m_parts.toolbar.AddSystemMessage(QString::fromUtf8(NoCameraNotice));
    }
}

void SeatVideo::LoginVideoServer(const QString& host)
{
    VideoState& state = m_parts.state;
    // Logs in once per arming; clearing ExitOnce lets the next ExitVideo run.
    if (state.VideoOnceFlags[VideoServerOnce])
        return;
    state.VideoOnceFlags[VideoServerOnce] = true;
    state.VideoOnceFlags[ExitOnce] = false;
    // With video disabled nothing is sent to the component, but the own video is still shown if
    // the camera flag is set.
    if (state.VideoEnabled) {
        VideoComponent& component = m_parts.component;
        component.SetVideoServerHost(host);
        component.SetVideoServerPort(VideoServerPort);
        component.SetUserCount(PeerSlots);
        // The own name is held as GBK bytes and is decoded before login.
        component.VideoLogin(gbk::decode(m_parts.custom[0].Name));
    }
    ShowOwnVideo(state.OwnCameraOn, 0);
}

void SeatVideo::HideSeatPanels(std::size_t s)
{
    VideoPanels& panels = m_parts.panels;
    panels.vshow[s]->hide();
    panels.PicLocal[s]->hide();
    panels.ImgKuang[s]->hide();
    panels.ImgShow[s]->hide();
}

// Unlike CloseSeatVideo, this also brings the seat's avatar back over the panel and hides its zoom
// window. It tells the plug-in the video closed when the seat has a player, and drops the peer
// connections under that player's name.
void SeatVideo::CloseRemoteSeat(int seat)
{
    VideoState& state = m_parts.state;
    const auto s = static_cast<std::size_t>(seat);
    HideSeatPanels(s);
    m_parts.seats.Tou[s]->show();
    m_parts.seats.Tou[s]->raise();
    m_parts.zoom.Hide(seat);
    const QByteArray& name = m_parts.custom[s].Name;
    if (!name.isEmpty() && PlugInLoaded())
        m_parts.props.rec_state(SeatVideoStateKind, true, static_cast<int16_t>(seat));
    DisconnectPeersNamed(name);
    state.VideoShown[s] = false;
    state.VideoClosed[s] = false;
    state.VideoSendCount[s] = 0;
    state.VideoFrame[s].clear();
}

void SeatVideo::StopOwnCamera()
{
    VideoPanels& panels = m_parts.panels;
    m_parts.component.StopCapture();
    panels.vcap1->hide();
    panels.PicLocal[0]->hide();
    panels.Tiplbl->hide();
    panels.ImgShow[0]->hide();
    m_parts.seats.Tou[0]->show();
    m_parts.seats.Tou[0]->raise();
    if (PlugInLoaded())
        m_parts.props.rec_state(SeatVideoStateKind, true, 0);
}

void SeatVideo::ExitVideo()
{
    VideoState& state = m_parts.state;
    if (state.VideoOnceFlags[ExitOnce])
        return;
    // The flag is set before the enabled check, so an exit with video disabled still uses it up
    // and re-arms the other once-flags.
    state.VideoOnceFlags[ExitOnce] = true;
    state.VideoOnceFlags[LocalVideoOnce] = false;
    state.VideoOnceFlags[VideoServerOnce] = false;
    state.VideoOnceFlags[TableVideoOnce] = false;
    if (!state.VideoEnabled)
        return;
    // The remote seats close before the own camera stops and before logout.
    for (int seat = 1; seat < 4; ++seat)
        CloseRemoteSeat(seat);
    if (state.OwnCameraOn)
        StopOwnCamera();
    m_parts.component.VideoLogout();
    state.OwnCameraOn = false;
}

void SeatVideo::CloseSeatVideo(int seat)
{
    // Seats outside 1..3 are ignored. The avatar, the plug-in and the peers are all left as they
    // are.
    if (seat < 1 || seat > 3)
        return;
    VideoState& state = m_parts.state;
    const auto s = static_cast<std::size_t>(seat);
    HideSeatPanels(s);
    state.VideoShown[s] = false;
    state.VideoClosed[s] = false;
    state.VideoSendCount[s] = 0;
    state.VideoFrame[s].clear();
}

void SeatVideo::DisconnectPeersNamed(const QByteArray& name)
{
    // An empty name disconnects nobody.
    if (name.isEmpty())
        return;
    // Every slot from 1 to PeerSlots whose peer name matches is disconnected, not just the first
    // one found.
    for (int16_t slot = 1; slot <= PeerSlots; ++slot) {
        if (m_parts.component.PeerName(slot) == name)
            m_parts.component.DisconnectPeer(slot);
    }
}

int32_t SeatVideo::PlaceAndStartCamera()
{
    VideoPanels& panels = m_parts.panels;
    m_parts.component.InitCapture();
    const QRectF avatar = m_parts.seats.Tou[0]->exactGeometry();
    QWidget& picture = *panels.vcap1;
    // The picture covers the avatar minus a strip of 7 design pixels scaled by ScaleX. An avatar
    // 90 high gives 83 on the full-size screen, and 85 on the small one (90 - 5.47 rounded).
    picture.setGeometry(qRound(avatar.left()), qRound(avatar.top()), qRound(avatar.width()),
                        qRound(avatar.height() - 7 * m_parts.scale.ScaleX));
    const QRect placed = picture.geometry();
    // The hover area reaches 10 pixels beyond the picture on the left and top, 5 on the right and
    // 25 below.
    panels.Proponeself->setGeometry(placed.left() - 10, placed.top() - 10, placed.width() + 15, placed.height() + 35);
    panels.Proponeself->setEnabled(true);
    panels.Proponeself->raise();
    m_parts.component.SetCaptureOptions(true, true, CaptureMode, false);
    // Left hidden here; each caller decides whether to show it.
    picture.hide();
    return m_parts.component.StartCapture();
}

void SeatVideo::StartOwnCamera()
{
    VideoPanels& panels = m_parts.panels;
    // Unlike StartLocalVideo, this shows the picture and name bar at once and does not move the
    // name bar.
    if (PlaceAndStartCamera() == 0) {
        m_parts.state.OwnCameraOn = true;
        panels.PicLocal[0]->show();
        panels.vcap1->show();
        panels.vcap1->raise();
        panels.PicLocal[0]->raise();
    } else {
        m_parts.state.OwnCameraOn = false;
        panels.vcap1->hide();
    }
}

void SeatVideo::ImgShow_Click(int index)
{
    // Seats 1..3 reopen their remote panel. Index 0 acts only while the camera flag is set: it
    // restarts capture, shows the picture and hides the avatar and the show button behind it.
    if (index >= 1 && index <= 3) {
        m_displays.ReopenPanel(index);
        return;
    }
    if (index != 0 || !m_parts.state.OwnCameraOn)
        return;
    VideoPanels& panels = m_parts.panels;
    m_parts.component.StartCapture();
    panels.vcap1->show();
    panels.PicLocal[0]->show();
    panels.vcap1->raise();
    panels.ImgShow[0]->hide();
    panels.PicLocal[0]->raise();
    m_parts.seats.Tou[0]->hide();
    m_parts.seats.Tou[0]->setEnabled(false);
    if (PlugInLoaded())
        m_parts.props.rec_state(SeatVideoStateKind, false, 0);
}
