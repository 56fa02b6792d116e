/*
 * Forwards each spectator display call unchanged: deals, draws and discards go to the tile
 * displays, and operations go to the operations interface. The view holds only references, so both
 * targets must outlive it.
 */
#include "spectator/spectator_view.h"

#include "spectator/spectator_tile_displays.h"

SpectatorView::SpectatorView(SpectatorTileDisplays& tiles, SpectatorOperations& operations)
    : m_tiles(tiles)
    , m_operations(operations)
{
}

void SpectatorView::SpectatorGiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles)
{
    m_tiles.SpectatorGiveTiles(seatBit, count, tiles);
}

void SpectatorView::SpectatorShowDiscard(uint8_t seatBit, int16_t tile)
{
    m_tiles.SpectatorShowDiscard(seatBit, tile);
}

void SpectatorView::SpectatorShowOperation(int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles)
{
    m_operations.SpectatorShowOperation(op, seatBit, tiles);
}
