/*
 * Sends deals and draws to DealAndDraw and discards to DiscardDisplay, both built on the same
 * tile-flow parts.
 */
#include "table/table_tile_flow.h"

TableTileFlow::TableTileFlow(TileFlowParts parts)
    : m_dealAndDraw(parts)
    , m_discards(parts)
{
}

void TableTileFlow::GiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles)
{
    m_dealAndDraw.GiveTiles(seatBit, count, tiles);
}

void TableTileFlow::ShowDiscard(uint8_t seatBit, int16_t tile)
{
    m_discards.ShowDiscard(seatBit, tile);
}
