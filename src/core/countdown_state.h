#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>

// The turn, ready and "跑" countdowns of the main tick. The dispatcher starts
// them; the countdowns themselves stamp their clocks.
struct CountdownState {
    // Seconds left of the turn or ready countdown, as Number shows them.
    int16_t Countdown = 8;
    // When the turn and ready countdowns last counted a second, in the
    // clock's milliseconds; empty until they first count.
    std::optional<qint64> TurnClock;
    std::optional<qint64> ReadyClock;
    // The running turn countdown is the own seat's: its expiry moves for the player.
    bool AutoOnTimeout = false;

    bool PaoCountdownOn = false;
    int16_t PaoCountdown = 0;      // ticks of 50 ms left to answer the "跑" prompt
};
