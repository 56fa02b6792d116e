#pragma once

#include <array>
#include <cstdint>

// The player-mode displays of what a seat did with its tiles, as the
// dispatcher calls them.
class OperationDisplay {
public:
    virtual ~OperationDisplay() = default;
    // Operation 4 chow, 8 pung, 16 exposed kong, 32 concealed kong, 64
    // one-tile kong, 128 win; tiles are the frame's value(1..3), the last one
    // 6, 7 or 8 for two winners, three winners or a robbed kong.
    virtual void ShowSeatOperation(int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles) = 0;
    // Another seat's concealed tiles at the showdown, up to four; nothing for
    // the own seat.
    virtual void RevealSeatTiles(uint8_t seatBit, const std::array<int16_t, 4>& tiles) = 0;
};
