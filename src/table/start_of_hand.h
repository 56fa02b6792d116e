#pragma once

#include "protocol/frame.h"

#include <array>
#include <cstdint>

// The presentations that open a table and each hand, and a spectator's
// seating, as the dispatcher calls them. Each runs to its end before it
// returns, waiting through the clock.
class StartOfHand {
public:
    using PlayerFrames = std::array<Frame, 4>;

    virtual ~StartOfHand() = default;

    // Four face-down tiles in the centre, one turned into the own wind (the
    // wind index of the own seat bit), then gone.
    virtual void AnimateSeatWindDraw(int16_t wind) = 0;
    // The compass for the own wind.
    virtual void ShowSeatCompass() = 0;
    // Tells the lobby a hand begins, then raises the wall stack by stack.
    virtual void AnimateWallBuild() = 0;
    // Rolls two dice for the dealer at relative seat who, then two more;
    // values of 0 in dice are made 1 in place.
    virtual void AnimateDiceRoll(int16_t who, std::array<int16_t, 4>& dice) = 0;
    // A spectator's table from the four player frames in arrival order:
    // the watched player's seat, the others around it, the dealer and the
    // wall's ends from the dealer's seat bit and the first two dice.
    virtual void SeatPlayers(const PlayerFrames& frames, uint8_t dealerSeat, const std::array<int16_t, 2>& dice) = 0;
};
