#pragma once

#include "table/discard_pool.h"
#include "table/tile_flow_parts.h"

#include <QPointF>

#include <array>
#include <cstdint>

struct SeatRecord;

// The deal and the draws of the player's view: wall images move into the
// receiving seat's row, faces for the own seat and backs for the others.
class DealAndDraw {
public:
    explicit DealAndDraw(TileFlowParts parts);

    // Files the pending discard first, then takes count images from the
    // wall's head (or one from its tail after a kong). An own hand completed
    // by the deal lies face down for a second, blocking, and is then sorted.
    void GiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles);

private:
    void GiveOwn(int slot, uint8_t count, const std::array<int16_t, 4>& tiles);
    void CloseOwnRow();
    void CompleteOwnDeal();
    void GiveOther(int seat, int slot, uint8_t count);
    QPointF OtherSlotPlace(int seat, int slot, bool apart) const;
    void StackOther(int seat, int imageIndex);
    void TakeFromTail();
    void TakeFromHead();

    TileFlowParts m_parts;
    DiscardPool m_pool;
};
