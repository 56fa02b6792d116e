#include "table/discard_pool.h"

#include "core/tick_state.h"
#include "platform/waits.h"
#include "protocol/run_time_error.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float FilingPause = 0.4f;
constexpr int TilesPerRow = 8;
constexpr int FiledBlinks = 3;
constexpr int PoolGroup = 8;

// Pool tile sizes by relative seat, design pixels.
constexpr std::array<std::array<float, 2>, 4> PoolSizes = {{{36, 50}, {48, 35}, {30, 36}, {48, 35}}};

} // namespace

QSize PoolTileSize(int seat, float scaleX, float scaleY)
{
    if (seat < 0 || seat > 3)
        throw RunTimeError("pool seat out of range");
    return QSize(RoundHalfEven(PoolSizes[seat][0] * scaleX), RoundHalfEven(PoolSizes[seat][1] * scaleY));
}

DiscardPool::DiscardPool(TileFlowParts parts)
    : m_parts(parts)
{
}

void DiscardPool::FilePendingDiscard(uint8_t seatBit, uint8_t count)
{
    TableState& table = m_parts.state;
    if (!table.DiscardTaken && !table.DiscardFiled && m_parts.tick.LastDiscardImage > -1) {
        if (count == 1)
            SleepSeconds(m_parts.clock, FilingPause);
        const int seat = table.LastDiscardSeat;
        if (seat > 3)
            throw RunTimeError("discarding seat out of range");
        if (seat != 0 || seatBit == table.custom[3].Seat)
            FileInto(seat);
        m_parts.tiles.Tile(table.IndicatorImage).raise();
    }
    table.DiscardTaken = false;
    table.DiscardFiled = false;
}

void DiscardPool::FileInto(int seat)
{
    LayInPool(seat, static_cast<int16_t>(m_parts.tick.LastDiscardImage));
    m_parts.tick.BlinkCount = FiledBlinks;
}

void DiscardPool::SetPoolSizes()
{
    for (int seat = 0; seat < 4; ++seat) {
        m_parts.state.TileWidth[seat] = RoundHalfEven(PoolSizes[seat][0] * m_parts.scale.ScaleX);
        m_parts.state.TileHeight[seat] = RoundHalfEven(PoolSizes[seat][1] * m_parts.scale.ScaleY);
    }
}

void DiscardPool::LayInPool(int seat, int16_t image)
{
    TableState& table = m_parts.state;
    if (seat < 0 || seat > 3)
        throw RunTimeError("pool seat out of range");
    SeatRecord& record = table.custom[seat];
    const float sx = m_parts.scale.ScaleX;
    const float sy = m_parts.scale.ScaleY;
    const int16_t w = RoundHalfEven(PoolSizes[seat][0] * sx);
    const int16_t h = RoundHalfEven(PoolSizes[seat][1] * sy);
    table.TileWidth[seat] = w;
    table.TileHeight[seat] = h;
    PictureControl& tile = m_parts.tiles.Tile(image);
    tile.setExactGeometry(QRectF(record.PoolX, record.PoolY, w, h));

    // The side seats' columns overlap: each tile covers the one before by
    // 17 design pixels, D being the visible step.
    const int16_t d = RoundHalfEven(h - 17 * sy);
    switch (seat) {
    case 0:
        tile.lower();
        record.PoolX += w;
        if ((record.PoolX - record.PoolOriginX) / w == TilesPerRow) {
            record.PoolX = record.PoolOriginX;
            record.PoolY = RoundHalfEven(record.PoolY - h + 18 * sy);
        }
        break;
    case 1:
        tile.raise();
        record.PoolY = RoundHalfEven(record.PoolY + h - 17 * sy);
        record.PoolX -= 5;
        if (d > 0 && (record.PoolY - record.PoolOriginY) / d == TilesPerRow) {
            record.PoolY = record.PoolOriginY;
            // The 40 takes back the column's eight leaning steps.
            record.PoolX = RoundHalfEven(record.PoolX + 40 + w - 5 * sx);
        }
        break;
    case 2:
        tile.raise();
        record.PoolX -= w;
        if ((record.PoolOriginX - record.PoolX) / w == TilesPerRow) {
            record.PoolX = record.PoolOriginX;
            record.PoolY = RoundHalfEven(record.PoolY + h - 14 * sy);
        }
        break;
    default:
        tile.lower();
        AppendRightDiscard(image);
        RestackRightPool();
        record.PoolY = RoundHalfEven(record.PoolY - h + 17 * sy);
        record.PoolX -= 5;
        if (d > 0 && (record.PoolOriginY - record.PoolY) / d == TilesPerRow) {
            record.PoolY = record.PoolOriginY;
            record.PoolX = RoundHalfEven(record.PoolX + 40 - w + 5 * sx);
        }
        break;
    }
}

// A claim that took the newest entry back lowered the count, so its entry
// is written over. Past the list's end a tile is only counted.
void DiscardPool::AppendRightDiscard(int16_t image)
{
    TableState& table = m_parts.state;
    const int count = table.RightDiscardCount;
    if (count < 0 || count >= std::numeric_limits<int16_t>::max())
        throw RunTimeError("right pool count out of range");
    std::vector<int16_t>& images = table.RightDiscardImage;
    if (count < RightDiscardListSize) {
        images.resize(count);
        images.push_back(image);
    }
    table.RightDiscardCount = static_cast<int16_t>(count + 1);
}

// The right pool grows upwards, so each newer tile must lie under the older
// ones of its column: the current group is raised from its newest tile to
// its oldest. From the third column on, the second is raised first. Tiles
// the list does not hold keep their place.
void DiscardPool::RestackRightPool()
{
    const TableState& table = m_parts.state;
    const int count = table.RightDiscardCount;
    const int listed = std::min<int>(count, static_cast<int>(table.RightDiscardImage.size()));
    auto raiseDown = [this, &table, listed](int from, int to) {
        for (int k = std::min(from, listed - 1); k >= to; --k)
            m_parts.tiles.Tile(table.RightDiscardImage[k]).raise();
    };
    if (count <= PoolGroup) {
        raiseDown(count - 1, 0);
    } else if (count <= 2 * PoolGroup) {
        raiseDown(count - 1, PoolGroup);
    } else {
        raiseDown(2 * PoolGroup - 1, PoolGroup);
        raiseDown(count - 1, 2 * PoolGroup);
    }
}

void TakeFiledDiscardBack(TableState& table)
{
    if (!table.DiscardFiled)
        return;
    const int seat = table.LastDiscardSeat;
    if (seat > 3)
        throw RunTimeError("discarding seat out of range");
    SeatRecord& record = table.custom[seat];
    record.PoolX = table.LastDiscardX;
    record.PoolY = table.LastDiscardY;
    if (seat == 3 && table.RightDiscardCount > 0)
        --table.RightDiscardCount;
    table.DiscardFiled = false;
}
