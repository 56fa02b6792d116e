#pragma once

#include "table/tile_flow_parts.h"

#include <QSize>

#include <cstdint>

struct TableState;

// The size of a seat's pool tiles at a scale (relative seat 0..3).
QSize PoolTileSize(int seat, float scaleX, float scaleY);

// The four discard pools: the discard lying in the table's centre is filed
// into its discarder's pool when the next tiles are given, eight to a row
// (or a column for the side seats).
class DiscardPool {
public:
    explicit DiscardPool(TileFlowParts parts);

    // Files the pending discard unless a kong claimed it or it lies in its
    // pool already (a rebuild laid it there), and clears both marks. A single draw waits 0.4 s first, blocking. The own seat's
    // discard waits until the seat to its right receives tiles.
    void FilePendingDiscard(uint8_t seatBit, uint8_t count);

    // Lays a tile control at the seat's next pool place with the pool's size
    // and stacking, and moves the place on (to the next line after eight).
    // The right seat's pool list gets the control.
    void LayInPool(int seat, int16_t image);

    // Every view's tile size becomes its pool size.
    void SetPoolSizes();

private:
    void FileInto(int seat);
    void AppendRightDiscard(int16_t image);
    void RestackRightPool();

    TileFlowParts m_parts;
};

// A claim of a discard that already lies in its pool (a rebuild laid it
// there) takes it back out: its place is the seat's next again, and the
// right seat's list lets the next discard take its entry.
void TakeFiledDiscardBack(TableState& table);
