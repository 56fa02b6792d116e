/*
 * Lays the dealt and drawn tiles of the player's own table. GiveTiles first has the pool file any
 * pending discard, resets every seat's hand size, and checks and grows the seat's concealed count.
 * It then places wall tiles: the own seat's show their faces, while other seats' show their
 * standing backs. Head tiles advance the wall head. A single tile while the head flag is 0 comes
 * from the tail, which also redisplays the indicator. When the own hand reaches a full deal before
 * the wild tile is set, it is turned, paused on and sorted, and every give ends with the head flag
 * at -1.
 */
#include "table/deal_and_draw.h"

#include "platform/waits.h"
#include "protocol/run_time_error.h"
#include "protocol/tiles.h"
#include "table/hand_order.h"
#include "table/indicator_tile.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

namespace {

// The pause between turning the complete deal to its backs and sorting it, in seconds.
constexpr float DealCompletePause = 1.0f;
constexpr int DealtTiles = 13;
// After the deal the dealer holds 14 tiles and the other seats 13.
constexpr int DealerTiles = 14;
constexpr int MostTilesGiven = 4;

// Hand tile sizes by relative seat, design pixels.
constexpr std::array<std::array<float, 2>, 4> HandSizes = {{{48, 78}, {35, 66}, {36, 50}, {35, 66}}};
// The standing back of a tile in the views of the left, top and right seats.
constexpr std::array<int, 4> BackPictures = {StandingBackPicture, PicturesPerView + StandingBackPicture,
                                             2 * PicturesPerView + StandingBackPicture,
                                             3 * PicturesPerView + StandingBackPicture};
// How far a drawn tile stands apart from the row, design pixels.
constexpr float ApartOffset = 10;

} // namespace

DealAndDraw::DealAndDraw(TileFlowParts parts)
    : m_parts(parts)
    , m_pool(parts)
{
}

void DealAndDraw::GiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles)
{
    TableState& table = m_parts.state;
    m_pool.FilePendingDiscard(seatBit, count);

    for (int seat = 0; seat < 4; ++seat) {
        // For seat 0 at scale 1.5 by 1.2, the size is 72 by 94, with 93.6 rounded half-even.
        table.TileWidth[seat] = RoundHalfEven(HandSizes[seat][0] * m_parts.scale.ScaleX);
        table.TileHeight[seat] = RoundHalfEven(HandSizes[seat][1] * m_parts.scale.ScaleY);
    }

    const int seat = RelativeSeat(table.custom[0].Seat, seatBit);
    SeatRecord& record = table.custom[seat];
    const int slot = record.FirstConcealed + record.ConcealedCount;
    if (count > MostTilesGiven)
        throw RunTimeError("more tiles than a deal portion");
    // The checks come before the count grows, so a refused give leaves the record unchanged.
    if (slot < 0 || slot + count > HandSlotCount)
        throw RunTimeError("hand row full");
    record.ConcealedCount += count;

    if (seat == 0)
        GiveOwn(slot, count, tiles);
    else
        GiveOther(seat, slot, count);
    // -1 is nonzero, so the next single draw comes from the head until something sets the flag to
    // 0.
    table.DrawFromHead = -1;
}

void DealAndDraw::TakeFromHead()
{
    TableState& table = m_parts.state;
    // The head wraps to 0 after the last wall tile.
    table.WallHead = static_cast<int16_t>((table.WallHead + 1) % WallTiles);
}

void DealAndDraw::TakeFromTail()
{
    TableState& table = m_parts.state;
    table.WallTail = NextWallTail(table.WallTail);
    // Each tail draw moves the wall tail and shows the indicator tile again.
    ShowIndicatorTile(table, m_parts.tiles, m_parts.scale);
}

void DealAndDraw::GiveOwn(int slot, uint8_t count, const std::array<int16_t, 4>& tiles)
{
    TableState& table = m_parts.state;
    SeatRecord& own = table.custom[0];
    const double w = table.TileWidth[0];
    const double h = table.TileHeight[0];
    const double x = own.HandX;
    const double y = own.HandY;

    // Several tiles are a deal batch, laid face up side by side from the head with no gap.
    if (count != 1) {
        for (int i = 0; i < count; ++i, ++slot) {
            const TileCode tile = tiles[i] & 0xFF;
            HandSlot& target = own.Hand[slot];
            target.Tile = tile;
            target.Status = SlotConcealed;
            target.ImageIndex = table.WallHead;
            m_parts.tiles.SetTileImage(table.WallHead, LargeFacePictureIndex(tile));
            // Slot k lies at HandX + k times w; with w 72, slot 3 is 216 pixels right.
            m_parts.tiles.Tile(table.WallHead).setExactGeometry(QRectF(x + slot * w, y, w, h));
            TakeFromHead();
        }
        return;
    }

    const bool playing = table.WildTile > 0;
    const bool fromHead = table.DrawFromHead != 0;
    if (playing) {
        // ConcealedCount already includes the draw, so ConcealedCount - 1 sorts only the tiles
        // held before it.
        CloseOwnRow();
        if (!fromHead)
            SortAndDrawHand(table, m_parts.tiles, 0, own.ConcealedCount - 1);
    }
    const TileCode tile = tiles[3] & 0xFF;
    HandSlot& target = own.Hand[slot];
    target.Tile = tile;
    target.Status = SlotConcealed;
    const int16_t image = fromHead ? table.WallHead : table.WallTail;
    target.ImageIndex = image;
    m_parts.tiles.SetTileImage(image, LargeFacePictureIndex(tile));
    // During play the drawn tile stands half a tile apart from the row.
    const double apart = playing || !fromHead ? w / 2 : 0;
    m_parts.tiles.Tile(image).setExactGeometry(QRectF(x + slot * w + apart, y, w, h));
    if (fromHead)
        TakeFromHead();
    else
        TakeFromTail();
    // This runs after every single draw but acts only on a full deal made before the wild tile is
    // set.
    CompleteOwnDeal();
}

