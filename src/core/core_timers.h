#pragma once

#include "platform/timer.h"

// The timer controls of the main window: the 50 ms heartbeat and the 5 s
// keep-alive. Units that switch them are given them; their handlers are set
// by the units they belong to.
struct CoreTimers {
    static constexpr int TickIntervalMs = 50;
    static constexpr int KeepAliveIntervalMs = 5000;

    explicit CoreTimers(Clock& clock)
        : TimerBong(clock, TickIntervalMs)
        , TimerKeepAlive(clock, KeepAliveIntervalMs)
    {
    }

    Timer TimerBong;
    Timer TimerKeepAlive;
};
