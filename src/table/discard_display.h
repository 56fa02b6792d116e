#pragma once

#include "table/tile_flow_parts.h"

#include <cstdint>

// A discard as the player sees it: named in the discarder's voice and, for
// another seat, that seat's last hand tile turned face up in the table's
// centre. The own discard was put there by the click.
class DiscardDisplay {
public:
    explicit DiscardDisplay(TileFlowParts parts);

    // Waits 50 ms first, blocking.
    void ShowDiscard(uint8_t seatBit, int16_t tile);

private:
    void SayTile(int seat, int16_t tile);
    void TurnIntoCentre(int seat, int16_t tile);

    TileFlowParts m_parts;
};
