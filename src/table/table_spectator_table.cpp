/*
 * Adapts the shared tile-flow parts to the SpectatorTable interface that the spectator's displays
 * use. Most methods read or set one TableState field after checking any seat, slot or kong-place
 * index. The wall ends advance by the wall-geometry rules, pool placement goes to a DiscardPool
 * built on the same parts, and tile pictures go through TileImages. TileFlowParts holds
 * references, so both copies here work on the same objects.
 */
#include "table/table_spectator_table.h"

#include "core/tick_state.h"
#include "protocol/run_time_error.h"
#include "table/checked_index.h"
#include "table/indicator_tile.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/screen_scale.h"

TableSpectatorTable::TableSpectatorTable(TileFlowParts parts)
    : m_parts(parts)
    , m_pool(parts)
{
}

SeatRecord& TableSpectatorTable::Seat(int seat)
{
    return m_parts.state.custom[CheckedSeat(seat)];
}

// Checks the slot here; the seat is checked inside Seat.
HandSlot& TableSpectatorTable::Slot(int seat, int slot)
{
    if (slot < 0 || slot >= HandSlotCount)
        throw RunTimeError("hand slot out of range");
    return Seat(seat).Hand[slot];
}

VoiceFields TableSpectatorTable::SeatVoice(int seat) const
{
    const PlayerDetail& detail = m_parts.state.Detail[CheckedSeat(seat)];
    return VoiceFields{detail.Dialect, detail.VoiceCode, detail.Sex, detail.VoiceSet};
}

int16_t TableSpectatorTable::TileWidth(int view) const
{
    return m_parts.state.TileWidth[CheckedSeat(view)];
}

int16_t TableSpectatorTable::TileHeight(int view) const
{
    return m_parts.state.TileHeight[CheckedSeat(view)];
}

// The width line checks the view before the height line indexes with it.
void TableSpectatorTable::SetTileSize(int view, int16_t width, int16_t height)
{
    m_parts.state.TileWidth[CheckedSeat(view)] = width;
    m_parts.state.TileHeight[view] = height;
}

QSize TableSpectatorTable::PoolTileSize(int view) const
{
    return ::PoolTileSize(view, m_parts.scale.ScaleX, m_parts.scale.ScaleY);
}

int16_t TableSpectatorTable::WallHead() const
{
    return m_parts.state.WallHead;
}

// Wraps past the last wall image, so head 135 advances to 0.
void TableSpectatorTable::AdvanceWallHead()
{
    TableState& table = m_parts.state;
    table.WallHead = static_cast<int16_t>((table.WallHead + 1) % WallTiles);
}

int16_t TableSpectatorTable::WallTail() const
{
    return m_parts.state.WallTail;
}

// The tail follows the wall's tail rule rather than moving by one: 80 goes to 81, then 81 to 78.
void TableSpectatorTable::AdvanceWallTail()
{
    m_parts.state.WallTail = NextWallTail(m_parts.state.WallTail);
}

bool TableSpectatorTable::DrawFromHead() const
{
    return m_parts.state.DrawFromHead != 0;
}

// Stored as -1 for true and 0 for false; the getter treats any nonzero value as true.
void TableSpectatorTable::SetDrawFromHead(bool fromHead)
{
    m_parts.state.DrawFromHead = fromHead ? -1 : 0;
}

TileCode TableSpectatorTable::WildTile() const
{
    return m_parts.state.WildTile;
}

int16_t TableSpectatorTable::IndicatorImage() const
{
    return m_parts.state.IndicatorImage;
}

void TableSpectatorTable::ShowIndicatorTile()
{
    ::ShowIndicatorTile(m_parts.state, m_parts.tiles, m_parts.scale);
}

bool TableSpectatorTable::SpectatorLive() const
{
    return m_parts.state.SpectatorLive;
}

int16_t TableSpectatorTable::SpecialKongImage(int seat, int place) const
{
    return m_parts.state.SpecialKongImage[CheckedSeat(seat)][CheckedSpecialKongPlace(place)];
}

void TableSpectatorTable::SetSpecialKongImage(int seat, int place, int16_t imageIndex)
{
    m_parts.state.SpecialKongImage[CheckedSeat(seat)][CheckedSpecialKongPlace(place)] = imageIndex;
}

TileCode TableSpectatorTable::LastDiscardTile() const
{
    return m_parts.state.LastDiscardTile;
}

void TableSpectatorTable::SetLastDiscardTile(TileCode tile)
{
    m_parts.state.LastDiscardTile = tile;
}

int TableSpectatorTable::LastDiscardSeat() const
{
    return m_parts.state.LastDiscardSeat;
}

// The seat is checked before it is narrowed to the stored byte, so an out-of-range seat never
// wraps into a valid one.
void TableSpectatorTable::SetLastDiscardSeat(int seat)
{
    m_parts.state.LastDiscardSeat = static_cast<uint8_t>(CheckedSeat(seat));
}

// Kept in the tick state rather than the table state, though it belongs with the other
// last-discard fields.
int TableSpectatorTable::LastDiscardImage() const
{
    return m_parts.tick.LastDiscardImage;
}

void TableSpectatorTable::SetLastDiscardImage(int imageIndex)
{
    m_parts.tick.LastDiscardImage = imageIndex;
}

QPoint TableSpectatorTable::LastDiscardPlace() const
{
    return QPoint(m_parts.state.LastDiscardX, m_parts.state.LastDiscardY);
}

// Each coordinate is narrowed to 16 bits for storage.
void TableSpectatorTable::SetLastDiscardPlace(QPoint place)
{
    m_parts.state.LastDiscardX = static_cast<int16_t>(place.x());
    m_parts.state.LastDiscardY = static_cast<int16_t>(place.y());
}

// The pool shares this object's state through the same parts.
void TableSpectatorTable::LayInPool(int seat, int16_t imageIndex)
{
    m_pool.LayInPool(seat, imageIndex);
}

int16_t TableSpectatorTable::RightDiscardCount() const
{
    return m_parts.state.RightDiscardCount;
}

void TableSpectatorTable::SetRightDiscardCount(int16_t count)
{
    m_parts.state.RightDiscardCount = count;
}

PictureControl& TableSpectatorTable::Tile(int imageIndex)
{
    return m_parts.tiles.Tile(imageIndex);
}

void TableSpectatorTable::SetTileImage(int imageIndex, int picture)
{
    m_parts.tiles.SetTileImage(imageIndex, picture);
}
