#pragma once

#include "protocol/frame.h"

#include <array>
#include <cstdint>

class BoardSeats;
class PictureLoader;
class StartOfHandAnimations;
struct PictureIdTables;
struct SeatPanels;
struct TableState;

// A spectator's table from the four player frames: the watched player at the
// bottom, the others around by seat bit, the dealer, the wall's ends, and
// each seat's portrait, name, coins and level.
class SpectatorSeating {
public:
    using PlayerFrames = std::array<Frame, 4>;

    SpectatorSeating(TableState& state, SeatPanels& seats, PictureLoader& pictures, const PictureIdTables& pictureIds,
                     StartOfHandAnimations& animations, BoardSeats& boards);

    // Frames whose seat bit is not one seat are left out; without a frame of
    // the watched user id no seat changes.
    void SeatPlayers(const PlayerFrames& frames, uint8_t dealerSeat, const std::array<int16_t, 2>& dice);

private:
    void ShowSeatLabels();

    TableState& m_state;
    SeatPanels& m_seats;
    PictureLoader& m_pictures;
    const PictureIdTables& m_pictureIds;
    StartOfHandAnimations& m_animations;
    BoardSeats& m_boards;
};
