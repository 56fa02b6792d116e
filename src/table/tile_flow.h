#pragma once

#include <array>
#include <cstdint>

// The player-mode displays of a hand's tiles, as the dispatcher calls them.
class TileFlow {
public:
    virtual ~TileFlow() = default;
    // Files the pending centre discard into its discarder's pool unless it
    // was claimed, then moves count wall images into the seat's hand (faces
    // for the own seat, backs for the others), from the wall's head, or after
    // a kong from its tail. tiles are the frame's four value words: a deal
    // portion's tiles in order, a single draw's tile in the last.
    virtual void GiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) = 0;
    // Another seat's discard turns its last hand image into the tile shown in
    // the table's centre, with the discarder's voice.
    virtual void ShowDiscard(uint8_t seatBit, int16_t tile) = 0;
};
