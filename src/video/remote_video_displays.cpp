/*
 * Shows the remote seats' video panels and draws frames into them. Opening a panel tells the prop
 * plug-in the seat's video is shown, shows the seat's frame and name bar, and starts that seat's
 * one-shot timer. When the timer fires, Redraw stops it and draws the seat's stored frame, but
 * only while the name bar is shown.
 */
#include "video/remote_video_displays.h"

#include "core/seams/prop_plugin_seam.h"
#include "ui/picture_control.h"
#include "platform/video_frame_view.h"
#include "ui/video_panels.h"
#include "video/seat_video_parts.h"
#include "video/video_state.h"

#include <QtGlobal>

namespace {

// Strips trailing zeros: 100 becomes 1 (true), 20 becomes 2 (false), and 0 stays 0 (false).
bool IsPowerOfTen(int number)
{
    while (number >= 10 && number % 10 == 0)
        number /= 10;
    return number == 1;
}

} // namespace

RemoteVideoDisplays::RemoteVideoDisplays(SeatVideoParts& parts)
    : m_parts(parts)
{
    // One redraw timer per seat 1..3, each bound to its own seat; slot 0 stays empty.
    for (int seat = 1; seat < 4; ++seat) {
        m_redraw[static_cast<std::size_t>(seat)] =
            std::make_unique<Timer>(m_parts.clock, RedrawDelayMs, [this, seat] { Redraw(seat); });
    }
}

void RemoteVideoDisplays::TellPlugInShown(int seat)
{
    if (m_parts.props.Prop_GameDllState() > 0)
        m_parts.props.rec_state(SeatVideoStateKind, false, static_cast<int16_t>(seat));
}

void RemoteVideoDisplays::OpenPanel(int seat)
{
    VideoPanels& panels = m_parts.panels;
    const auto s = static_cast<std::size_t>(seat);
    TellPlugInShown(seat);
    panels.ImgKuang[s]->show();
    panels.PicLocal[s]->show();
    ScheduleRedraw(seat);
    panels.vshow[s]->show();
    panels.vshow[s]->raise();
    m_parts.state.VideoShown[s] = true;
}

void RemoteVideoDisplays::ReopenPanel(int seat)
{
    VideoPanels& panels = m_parts.panels;
    const auto s = static_cast<std::size_t>(seat);
    m_parts.state.VideoClosed[s] = false;
    TellPlugInShown(seat);
    panels.ImgKuang[s]->show();
    panels.PicLocal[s]->show();
    panels.vshow[s]->show();
    panels.vshow[s]->raise();
    ScheduleRedraw(seat);
}

void RemoteVideoDisplays::Draw(int seat, const QByteArray& frame)
{
    VideoFrameView& view = *m_parts.panels.vshow[static_cast<std::size_t>(seat)];
    const int before = view.framesShown();
    view.ShowFrame(frame);
    // The 1st, 10th, 100th… frame, so that a support log shows a seat's
    // video working without a line per frame.
    const int shown = view.framesShown();
    // A frame that leaves the view's count unchanged does not log the same count a second time.
    if (shown != before && IsPowerOfTen(shown))
        qInfo("seat video: %d frames drawn in seat %d's panel", shown, seat);
}

void RemoteVideoDisplays::ScheduleRedraw(int seat)
{
    Timer_Vshow(seat).setEnabled(true);
}

void RemoteVideoDisplays::Redraw(int seat)
{
    // Disabled first, so that each scheduling yields exactly one redraw.
    Timer_Vshow(seat).setEnabled(false);
    const auto s = static_cast<std::size_t>(seat);
    if (!m_parts.panels.PicLocal[s]->isHidden())
        Draw(seat, m_parts.state.VideoFrame[s]);
}
