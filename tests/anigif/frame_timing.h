#pragma once

#include "anigif/uc_ani_gif.h"
#include "doubles/virtual_clock.h"

// Milliseconds of virtual time until the control shows another frame; -1
// when nothing changes within the limit.
inline qint64 TimeToNextFrame(VirtualClock& clock, const ucAniGIF& control, qint64 limit)
{
    const int frame = control.CurrentFrame();
    for (qint64 elapsed = 1; elapsed <= limit; ++elapsed) {
        clock.advanceBy(1);
        if (control.CurrentFrame() != frame)
            return elapsed;
    }
    return -1;
}
