#pragma once

#include <array>
#include <cstdint>

// A spectator's twins of the tile displays: the same arguments as the
// player's, animated only once the watched table is live.
class SpectatorDisplays {
public:
    virtual ~SpectatorDisplays() = default;
    virtual void SpectatorGiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) = 0;
    // The tile enlarged in the table's centre, then laid into the pool.
    virtual void SpectatorShowDiscard(uint8_t seatBit, int16_t tile) = 0;
    virtual void SpectatorShowOperation(int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles) = 0;
};
