#pragma once

#include <cstdint>

// Gates and pacing counters of the main tick's jobs. A flag raised elsewhere
// starts a job; the job clears it.
struct TickState {
    // Login job: every 4th tick while a connection is pending.
    bool ConnectPending = false;
    int LoginTicks = 0;
    bool LoginPending = false;  // the login frame went out and no reply came yet

    // Blink job: every 8th tick from the first hand start on.
    bool BlinkOn = false;
    int BlinkTicks = 0;
    int BlinkCount = 0;          // remaining blinks of the last discard
    int LastDiscardImage = -1;   // tile control of the last discard, -1 none
    int BlinkImage = -1;         // the control the blink job last handled, -1 none
    int ChatBlink = 0;           // remaining blinks of the chat button

    // Idle probe: off once the table is being seated.
    bool IdleProbeOn = false;

    // Connection watch: every 40th tick (2 s) after the login frame went out.
    bool ConnectionWatch = false;
    int WatchTicks = 0;

    // Speech bubble of an operation: hidden 2 s after it was shown.
    bool BubbleShown = false;
    int BubbleSeat = 0;          // index of the bubble image: relative seat - 1
    int BubbleTicks = 0;

    // The own video shows a few ticks after it was asked for.
    bool ShowVideoPending = false;
    int16_t ShowVideoTicks = 0;
};
