#pragma once

#include "spectator/spectator_displays.h"

#include <array>
#include <cstdint>

class SpectatorTileDisplays;

// The spectator's display of a seat's claim, kong or win.
class SpectatorOperations {
public:
    virtual ~SpectatorOperations() = default;
    virtual void SpectatorShowOperation(int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles) = 0;
};

// The displays the dispatcher calls while the client watches a table: the
// deal, draws and discards, and the operations.
class SpectatorView : public SpectatorDisplays {
public:
    SpectatorView(SpectatorTileDisplays& tiles, SpectatorOperations& operations);

    void SpectatorGiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) override;
    void SpectatorShowDiscard(uint8_t seatBit, int16_t tile) override;
    void SpectatorShowOperation(int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles) override;

private:
    SpectatorTileDisplays& m_tiles;
    SpectatorOperations& m_operations;
};