// The row closes the gap a discard or a meld left.
void DealAndDraw::CloseOwnRow()
{
    const TableState& table = m_parts.state;
    const SeatRecord& own = table.custom[0];
    const double w = table.TileWidth[0];
    // The new draw is already counted, so the closing stops one slot before it: first 0 and count
    // 14 move slots 0..12.
    const int last = own.FirstConcealed + own.ConcealedCount - 2;
    for (int slot = own.FirstConcealed; slot <= last; ++slot)
        m_parts.tiles.Tile(own.Hand[slot].ImageIndex).moveExact(own.HandX + slot * w, own.HandY);
}

void DealAndDraw::CompleteOwnDeal()
{
    TableState& table = m_parts.state;
    const SeatRecord& own = table.custom[0];
    const bool complete =
        own.ConcealedCount == DealerTiles || (own.ConcealedCount == DealtTiles && own.IsDealer == 0);
    // The deal is still open only while WildTile is negative.
    if (table.WildTile >= 0 || !complete)
        return;
    for (int k = 0; k < own.ConcealedCount; ++k)
        m_parts.tiles.SetTileImage(own.Hand[own.FirstConcealed + k].ImageIndex, StandingBackPicture);
    SleepSeconds(m_parts.clock, DealCompletePause);
    SortAndDrawHand(table, m_parts.tiles, 0, own.ConcealedCount);
}

QPointF DealAndDraw::OtherSlotPlace(int seat, int slot, bool apart) const
{
    const TableState& table = m_parts.state;
    const SeatRecord& record = table.custom[seat];
    const double sx = m_parts.scale.ScaleX;
    const double sy = m_parts.scale.ScaleY;
    const double w = table.TileWidth[seat];
    const double x = record.HandX;
    const double y = record.HandY;
    // The side rows lean five pixels per tile and overlap by half a width.
    switch (seat) {
    case 1:
        // For seat 1, slot 4, sx 1 and w 35, the tile sits 20 pixels left and 70 down, and apart
        // adds 10 times sy more.
        return {x - 5 * sx * slot, y + slot * w / 2 + (apart ? ApartOffset * sy : 0)};
    case 2:
        // The top row grows leftwards by full widths, and apart pushes the tile further left.
        return {x - slot * w - (apart ? ApartOffset * sx : 0), y};
    default:
        // The default row counts from slot + 1, so slot 0 already sits one step up and left of the
        // hand point.
        return {x - 5 * sx * (slot + 1), y - (slot + 1) * w / 2 - (apart ? ApartOffset * sy : 0)};
    }
}

void DealAndDraw::StackOther(int seat, int imageIndex)
{
    // Nearer tiles cover farther ones: the left row grows towards the player,
    // the right row away.
    if (seat == 1)
        m_parts.tiles.Tile(imageIndex).raise();
    else if (seat == 3)
        m_parts.tiles.Tile(imageIndex).lower();
}

void DealAndDraw::GiveOther(int seat, int slot, uint8_t count)
{
    TableState& table = m_parts.state;
    SeatRecord& record = table.custom[seat];
    const QSizeF size(table.TileWidth[seat], table.TileHeight[seat]);
    // The lambda captures slot by reference, so the loop's ++slot moves each head tile to the next
    // slot.
    auto place = [&](int16_t image, bool apart) {
        m_parts.tiles.Tile(image).setExactGeometry(QRectF(OtherSlotPlace(seat, slot, apart), size));
        m_parts.tiles.SetTileImage(image, BackPictures[seat]);
        StackOther(seat, image);
        record.Hand[slot].ImageIndex = image;
        record.Hand[slot].Status = SlotConcealed;
    };

    if (count == 1 && table.DrawFromHead == 0) {
        place(table.WallTail, true);
        TakeFromTail();
    } else {
        // A head tile stands apart only for a single draw during play, or for one that brings the
        // count to 14.
        const bool apart = count == 1 && (table.WildTile > 0 || record.ConcealedCount == DealerTiles);
        for (int i = 0; i < count; ++i, ++slot) {
            place(table.WallHead, apart);
            TakeFromHead();
        }
    }

    // The own special kong row lies over the left seat's row.
    const int kongs = table.custom[0].WildKongCount;
    if (seat == 1 && kongs > 0) {
        constexpr int FirstWildKongPlace = 4;
        // Places 4 onwards must fit the special kong row: 3 kongs need at least 7 places.
        if (FirstWildKongPlace + kongs > SpecialKongPlaces)
            throw RunTimeError("special kong row out of range");
        for (int k = FirstWildKongPlace; k < FirstWildKongPlace + kongs; ++k)
            m_parts.tiles.Tile(table.SpecialKongImage[0][k]).raise();
    }
}
