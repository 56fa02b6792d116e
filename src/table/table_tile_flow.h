#pragma once

#include "table/deal_and_draw.h"
#include "table/discard_display.h"
#include "table/tile_flow.h"
#include "table/tile_flow_parts.h"

// The player-mode tile displays, as the dispatcher is given them.
class TableTileFlow : public TileFlow {
public:
    explicit TableTileFlow(TileFlowParts parts);

    void GiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) override;
    void ShowDiscard(uint8_t seatBit, int16_t tile) override;

private:
    DealAndDraw m_dealAndDraw;
    DiscardDisplay m_discards;
};
