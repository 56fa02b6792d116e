#include "play/showdown.h"

#include "protocol/launch_line.h"
#include "protocol/tiles.h"
#include "table/seams/showdown_tiles.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QRectF>

namespace {

// Only rows 0..13 are looked at, so a seat counts at most 14 revealed tiles.
constexpr int SearchedRows = 14;
constexpr int TilesPerMessage = 4;

// The winning discard stands this far left of the winner's last tile, and
// the side seats' overlaps it by this much, in design pixels.
constexpr double DiscardGap = 5;
constexpr double DiscardOverlap = 13;

// A face in view 0..3, the four-winds code included, as the showdown draws it.
int FacePicture(int view, TileCode code)
{
    return PicturesPerView * view + 9 * SuitIndex(code) + Rank(code) - 1;
}

} // namespace

Showdown::Showdown(ShowdownTiles& tiles, const ScreenScale& scale, const LaunchSettings& launch)
    : m_tiles(tiles)
    , m_scale(scale)
    , m_launch(launch)
{
}

void Showdown::RevealSeatTiles(uint8_t seatBit, const std::array<int16_t, 4>& tiles)
{
    SetShowdownTileSizes();
    const int seat = RelativeSeat(m_tiles.Seat(0).Seat, seatBit);
    if (seat == 0)
        return;
    const int first = FirstEmptyRow(seat);
    SeatRecord& record = m_tiles.Seat(seat);
    for (int j = 0; j < TilesPerMessage && record.ConcealedCount > 0; ++j) {
        const TileCode tile = tiles[TilesPerMessage - 1 - j];
        m_tiles.SetRevealedTile(seat, first + j, tile);
        m_tiles.Slot(seat, record.FirstConcealed + first + j).Tile = tile;
        --record.ConcealedCount;
    }
    if (!AllOthersComplete())
        return;
    LayOpenOwnHand();
    for (int other = 1; other <= 3; ++other)
        LayOpenSeat(other);
}

void Showdown::SetShowdownTileSizes()
{
    for (int view = 0; view < 4; ++view)
        m_tiles.SetDesignTileSize(view, ShowdownTileWidth[view], ShowdownTileHeight[view]);
}

int Showdown::FirstEmptyRow(int seat) const
{
    for (int row = 0; row < SearchedRows; ++row) {
        if (m_tiles.RevealedTile(seat, row) == 0)
            return row;
    }
    return SearchedRows;
}

bool Showdown::AllOthersComplete()
{
    for (int other = 1; other <= 3; ++other) {
        if (m_tiles.Seat(other).ConcealedCount != 0)
            return false;
    }
    return true;
}

void Showdown::LayOpenOwnHand()
{
    const SeatRecord& own = m_tiles.Seat(0);
    const int first = own.FirstConcealed;
    const int count = own.ConcealedCount;
    if (!m_launch.SpectatorMode) {
        // The player's own tiles stay where they stand; only their faces change.
        for (int k = first; k < first + count; ++k) {
            const HandSlot& slot = m_tiles.Slot(0, k);
            m_tiles.SetTileImage(slot.ImageIndex, FacePicture(0, slot.Tile));
        }
        return;
    }
    m_tiles.SortAndDrawHand(0, count);
    for (int k = first; k < first + count; ++k)
        m_tiles.Tile(m_tiles.Slot(0, k).ImageIndex).resizeExact(m_tiles.TileWidth(0), m_tiles.TileHeight(0));
}

void Showdown::LayOpenSeat(int seat)
{
    const int count = FirstEmptyRow(seat);
    // A seat that had no concealed tile left when its messages began has no
    // last tile to keep at the end, nor one to lay the winning discard by.
    if (count == 0)
        return;
    const int first = m_tiles.Seat(seat).FirstConcealed;
    const int last = first + count - 1;
    // The last tile is the one the seat drew or won on: it keeps its place
    // at the end of the row instead of being sorted in.
    const HandSlot& lastSlot = m_tiles.Slot(seat, last);
    m_tiles.SetTileImage(lastSlot.ImageIndex, FacePicture(seat, lastSlot.Tile));
    m_tiles.SortAndDrawHand(seat, count - 1);
    for (int k = first; k <= last; ++k)
        m_tiles.Tile(m_tiles.Slot(seat, k).ImageIndex).resizeExact(m_tiles.TileWidth(seat), m_tiles.TileHeight(seat));
    // 3m + 2 tiles are a self-drawn win; 3m + 1 won on another seat's discard.
    if (seat == m_tiles.WinnerSeat() && (count - 2) % 3 != 0)
        PlaceWinningDiscard(seat, last, count);
}

void Showdown::PlaceWinningDiscard(int seat, int last, int count)
{
    const int image = m_tiles.LastDiscardImage();
    m_tiles.SetTileImage(image, FacePicture(seat, m_tiles.LastDiscardTile()));
    PictureControl& discard = m_tiles.Tile(image);
    const QRectF lastTile = m_tiles.Tile(m_tiles.Slot(seat, last).ImageIndex).exactGeometry();
    const double width = m_tiles.TileWidth(seat);
    const double height = m_tiles.TileHeight(seat);
    const double gap = DiscardGap * m_scale.ScaleX;
    const double overlap = DiscardOverlap * m_scale.ScaleY;
    switch (seat) {
    case 1:
        discard.setExactGeometry(QRectF(lastTile.left() - gap, lastTile.top() + height - overlap, width, height));
        discard.raise();
        break;
    case 2: {
        const SeatRecord& top = m_tiles.Seat(2);
        const double left = top.HandX - (top.FirstConcealed + count) * width - gap;
        discard.setExactGeometry(QRectF(left, top.HandY, width, height));
        break;
    }
    default:
        discard.setExactGeometry(QRectF(lastTile.left() - gap, lastTile.top() - height + overlap, width, height));
        discard.lower();
        break;
    }
}
