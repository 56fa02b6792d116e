/*
 * Adapts the table's shared state to the ShowdownTiles interface that the showdown and the reveal
 * after a win use. Each accessor reads or writes one field of TableState, TickState or TileImages
 * directly. Any seat, slot or entry index is checked against its array's bounds first, so a bad
 * index fails at the check rather than reaching the array. Scaling design sizes to screen pixels
 * is the one computation done here.
 */
#include "table/table_showdown_tiles.h"

#include "core/tick_state.h"
#include "protocol/run_time_error.h"
#include "table/checked_index.h"
#include "table/hand_order.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/screen_scale.h"

namespace {

// RevealedTile(1 To 3, 0 To 17) is kept row by row, the other seats across.
std::size_t RevealedColumn(int seat)
{
    // Seats 1..3 map to columns 0..2, so seat 2 reads column 1; seat 0 is outside the accepted
    // range.
    return static_cast<std::size_t>(CheckedIndex(seat, 1, 3, "revealed seat out of range") - 1);
}

// Rows run 0..RevealedRows-1 with no offset, unlike the seat column.
std::size_t RevealedRow(int row)
{
    return static_cast<std::size_t>(CheckedIndex(row, 0, RevealedRows - 1, "revealed row out of range"));
}

int CheckedPick(int entry)
{
    return CheckedIndex(entry, 0, HandPickSlots - 1, "kong tile entry out of range");
}

int CheckedShowdown(int entry)
{
    return CheckedIndex(entry, 0, ShowdownSlots - 1, "wall tile entry out of range");
}

} // namespace

TableShowdownTiles::TableShowdownTiles(TableState& table, const TickState& tick, TileImages& tiles,
                                       const ScreenScale& scale)
    : m_table(table)
    , m_tick(tick)
    , m_tiles(tiles)
    , m_scale(scale)
{
}

SeatRecord& TableShowdownTiles::Seat(int seat)
{
    return m_table.custom[CheckedSeat(seat)];
}

HandSlot& TableShowdownTiles::Slot(int seat, int slot)
{
    return Seat(seat).Hand[CheckedIndex(slot, 0, HandSlotCount - 1, "hand slot out of range")];
}

int16_t TableShowdownTiles::TileWidth(int seat) const
{
    return m_table.TileWidth[CheckedSeat(seat)];
}

int16_t TableShowdownTiles::TileHeight(int seat) const
{
    return m_table.TileHeight[CheckedSeat(seat)];
}

// Design pixels become screen pixels, rounded half to even: width 36 at ScaleX 1.25 stores 45. The
// seat is checked on the width line, which runs before the height store indexes with it.
void TableShowdownTiles::SetDesignTileSize(int seat, int width, int height)
{
    m_table.TileWidth[CheckedSeat(seat)] = RoundHalfEven(width * m_scale.ScaleX);
    m_table.TileHeight[seat] = RoundHalfEven(height * m_scale.ScaleY);
}

TileCode TableShowdownTiles::RevealedTile(int seat, int row) const
{
    // The row comes first in storage, so seat 2, row 5 is RevealedTile[5][1].
    return m_table.RevealedTile[RevealedRow(row)][RevealedColumn(seat)];
}

void TableShowdownTiles::SetRevealedTile(int seat, int row, TileCode tile)
{
    m_table.RevealedTile[RevealedRow(row)][RevealedColumn(seat)] = tile;
}

// The leading :: calls the free SortAndDrawHand on the whole table state, not this member, which
// would call itself.
void TableShowdownTiles::SortAndDrawHand(int seat, int count)
{
    ::SortAndDrawHand(m_table, m_tiles, seat, count);
}

int16_t TableShowdownTiles::WinnerSeat() const
{
    return m_table.WinnerSeat;
}

TileCode TableShowdownTiles::LastDiscardTile() const
{
    return m_table.LastDiscardTile;
}

// Unlike the other fields, this one lives in the tick state, which this class only reads.
int TableShowdownTiles::LastDiscardImage() const
{
    return m_tick.LastDiscardImage;
}

int TableShowdownTiles::HandPickCount() const
{
    return m_table.HandPickCount;
}

int16_t TableShowdownTiles::HandPickA(int entry) const
{
    return m_table.HandPickA[CheckedPick(entry)];
}

TileCode TableShowdownTiles::HandPickB(int entry) const
{
    return m_table.HandPickB[CheckedPick(entry)];
}

int16_t TableShowdownTiles::HandPickFlag(int entry) const
{
    return m_table.HandPickFlag[CheckedPick(entry)];
}

// Only a pick entry's image index can be written here; its tile and flag are read-only through
// this interface.
void TableShowdownTiles::SetHandPickA(int entry, int16_t imageIndex)
{
    m_table.HandPickA[CheckedPick(entry)] = imageIndex;
}

int TableShowdownTiles::ShowdownCount() const
{
    return m_table.ShowdownCount;
}

TileCode TableShowdownTiles::ShowdownTile(int entry) const
{
    return m_table.ShowdownTile[CheckedShowdown(entry)];
}

int16_t TableShowdownTiles::ShowdownImage(int entry) const
{
    return m_table.ShowdownImage[CheckedShowdown(entry)];
}

void TableShowdownTiles::SetShowdownImage(int entry, int16_t imageIndex)
{
    m_table.ShowdownImage[CheckedShowdown(entry)] = imageIndex;
}

int16_t TableShowdownTiles::WallHead() const
{
    return m_table.WallHead;
}

int16_t TableShowdownTiles::WallTail() const
{
    return m_table.WallTail;
}

int16_t TableShowdownTiles::IndicatorImage() const
{
    return m_table.IndicatorImage;
}

PictureControl& TableShowdownTiles::Tile(int imageIndex)
{
    return m_tiles.Tile(imageIndex);
}

void TableShowdownTiles::SetTileImage(int imageIndex, int picture)
{
    m_tiles.SetTileImage(imageIndex, picture);
}
