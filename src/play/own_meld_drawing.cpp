/*
 * Draws the own seat's melds once the server confirms them. Each method lays the three meld slots
 * below MeldCursor in meld size through LayMeld; kongs add a fourth tile on the middle one through
 * LayFourthTile. UseHandSize then switches the own tile size back, and hand slots are copied and
 * their images moved to close the gap. FirstConcealed, ConcealedCount and MeldCursor are read at
 * the start, since the caller updates them afterwards.
 */
#include "play/own_meld_drawing.h"

#include "protocol/run_time_error.h"
#include "protocol/tiles.h"
#include "table/seams/meld_places.h"
#include "table/seams/meld_tiles.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QRectF>

namespace {

// Used only to find the East that leads a four-winds kong in the hand.
constexpr TileCode EastWind = 0x11;

int OwnFace(TileCode tile)
{
    // Seat 0's picture of a tile.
    return TilePictureIndex(0, tile);
}

} // namespace

OwnMeldDrawing::OwnMeldDrawing(MeldTiles& tiles, const ScreenScale& scale)
    : m_tiles(tiles)
    , m_scale(scale)
{
}

void OwnMeldDrawing::ShowOwnChow(int slotA, int slotB, const std::array<int16_t, 3>& tiles)
{
    const SeatRecord& own = m_tiles.Seat(0);
    const int first = own.FirstConcealed;
    const int count = own.ConcealedCount;
    LayMeld({OwnFace(tiles[0]), OwnFace(tiles[1]), OwnFace(tiles[2])}, true);
    UseHandSize();
    // The loops run from high slots down, so each slot is read before it is overwritten. With
    // FirstConcealed 0, ConcealedCount 5 and partners in slots 1 and 3, the other tiles from slots
    // 0, 2 and 4 end in slots 3, 4 and 5, their images moved 3, 2 and 1 hand widths right.
    for (int i = slotB; i >= slotA + 2; --i)
        MoveSlot(i, i - 1, 1);
    for (int i = slotA + 1; i >= first + 2; --i)
        MoveSlot(i, i - 2, 2);
    for (int i = first + count; i >= first + 3; --i)
        MoveSlot(i, i - 1, 1);
}

void OwnMeldDrawing::ShowOwnPung(const std::array<int16_t, 3>& tiles)
{
    const SeatRecord& own = m_tiles.Seat(0);
    const int first = own.FirstConcealed;
    const int count = own.ConcealedCount;
    LayMeld({OwnFace(tiles[0]), OwnFace(tiles[1]), OwnFace(tiles[2])}, true);
    UseHandSize();
    // The server's tile may carry the claim marker in its high byte.
    const TileCode tile = tiles[0] & 0xFF;
    // The first pair of equal concealed tiles matching the claimed tile is taken.
    int pair = 0;
    for (int p = first; p <= first + count - 2; ++p) {
        if (m_tiles.Slot(0, p).Tile == tile && m_tiles.Slot(0, p + 1).Tile == tile) {
            pair = p;
            break;
        }
    }
    // The tiles before the pair move two slots right over it, then the row moves one more, as in
    // ShowOwnChow.
    for (int i = pair + 1; i >= first + 2; --i)
        MoveSlot(i, i - 2, 2);
    for (int i = first + count; i >= first + 3; --i)
        MoveSlot(i, i - 1, 1);
}

void OwnMeldDrawing::ShowOwnKong(int slot, const std::array<int16_t, 3>& tiles)
{
    const int first = m_tiles.Seat(0).FirstConcealed;
    const int face = OwnFace(tiles[2]);
    // The three faces go in without raising; the fourth, the claimed discard's image, sits on the
    // middle one.
    LayMeld({face, face, face}, false);
    LayFourthTile(m_tiles.LastDiscardImage(), face);
    UseHandSize();
    // Slots from FirstConcealed up to the kong's first move three right over its three tiles: with
    // first 0 and slot 4, slots 0..3 go to 3..6.
    for (int i = slot + 2; i >= first + 3; --i)
        MoveSlot(i, i - 3, 3);
}

