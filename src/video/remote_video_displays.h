#pragma once

#include "platform/timer.h"

#include <QByteArray>

#include <array>
#include <memory>

struct SeatVideoParts;

// The video panels of seats 1..3: opening one, drawing a frame in it, and
// the one-shot redraw of the seat's stored frame that follows an opening.
class RemoteVideoDisplays {
public:
    static constexpr int RedrawDelayMs = 30;

    explicit RemoteVideoDisplays(SeatVideoParts& parts);

    // The seat's first frame: its frame, name bar and picture are shown; the
    // picture is drawn by the redraw.
    void OpenPanel(int seat);
    // The player asks for the seat's video again.
    void ReopenPanel(int seat);
    void Draw(int seat, const QByteArray& frame);
    void ScheduleRedraw(int seat);

    Timer& Timer_Vshow(int seat) { return *m_redraw[static_cast<std::size_t>(seat)]; }

private:
    void Redraw(int seat);
    void TellPlugInShown(int seat);

    SeatVideoParts& m_parts;
    // By seat 1..3 (0 unused).
    std::array<std::unique_ptr<Timer>, 4> m_redraw;
};
