#pragma once

#include <cstdint>

// The hand's win counters as the win display reads and writes them; the
// per-hand reset clears them.
class HandWins {
public:
    virtual ~HandWins() = default;

    // Win messages of this hand, counted before anything is shown.
    virtual int16_t WinsThisHand() const = 0;
    // How many seats win on the current discard; 0 for a single winner.
    virtual int16_t ExpectedWinners() const = 0;
    virtual void SetExpectedWinners(int16_t count) = 0;
    // The relative seat of the hand's first winner, -1 while there is none.
    virtual int16_t WinnerSeat() const = 0;
    virtual void SetWinnerSeat(int16_t seat) = 0;
};
