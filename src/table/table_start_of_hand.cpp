/*
 * Bundles the start-of-hand animations and the spectator seating behind the StartOfHand interface,
 * passing each call on unchanged.
 */
#include "table/table_start_of_hand.h"

// m_seating is given m_animations, which declaration order constructs first, along with the parts'
// state, pictures and picture ids.
TableStartOfHand::TableStartOfHand(StartOfHandAnimationParts parts, SeatPanels& seats, BoardSeats& boards)
    : m_animations(parts)
    , m_seating(parts.state, seats, parts.pictures, parts.pictureIds, m_animations, boards)
{
}

void TableStartOfHand::AnimateSeatWindDraw(int16_t wind)
{
    m_animations.AnimateSeatWindDraw(wind);
}

void TableStartOfHand::ShowSeatCompass()
{
    m_animations.ShowSeatCompass();
}

void TableStartOfHand::AnimateWallBuild()
{
    m_animations.AnimateWallBuild();
}

void TableStartOfHand::AnimateDiceRoll(int16_t who, std::array<int16_t, 4>& dice)
{
    m_animations.AnimateDiceRoll(who, dice);
}

void TableStartOfHand::SeatPlayers(const PlayerFrames& frames, uint8_t dealerSeat,
                                   const std::array<int16_t, 2>& dice)
{
    m_seating.SeatPlayers(frames, dealerSeat, dice);
}
