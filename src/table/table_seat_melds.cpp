/*
 * Serves the operation display's SeatMelds interface from TableState and TileImages. Seat indexes
 * go through CheckedSeat; counting, the concealed-kong list and hand slots throw RunTimeError when
 * they would leave their range, instead of overflowing or writing past their arrays.
 */
#include "table/table_seat_melds.h"

#include "protocol/run_time_error.h"
#include "table/checked_index.h"
#include "table/seat_record.h"
#include "table/tile_images.h"

#include <limits>

namespace {

// Throws at the int16_t maximum instead of wrapping, so a counter never goes past 32767.
void CountUp(int16_t& counter)
{
    if (counter == std::numeric_limits<int16_t>::max())
        throw RunTimeError("operation counter overflow");
    ++counter;
}

} // namespace

TableSeatMelds::TableSeatMelds(TableState& table, TileImages& tiles)
    : m_table(table)
    , m_tiles(tiles)
{
}

// Record 0 holds the own player; SeatOwnPlayer sets this seat bit to 0.
uint8_t TableSeatMelds::OwnSeat() const
{
    return m_table.custom[0].Seat;
}

int16_t TableSeatMelds::TileWidth(int seat) const
{
    return m_table.TileWidth[CheckedSeat(seat)];
}

int16_t TableSeatMelds::TileHeight(int seat) const
{
    return m_table.TileHeight[CheckedSeat(seat)];
}

// Stores the sizes as given, with no scaling, unlike TableMeldTiles::SetDesignTileSize.
void TableSeatMelds::SetTileSize(int seat, int16_t width, int16_t height)
{
    m_table.TileWidth[CheckedSeat(seat)] = width;
    m_table.TileHeight[seat] = height;
}

HandSlot& TableSeatMelds::Slot(int seat, int slot)
{
    if (slot < 0 || slot >= HandSlotCount)
        throw RunTimeError("hand slot out of range");
    return m_table.custom[CheckedSeat(seat)].Hand[slot];
}

// Also carries the seat's hand origin, which SetCounters doesn't write back; only the three meld
// counters return.
MeldCounters TableSeatMelds::Counters(int seat) const
{
    const SeatRecord& record = m_table.custom[CheckedSeat(seat)];
    return MeldCounters{record.MeldCursor, record.FirstConcealed, record.ConcealedCount, record.HandX,
                        record.HandY};
}

void TableSeatMelds::SetCounters(int seat, const MeldCounters& counters)
{
    SeatRecord& record = m_table.custom[CheckedSeat(seat)];
    record.MeldCursor = counters.MeldCursor;
    record.FirstConcealed = counters.FirstConcealed;
    record.ConcealedCount = counters.ConcealedCount;
}

bool TableSeatMelds::HasExposedMeld(int seat) const
{
    return m_table.HasExposedMeld[CheckedSeat(seat)];
}

void TableSeatMelds::SetHasExposedMeld(int seat)
{
    m_table.HasExposedMeld[CheckedSeat(seat)] = true;
}

// Every operation counts once and a win also counts in WinsThisHand; if WinsThisHand is full it
// throws after OperationCount has already been raised.
void TableSeatMelds::CountOperation(bool win)
{
    CountUp(m_table.OperationCount);
    if (win)
        CountUp(m_table.WinsThisHand);
}

SpecialKongTiles TableSeatMelds::SpecialTiles() const
{
    return SpecialKongTiles{m_table.SpecialKongMode, m_table.IndicatorTile, m_table.SecondPiziTile,
                            m_table.WildTile};
}

VoiceFields TableSeatMelds::SeatVoice(int seat) const
{
    const PlayerDetail& detail = m_table.Detail[CheckedSeat(seat)];
    return VoiceFields{detail.Dialect, detail.VoiceCode, detail.Sex, detail.VoiceSet};
}

void TableSeatMelds::TakeKongReplacementFromTail()
{
    m_table.DrawFromHead = 0;
    m_table.DiscardTaken = true;
}

// Appends at HandPickCount to three parallel arrays: image index, tile and checked seat. Once the
// count reaches HandPickSlots it throws with nothing written; ClearHandTables in AnimateWallBuild
// empties the list.
void TableSeatMelds::RecordConcealedKong(int imageIndex, TileCode tile, int seat)
{
    const int n = m_table.HandPickCount;
    if (n < 0 || n >= HandPickSlots)
        throw RunTimeError("too many concealed kongs recorded");
    m_table.HandPickA[n] = static_cast<int16_t>(imageIndex);
    m_table.HandPickB[n] = tile;
    m_table.HandPickFlag[n] = static_cast<int16_t>(CheckedSeat(seat));
    ++m_table.HandPickCount;
}

PictureControl& TableSeatMelds::Tile(int imageIndex)
{
    return m_tiles.Tile(imageIndex);
}

void TableSeatMelds::SetTileImage(int imageIndex, int picture)
{
    m_tiles.SetTileImage(imageIndex, picture);
}
