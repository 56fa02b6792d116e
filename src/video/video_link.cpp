/*
 * Acts as the video component's event sink, registered in the constructor and cleared in the
 * destructor, and links the own camera with peer slots 1..3. ConnectTableVideo matches seats 1..3
 * to slots by player name and connects them; PeerStatus answers a ready peer with format, capture
 * mode and the last own frame; FrameCaptured stores each own frame, sends it at a rate set by each
 * peer's state and shows it locally and in the zoom window. FrameArrival maps a slot back to a
 * seat by name, checks that the frame decodes, stores it and draws or opens that seat's panel.
 * VideoState's frames, send counts and shown/closed flags are the shared state.
 */
#include "video/video_link.h"

#include "platform/bmp_frame.h"
#include "table/seams/seat_slots.h"
#include "ui/video_panels.h"
#include "video/remote_video_displays.h"
#include "video/seat_video_parts.h"
#include "video/video_once.h"
#include "video/video_state.h"
#include "video/zoom_video_windows.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// A peer below full rate gets the first three frames, then one in every 21:
// its counter runs from 3 to 23 and sends when it wraps.
constexpr int32_t FirstFramesSent = 3;
// Trace from a count of 0: frames 1..3 are sent (count 0 to 3); counts 3..22 send nothing (20
// frames); at 23 the frame is sent and the count goes back to 3, so one in 21.
constexpr int32_t ReducedRateLastCount = 23;

bool ReadyForVideo(int16_t status)
{
    // Only these two statuses trigger the format send; any other status is ignored without a
    // warning.
    return status == 14 || status == 15;
}

} // namespace

VideoLink::VideoLink(SeatVideoParts& parts, RemoteVideoDisplays& displays)
    : m_parts(parts)
    , m_displays(displays)
{
    m_parts.component.SetEvents(this);
}

VideoLink::~VideoLink()
{
    m_parts.component.SetEvents(nullptr);
}

int16_t VideoLink::SlotFor(int seat) const
{
    const VideoComponent& component = m_parts.component;
    const QByteArray& name = m_parts.custom[static_cast<std::size_t>(seat)].Name;
    const auto own = static_cast<int16_t>(seat);
    // A slot already carrying this player wins; otherwise the first free
    // one, unless the seat's own slot carries the player.
    for (int16_t slot = 1; slot <= PeerSlots; ++slot) {
        // Example for seat 2 with name "B": slot 1 carries "A" in state 12, slot 2 has state 0;
        // slot 1 neither matches nor is free, so slot 2 is returned as the first free one.
        if (component.PeerName(slot) == name)
            return slot;
        if (component.PeerName(own) != name && component.PeerState(slot) <= 0)
            return slot;
    }
    // No match and no free slot: the slot numbered like the seat.
    return own;
}

void VideoLink::ConnectTableVideo()
{
    VideoState& state = m_parts.state;
    if (state.VideoOnceFlags[TableVideoOnce])
        return;
    // Setting ExitOnce back to false lets the exit run again once this table has connected.
    state.VideoOnceFlags[TableVideoOnce] = true;
    state.VideoOnceFlags[ExitOnce] = false;
    // The once-flag is already set, so switching video on later in the same hand connects nothing.
    if (!state.VideoEnabled)
        return;
    VideoComponent& component = m_parts.component;
    for (int seat = 1; seat < 4; ++seat) {
        const int16_t slot = SlotFor(seat);
        // Only slots below PeerUsable and within the component's user count are connected.
        if (component.PeerState(slot) < PeerUsable && slot <= component.UserCount())
            component.ConnectPeer(slot, m_parts.custom[static_cast<std::size_t>(seat)].Name);
    }
}

bool VideoLink::KnownSlot(int16_t slot) const
{
    // With a user count below 1 no slot is known.
    return slot >= 1 && slot <= std::min(PeerSlots, m_parts.component.UserCount());
}

void VideoLink::PeerStatus(int16_t slot, int16_t status)
{
    VideoComponent& component = m_parts.component;
    if (!ReadyForVideo(status))
        return;
    if (!KnownSlot(slot) || component.PeerState(slot) <= 0) {
        qWarning("video: status %d for slot %d, which carries no peer; dropped", status, slot);
        return;
    }
    component.SendVideoFormat(slot, component.VideoFormat());
    component.SendVideoValue(slot, component.CaptureMode());
    // VideoFrame[0] is the last captured own frame and is empty until the camera has delivered
    // one.
    component.SendVideoFrame(slot, m_parts.state.VideoFrame[0]);
}

bool VideoLink::SendsThisFrame(int16_t slot)
{
    const int16_t peerState = m_parts.component.PeerState(slot);
    if (peerState < PeerUsable)
        return false;
    if (peerState == PeerFullRate)
        return true;
    // The counter lives in VideoState per slot, so the rate carries over between frames.
    int32_t& count = m_parts.state.VideoSendCount[static_cast<std::size_t>(slot)];
    if (count < FirstFramesSent) {
        ++count;
        return true;
    }
    if (count >= ReducedRateLastCount) {
        count = FirstFramesSent;
        return true;
    }
    ++count;
    return false;
}

void VideoLink::FrameCaptured(const QByteArray& frame)
{
    // Stored before sending, so PeerStatus and photos of seat 0 use the latest frame.
    m_parts.state.VideoFrame[0] = frame;
    // With a user count below 1 nothing is sent, but the local picture and zoom window still
    // update.
    const int16_t lastSlot = std::min(PeerSlots, m_parts.component.UserCount());
    for (int16_t slot = 1; slot <= lastSlot; ++slot) {
        if (SendsThisFrame(slot))
            m_parts.component.SendVideoFrame(slot, frame);
    }
    m_parts.panels.vcap1->ShowFrame(frame);
    m_parts.zoom.MirrorFrame(0, frame);
}

int VideoLink::SeatOfSlot(int16_t slot) const
{
    const QByteArray name = m_parts.component.PeerName(slot);
    // An empty seat has no name, and a slot without a peer none either.
    if (name.isEmpty())
        return 0;
    for (int seat = 1; seat < 4; ++seat) {
        if (m_parts.custom[static_cast<std::size_t>(seat)].Name == name)
            return seat;
    }
    return 0;
}

void VideoLink::FrameArrival(int16_t slot, const QByteArray& frame)
{
    if (!KnownSlot(slot)) {
        qWarning("video: a frame for unknown slot %d; dropped", slot);
        return;
    }
    const int seat = SeatOfSlot(slot);
    if (seat == 0)
        return;
    if (BmpFrame::Decode(frame).isNull()) {
        qWarning("video: an unreadable frame of %lld bytes from slot %d; dropped", static_cast<long long>(frame.size()),
                 slot);
        return;
    }
    VideoState& state = m_parts.state;
    const auto s = static_cast<std::size_t>(seat);
    if (seat != 1)
        state.VideoFrame[s] = frame;
    // A peer below PeerUsable, or a seat the user closed, gets nothing drawn.
    if (m_parts.component.PeerState(slot) < PeerUsable || state.VideoClosed[s])
        return;
    // Seat 1 keeps only the frames it may draw.
    state.VideoFrame[s] = frame;
    m_parts.zoom.MirrorFrame(seat, frame);
    // A frame for a hidden panel not yet marked shown opens the panel instead of being drawn.
    if (m_parts.panels.vshow[s]->isHidden() && !state.VideoShown[s])
        m_displays.OpenPanel(seat);
    else
        m_displays.Draw(seat, frame);
}

void VideoLink::LoginState(int16_t)
{
    // Nothing depends on the login's state.
}
