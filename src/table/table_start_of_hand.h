/*
 * Declares the StartOfHand implementation that owns the animations object and the seating object
 * the dispatcher reaches through it.
 */
#pragma once

#include "table/spectator_seating.h"
#include "table/start_of_hand.h"
#include "table/start_of_hand_animations.h"

class BoardSeats;

// The table's start-of-hand presentations and spectator seating, as the
// dispatcher is given them.
class TableStartOfHand : public StartOfHand {
public:
    TableStartOfHand(StartOfHandAnimationParts parts, SeatPanels& seats, BoardSeats& boards);

    void AnimateSeatWindDraw(int16_t wind) override;
    void ShowSeatCompass() override;
    void AnimateWallBuild() override;
    void AnimateDiceRoll(int16_t who, std::array<int16_t, 4>& dice) override;
    void SeatPlayers(const PlayerFrames& frames, uint8_t dealerSeat, const std::array<int16_t, 2>& dice) override;

private:
    // Must stay declared before m_seating, which is constructed holding a reference to it.
    StartOfHandAnimations m_animations;
    SpectatorSeating m_seating;
};
