#pragma once

#include "platform/timer.h"
#include "video/zoom_video_window.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Clock;
class HandlerGuard;
struct VideoState;

// The four zoom windows, built when first opened, and the one pending redraw
// of a seat's last frame after a window was opened or resized.
class ZoomVideoWindows {
public:
    struct Parts {
        VideoState& state;
        const ScreenScale& scale;
        PictureLoader& pictures;
        const PictureIdTables& pictureIds;
        const QWidget& table;
        Clock& clock;
        // Where the windows' clicks run; else the clock's.
        HandlerGuard* guard = nullptr;
    };
    explicit ZoomVideoWindows(Parts parts);
    ~ZoomVideoWindows();
    ZoomVideoWindows(const ZoomVideoWindows&) = delete;
    ZoomVideoWindows& operator=(const ZoomVideoWindows&) = delete;

    // The seat's zoom button: closes a shown window, else opens it in its place.
    void ToggleZoom(int seat);
    bool IsShown(int seat) const;
    // Hiding keeps the window and its size; destroying forgets both.
    void Hide(int seat);
    void Destroy(int seat);
    void DestroyAll();
    // A new frame of the seat, drawn when its window is shown.
    void MirrorFrame(int seat, const QByteArray& frame);
    // Null while the seat's window is not built.
    ZoomVideoWindow* Window(int seat) const;

    int16_t ZoomSeat() const { return m_zoomSeat; }
    const Timer& Timer_Zoom() const { return m_timerZoom; }

private:
    void RedrawSoon(int seat);
    void Timer_Zoom_Timer();

    Parts m_parts;
    std::array<std::unique_ptr<ZoomVideoWindow>, 4> m_windows;
    std::vector<std::unique_ptr<ZoomVideoWindow>> m_retired;
    // The seat written last: one redraw is pending at a time.
    int16_t m_zoomSeat = 0;
    Timer m_timerZoom;
};
