/*
 * Keeps one window per seat 0 to 3, built on the first ToggleZoom and given callbacks that send
 * its resizes to RedrawSoon and its close button to Destroy. Destroy hides a window and moves it
 * into m_retired, and the next ToggleZoom frees it, so a window that asked for its own closing is
 * still alive until its click returns. A single timer of ZoomRedrawMs milliseconds redraws the
 * last requested seat's stored frame from VideoState once, then turns itself off.
 */
#include "video/zoom_video_windows.h"

#include "platform/clock.h"
#include "platform/video_frame_view.h"
#include "video/video_state.h"

namespace {

constexpr int ZoomRedrawMs = 100;

bool IsSeat(int seat)
{
    return seat >= 0 && seat < 4;
}

} // namespace

ZoomVideoWindows::ZoomVideoWindows(Parts parts)
    : m_parts(parts)
    , m_timerZoom(parts.clock, ZoomRedrawMs, [this] { Timer_Zoom_Timer(); })
{
}

ZoomVideoWindows::~ZoomVideoWindows() = default;

void ZoomVideoWindows::ToggleZoom(int seat)
{
    if (!IsSeat(seat))
        return;
    // Retired windows are freed first, at a time when no click of theirs can still be running.
    m_retired.clear();
    if (IsShown(seat)) {
        Destroy(seat);
        return;
    }
    std::unique_ptr<ZoomVideoWindow>& window = m_windows[static_cast<std::size_t>(seat)];
    if (!window) {
        // When Parts gave no guard, the clock's handler guard runs the window's clicks.
        window = std::make_unique<ZoomVideoWindow>(ZoomVideoWindow::Parts{
            .seat = seat,
            .scale = m_parts.scale,
            .pictures = m_parts.pictures,
            .pictureIds = m_parts.pictureIds,
            .table = m_parts.table,
            .resized = [this](int resizedSeat) { RedrawSoon(resizedSeat); },
            .closeAsked = [this](int closedSeat) { Destroy(closedSeat); },
            .guard = m_parts.guard != nullptr ? m_parts.guard : m_parts.clock.handlerGuard(),
        });
    }
    window->PlaceForOpening();
    window->show();
    window->raise();
    // The seat's last stored frame is drawn about 100 ms after showing, even if no new frame
    // arrives.
    RedrawSoon(seat);
}

bool ZoomVideoWindows::IsShown(int seat) const
{
    const ZoomVideoWindow* window = Window(seat);
    return window != nullptr && window->isVisible();
}

void ZoomVideoWindows::Hide(int seat)
{
    if (ZoomVideoWindow* window = Window(seat))
        window->hide();
}

void ZoomVideoWindows::Destroy(int seat)
{
    if (!IsSeat(seat))
        return;
    std::unique_ptr<ZoomVideoWindow>& window = m_windows[static_cast<std::size_t>(seat)];
    if (!window)
        return;
    // The window's own close button may be what asks: it is deleted once
    // that click is over, at the next opening or with the rest.
    window->hide();
    m_retired.push_back(std::move(window));
}

void ZoomVideoWindows::DestroyAll()
{
    for (int seat = 0; seat < 4; ++seat)
        Destroy(seat);
}

void ZoomVideoWindows::MirrorFrame(int seat, const QByteArray& frame)
{
    if (!IsShown(seat))
        return;
    VideoFrameView& view = Window(seat)->vshow();
    view.ShowFrame(frame);
    view.show();
    view.raise();
}

ZoomVideoWindow* ZoomVideoWindows::Window(int seat) const
{
    return IsSeat(seat) ? m_windows[static_cast<std::size_t>(seat)].get() : nullptr;
}

void ZoomVideoWindows::RedrawSoon(int seat)
{
    // Only one seat is remembered: if seat 1 opens and seat 2 resizes within 100 ms, only seat 2
    // is redrawn.
    m_zoomSeat = static_cast<int16_t>(seat);
    m_timerZoom.setEnabled(true);
}

void ZoomVideoWindows::Timer_Zoom_Timer()
{
    // Turned off before drawing, so each RedrawSoon gives at most one redraw.
    m_timerZoom.setEnabled(false);
    ZoomVideoWindow* window = Window(m_zoomSeat);
    // The window may have been destroyed since the request; its slot is then null.
    if (window == nullptr)
        return;
    window->vshow().ShowFrame(m_parts.state.VideoFrame[static_cast<std::size_t>(m_zoomSeat)]);
}
