/*
 * Serves the meld layouts' MeldTiles interface from TableState, TickState and TileImages. Seat
 * lookups go through CheckedSeat and slot lookups through a HandSlotCount bound that throws
 * RunTimeError, design tile sizes are scaled before they are stored, and tile pictures are passed
 * on to TileImages.
 */
#include "table/table_meld_tiles.h"

#include "core/tick_state.h"
#include "protocol/run_time_error.h"
#include "table/checked_index.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/screen_scale.h"

TableMeldTiles::TableMeldTiles(TableState& table, TickState& tick, TileImages& tiles, const ScreenScale& scale)
    : m_table(table)
    , m_tick(tick)
    , m_tiles(tiles)
    , m_scale(scale)
{
}

SeatRecord& TableMeldTiles::Seat(int seat)
{
    return m_table.custom[CheckedSeat(seat)];
}

HandSlot& TableMeldTiles::Slot(int seat, int slot)
{
    // Valid slots are 0 to HandSlotCount - 1; anything else throws before the seat is looked up.
    if (slot < 0 || slot >= HandSlotCount)
        throw RunTimeError("hand slot out of range");
    return Seat(seat).Hand[slot];
}

int16_t TableMeldTiles::TileWidth(int seat) const
{
    return m_table.TileWidth[CheckedSeat(seat)];
}

int16_t TableMeldTiles::TileHeight(int seat) const
{
    return m_table.TileHeight[CheckedSeat(seat)];
}

// Design sizes are scaled and rounded half to even: width 40 at ScaleX 1.25 gives 50, and width 30
// at 0.75 gives 22.5, stored as 22.
void TableMeldTiles::SetDesignTileSize(int seat, int width, int height)
{
    m_table.TileWidth[CheckedSeat(seat)] = RoundHalfEven(width * m_scale.ScaleX);
    m_table.TileHeight[seat] = RoundHalfEven(height * m_scale.ScaleY);
}

// Returned by value, so later changes to the state don't reach a caller's copy.
SpecialKongTiles TableMeldTiles::SpecialKongs() const
{
    return SpecialKongTiles{.SpecialKongMode = m_table.SpecialKongMode,
                            .IndicatorTile = m_table.IndicatorTile,
                            .SecondPiziTile = m_table.SecondPiziTile,
                            .WildTile = m_table.WildTile};
}

int16_t TableMeldTiles::SpecialKongImage(int seat, int place) const
{
    return m_table.SpecialKongImage[CheckedSeat(seat)][CheckedSpecialKongPlace(place)];
}

void TableMeldTiles::SetSpecialKongImage(int seat, int place, int16_t imageIndex)
{
    m_table.SpecialKongImage[CheckedSeat(seat)][CheckedSpecialKongPlace(place)] = imageIndex;
}

int TableMeldTiles::LastDiscardImage() const
{
    // The same field ClearHandDisplay sets to -1 for no tile.
    return m_tick.LastDiscardImage;
}

void TableMeldTiles::SetLastDiscardImage(int imageIndex)
{
    m_tick.LastDiscardImage = imageIndex;
}

TileCode TableMeldTiles::LastDiscardTile() const
{
    return m_table.LastDiscardTile;
}

void TableMeldTiles::SetLastDiscardTile(TileCode tile)
{
    m_table.LastDiscardTile = tile;
}

// Clears DrawFromHead and sets DiscardTaken, the same two writes as
// TableSeatMelds::TakeKongReplacementFromTail.
void TableMeldTiles::TakeReplacementFromBack()
{
    m_table.DrawFromHead = 0;
    m_table.DiscardTaken = true;
}

PictureControl& TableMeldTiles::Tile(int imageIndex)
{
    return m_tiles.Tile(imageIndex);
}

void TableMeldTiles::SetTileImage(int imageIndex, int picture)
{
    m_tiles.SetTileImage(imageIndex, picture);
}
