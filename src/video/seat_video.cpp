#include "video/seat_video.h"

#include "platform/video_component.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"
#include "ui/seat_panels.h"
#include "ui/toolbar_controls.h"
#include "ui/video_panels.h"
#include "video/video_state.h"

#include <QLabel>

namespace {

constexpr int16_t CaptureMode = 2;
constexpr uint16_t VideoServerPort = 8888;
constexpr int16_t PeerSlots = 3;
// Which of the once-flags guards what.
constexpr int LocalVideoOnce = 0;
constexpr int VideoServerOnce = 1;
constexpr int TableVideoOnce = 2;
constexpr int ExitOnce = 3;
const char* const NoCameraNotice = "您没有视频设备或您的视频源正在使用。";

} // namespace

SeatVideo::SeatVideo(VideoState& state, VideoComponent& component, VideoPanels& panels, SeatPanels& seats,
                     ToolbarControls& toolbar, const ScreenScale& scale)
    : m_state(state)
    , m_component(component)
    , m_panels(panels)
    , m_seats(seats)
    , m_toolbar(toolbar)
    , m_scale(scale)
{
}

void SeatVideo::ResetVideo()
{
    m_state = VideoState{};
}

void SeatVideo::SetVideoEnabled(bool enabled)
{
    m_state.VideoEnabled = enabled;
}

bool SeatVideo::VideoEnabled() const
{
    return m_state.VideoEnabled;
}

bool SeatVideo::OwnCameraOn() const
{
    return m_state.OwnCameraOn;
}

void SeatVideo::ShowOwnVideo(bool, int16_t)
{
    // The own video panel comes with the video displays.
}

void SeatVideo::ForgetOwnVideo()
{
    m_state.OwnCameraOn = false;
    m_state.VideoOnceFlags.fill(false);
}

void SeatVideo::StartLocalVideo()
{
    if (!m_state.VideoEnabled || m_state.VideoOnceFlags[LocalVideoOnce])
        return;
    m_state.VideoOnceFlags[LocalVideoOnce] = true;
    StartOwnCamera();
    if (!m_state.OwnCameraOn)
        m_toolbar.AddSystemMessage(QString::fromUtf8(NoCameraNotice));
}

void SeatVideo::LoginVideoServer(const QString& host)
{
    if (!m_state.VideoEnabled || m_state.VideoOnceFlags[VideoServerOnce])
        return;
    m_state.VideoOnceFlags[VideoServerOnce] = true;
    m_state.VideoOnceFlags[ExitOnce] = false;
    // The login with the own name belongs to the peer link, which is not built.
    m_component.SetVideoServerHost(host);
    m_component.SetVideoServerPort(VideoServerPort);
    m_component.SetUserCount(PeerSlots);
    ShowOwnVideo(m_state.OwnCameraOn, 0);
}

void SeatVideo::ExitVideo()
{
    if (m_state.VideoOnceFlags[ExitOnce])
        return;
    m_state.VideoOnceFlags[ExitOnce] = true;
    m_state.VideoOnceFlags[LocalVideoOnce] = false;
    m_state.VideoOnceFlags[VideoServerOnce] = false;
    m_state.VideoOnceFlags[TableVideoOnce] = false;
    if (!m_state.VideoEnabled)
        return;
    for (int seat = 1; seat < 4; ++seat) {
        m_panels.vshow[seat]->hide();
        m_panels.PicLocal[seat]->hide();
        m_panels.ImgKuang[seat]->hide();
        m_panels.ImgShow[seat]->hide();
        m_seats.Tou[seat]->show();
        m_seats.Tou[seat]->raise();
        m_state.VideoShown[seat] = false;
        m_state.VideoClosed[seat] = false;
    }
    if (m_state.OwnCameraOn) {
        m_component.StopCapture();
        m_panels.vcap1->hide();
        m_panels.PicLocal[0]->hide();
        m_panels.ImgShow[0]->hide();
        m_seats.Tou[0]->show();
        m_seats.Tou[0]->raise();
    }
    m_component.VideoLogout();
    m_state.OwnCameraOn = false;
}

void SeatVideo::CloseSeatVideo(int seat)
{
    if (seat < 1 || seat > 3)
        return;
    m_panels.vshow[seat]->hide();
    m_panels.PicLocal[seat]->hide();
    m_panels.ImgKuang[seat]->hide();
    m_panels.ImgShow[seat]->hide();
    m_state.VideoShown[seat] = false;
    m_state.VideoClosed[seat] = false;
}

void SeatVideo::DisconnectPeersNamed(const QByteArray& name)
{
    if (name.isEmpty())
        return;
    for (int16_t slot = 1; slot <= PeerSlots; ++slot) {
        if (m_component.PeerName(slot) == name)
            m_component.DisconnectPeer(slot);
    }
}

void SeatVideo::StartOwnCamera()
{
    m_component.InitCapture();
    const QRectF avatar = m_seats.Tou[0]->exactGeometry();
    QWidget& picture = *m_panels.vcap1;
    picture.setGeometry(qRound(avatar.left()), qRound(avatar.top()), qRound(avatar.width()),
                        qRound(avatar.height() - 7 * m_scale.ScaleX));
    const QRect placed = picture.geometry();
    m_panels.Proponeself->setGeometry(placed.left() - 10, placed.top() - 10, placed.width() + 15,
                                      placed.height() + 35);
    m_panels.Proponeself->setEnabled(true);
    m_panels.Proponeself->raise();
    m_component.SetCaptureOptions(true, true, CaptureMode, false);
    picture.hide();
    if (m_component.StartCapture() == 0) {
        m_state.OwnCameraOn = true;
        m_panels.PicLocal[0]->show();
        picture.show();
        picture.raise();
        m_panels.PicLocal[0]->raise();
    } else {
        m_state.OwnCameraOn = false;
    }
}
