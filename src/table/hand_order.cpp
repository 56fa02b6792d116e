/*
 * Sorts a seat's concealed tile codes, redraws their controls and finds which own hand slot shows
 * a given control. Both sorts use one exchange sort driven by ComesAfter, which puts higher suit
 * bits first and, within a suit, lower ranks first; the hand sort then moves the wild tiles to the
 * front.
 */
#include "table/hand_order.h"

#include "protocol/run_time_error.h"
#include "table/seat_record.h"
#include "table/tile_images.h"

#include <array>
#include <utility>

namespace {

// True when a, standing before b, has to change places with it.
bool ComesAfter(TileCode a, TileCode b)
{
    return SuitBit(a) < SuitBit(b) || (SuitBit(a) == SuitBit(b) && Rank(a) > Rank(b));
}

bool IsWild(TileCode code, TileCode wildTile)
{
    // Only the low byte of the code is compared, so the wild count ignores any higher bits of a
    // slot's code.
    return (code & 0xFF) == wildTile;
}

} // namespace

void SortAndDrawHand(TableState& table, TileImages& tiles, int seat, int count)
{
    if (seat < 0 || seat > 3)
        throw RunTimeError("seat out of range");
    SeatRecord& record = table.custom[seat];
    const int first = record.FirstConcealed;
    const int last = first + count - 1;
    record.WildCount = 0;
    if (count <= 0)
        return;
    if (first < 0 || last >= HandSlotCount)
        throw RunTimeError("hand slot out of range");

    // The codes as they were before sorting, kept so the own-seat redraw can skip slots whose code
    // did not change.
    std::array<TileCode, HandSlotCount> before{};
    for (int k = first; k <= last; ++k)
        before[k] = record.Hand[k].Tile;

    for (int k = first; k <= last; ++k) {
        if (IsWild(record.Hand[k].Tile, table.WildTile))
            ++record.WildCount;
    }

    // Only the Tile fields swap, so every slot keeps its ImageIndex control and the redraw below
    // repaints that control with its new code.
    for (int i = first; i < last; ++i) {
        for (int j = i + 1; j <= last; ++j) {
            if (ComesAfter(record.Hand[i].Tile, record.Hand[j].Tile))
                std::swap(record.Hand[i].Tile, record.Hand[j].Tile);
        }
    }

    // Moves the wild run found at w to the front. For example, codes a, b, W, c with one wild and
    // w at the third slot become W, a, b, c. The copy runs from high slots to low so that no code
    // is overwritten before it is read.
    for (int w = first; w <= last; ++w) {
        if (record.Hand[w].Tile != table.WildTile)
            continue;
        if (w + record.WildCount - 1 > last)
            throw RunTimeError("wild tiles do not fit the hand");
        for (int k = w - 1; k >= first; --k)
            record.Hand[k + record.WildCount].Tile = record.Hand[k].Tile;
        for (int k = first; k < first + record.WildCount; ++k)
            record.Hand[k].Tile = table.WildTile;
        break;
    }

    for (int k = first; k <= last; ++k) {
        const HandSlot& slot = record.Hand[k];
        // Once the wild tile is known, an own slot with an unchanged code keeps its picture. The
        // own seat gets the large faces and the other seats their own view.
        if (seat == 0 && table.WildTile > 0 && slot.Tile == before[k])
            continue;
        const int picture = seat == 0 ? LargeFacePictureIndex(slot.Tile) : TilePictureIndex(seat, slot.Tile);
        tiles.SetTileImage(slot.ImageIndex, picture);
    }
}

void SortTiles(std::span<TileCode> tiles)
{
    for (size_t i = 0; i + 1 < tiles.size(); ++i) {
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            if (ComesAfter(tiles[i], tiles[j]))
                std::swap(tiles[i], tiles[j]);
        }
    }
}

int HandSlotOfImage(const TableState& table, int imageIndex)
{
    const SeatRecord& own = table.custom[0];
    for (int k = own.FirstConcealed; k < own.FirstConcealed + own.ConcealedCount; ++k) {
        if (k < 0 || k >= HandSlotCount)
            throw RunTimeError("hand slot out of range");
        if (own.Hand[k].ImageIndex == imageIndex)
            return k;
    }
    return -1;
}

bool IsHandTileImage(const TableState& table, int imageIndex)
{
    return HandSlotOfImage(table, imageIndex) >= 0;
}