void OwnMeldDrawing::ShowOwnConcealedKong(int slot, const std::array<int16_t, 3>& tiles)
{
    const SeatRecord& own = m_tiles.Seat(0);
    const int first = own.FirstConcealed;
    const int count = own.ConcealedCount;
    const bool fourWinds = tiles[2] == FourWindsSetCode;
    if (fourWinds) {
        // The claim lined the winds up after an East; the slot it was given
        // says nothing.
        slot = -1;
        // Without a break, the last East in the concealed row is the one taken.
        for (int k = first; k <= first + count - 1; ++k) {
            if (m_tiles.Slot(0, k).Tile == EastWind)
                slot = k;
        }
        if (slot < 0)
            throw RunTimeError("four winds kong without an East in the hand");
    }
    // Three face-down tiles; only the fourth shows the tile's face, or the four-winds picture.
    LayMeld({LyingBackPicture, LyingBackPicture, LyingBackPicture}, false);
    const int fourth = m_tiles.Slot(0, slot + 3).ImageIndex;
    m_tiles.SetLastDiscardImage(fourth);
    LayFourthTile(fourth, fourWinds ? FourWindsPictures : OwnFace(tiles[2]));
    UseHandSize();

    // Slots from FirstConcealed up to slot - 1 move four right over the kong's four tiles, as
    // entries only. The next loop moves them one back and sets each image's geometry outright at
    // HandX plus i tile widths.
    for (int i = slot + 3; i >= first + 4; --i)
        m_tiles.Slot(0, i) = m_tiles.Slot(0, i - 4);
    const int width = m_tiles.TileWidth(0);
    const int height = m_tiles.TileHeight(0);
    for (int i = first + 3; i <= first + count - 2; ++i) {
        HandSlot& moved = m_tiles.Slot(0, i);
        moved = m_tiles.Slot(0, i + 1);
        m_tiles.Tile(moved.ImageIndex).setExactGeometry(QRectF(own.HandX + i * width, own.HandY, width, height));
    }
}

void OwnMeldDrawing::ShowOwnOneTileKong(int slot)
{
    const SeatRecord& own = m_tiles.Seat(0);
    const int first = own.FirstConcealed;
    const int count = own.ConcealedCount;
    // The working meld slot's image is recorded as the last discard, together with the tile of the
    // hand slot it came from.
    m_tiles.SetLastDiscardImage(m_tiles.Slot(0, own.MeldCursor - 2).ImageIndex);
    m_tiles.SetLastDiscardTile(m_tiles.Slot(0, slot).Tile);
    UseHandSize();
    const int width = m_tiles.TileWidth(0);
    // Hand slots after the kong tile move one slot and one hand width left. ConcealedCount is
    // still the old count here, so the last slot copied from is first + count - 1.
    for (int i = slot; i <= first + count - 2; ++i) {
        HandSlot& moved = m_tiles.Slot(0, i);
        moved = m_tiles.Slot(0, i + 1);
        PictureControl& tile = m_tiles.Tile(moved.ImageIndex);
        const QRectF place = tile.exactGeometry();
        tile.moveExact(place.left() - width, place.top());
    }
}

void OwnMeldDrawing::LayMeld(const std::array<int, 3>& pictures, bool toFront)
{
    // Switches the own tile size to meld size; every caller returns it to hand size with
    // UseHandSize.
    m_tiles.SetDesignTileSize(0, MeldTileWidths[0], OwnMeldTileHeights[0]);
    const SeatRecord& own = m_tiles.Seat(0);
    const QSize size(m_tiles.TileWidth(0), m_tiles.TileHeight(0));
    // k = 2, 1, 0 gives slots MeldCursor - 2, MeldCursor - 1 and MeldCursor, with pictures 0, 1
    // and 2.
    for (int k = 2; k >= 0; --k) {
        const int slot = own.MeldCursor - k;
        const int image = m_tiles.Slot(0, slot).ImageIndex;
        PictureControl& tile = m_tiles.Tile(image);
        tile.setExactGeometry(
            QRectF(OwnMeldSlotPlace(slot, QPoint(own.HandX, own.HandY), size, m_scale.ScaleX), QSizeF(size)));
        m_tiles.SetTileImage(image, pictures[2 - k]);
        if (toFront)
            tile.raise();
    }
}

void OwnMeldDrawing::LayFourthTile(int imageIndex, int picture)
{
    const SeatRecord& own = m_tiles.Seat(0);
    const double width = m_tiles.TileWidth(0);
    const double height = m_tiles.TileHeight(0);
    // Aligned with the meld's middle slot, MeldCursor - 1, and raised FourthKongTileRaise scaled
    // pixels less a third of a tile height.
    const double middleLeft = m_tiles.Tile(m_tiles.Slot(0, own.MeldCursor - 1).ImageIndex).exactGeometry().left();
    PictureControl& tile = m_tiles.Tile(imageIndex);
    tile.setExactGeometry(
        QRectF(middleLeft, own.HandY - FourthKongTileRaise * m_scale.ScaleY + height / 3, width, height));
    m_tiles.SetTileImage(imageIndex, picture);
    tile.raise();
}

void OwnMeldDrawing::MoveSlot(int to, int from, int steps)
{
    HandSlot& moved = m_tiles.Slot(0, to);
    moved = m_tiles.Slot(0, from);
    PictureControl& tile = m_tiles.Tile(moved.ImageIndex);
    const QRectF place = tile.exactGeometry();
    // A relative move: only x changes, by steps hand widths, which is why callers switch to hand
    // size first.
    tile.moveExact(place.left() + steps * m_tiles.TileWidth(0), place.top());
}

void OwnMeldDrawing::UseHandSize()
{
    m_tiles.SetDesignTileSize(0, HandTileWidth, HandTileHeight);
}
