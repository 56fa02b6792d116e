/*
 * Lays out a one-tile kong for any seat. ShowOneTileKong works on the meld slot two below the
 * seat's MeldCursor. For another seat it fills that slot from the last concealed slot, hides the
 * image and records it and its tile as the last discard; for the own seat OwnMelds closes the
 * concealed row. The image then goes either into the seat's special row of its kind (PlaceSpecial)
 * or over the middle tile of the matching pung (PlaceOrdinary). The special rows are restacked
 * last.
 */
#include "play/one_tile_kong_display.h"

#include "play/own_melds.h"
#include "play/play_state.h"
#include "play/special_kong_rows.h"
#include "protocol/run_time_error.h"
#include "table/seams/meld_tiles.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QPointF>

namespace {

// Design pixels a tile laid on a pung stands above it, and by which the side
// seats' meld tiles overlap.
constexpr double KongRaise = 18;
constexpr double SideOverlap = 17;
// Design pixels the left seat's melds drift left per slot.
constexpr double LeftDrift = 5;

} // namespace

OneTileKongDisplay::OneTileKongDisplay(MeldTiles& tiles, OwnMelds& ownMelds, const PlayState& play,
                                       const ScreenScale& scale)
    : m_tiles(tiles)
    , m_ownMelds(ownMelds)
    , m_play(play)
    , m_scale(scale)
{
}

void OneTileKongDisplay::ShowOneTileKong(int seat, const std::array<int16_t, 3>& tiles)
{
    SeatRecord& record = m_tiles.Seat(seat);
    const TileCode tile = tiles[2];
    // The kong tile's working slot: MeldCursor - 2 .. MeldCursor is the meld being built.
    const int working = record.MeldCursor - 2;
    m_tiles.TakeReplacementFromBack();

    if (seat != 0) {
        HandSlot& shown = m_tiles.Slot(seat, working);
        // The seat's newest concealed tile is the one laid: with FirstConcealed 5 and
        // ConcealedCount 4, slot 8 is copied.
        shown = m_tiles.Slot(seat, record.FirstConcealed + record.ConcealedCount - 1);
        // Hidden while it moves and shown again once placed, so it is not seen at its old spot in
        // between.
        m_tiles.Tile(shown.ImageIndex).hide();
        m_tiles.SetLastDiscardImage(shown.ImageIndex);
        m_tiles.SetLastDiscardTile(tile);
        --record.ConcealedCount;
    }

    PictureControl& control = m_tiles.Tile(m_tiles.Slot(seat, working).ImageIndex);
    control.raise();
    control.resizeExact(m_tiles.TileWidth(seat), m_tiles.TileHeight(seat));

    const SpecialKongTiles specials = m_tiles.SpecialKongs();
    // A shown slot 0 marks that the seat has a red-dragon row.
    if (specials.SpecialKongMode == 2 && tile == RedDragon && record.RedKongCount == 0)
        m_tiles.Slot(seat, 0) = m_tiles.Slot(seat, working);

    if (seat == 0) {
        // KongCandidate[0] holds the claimed hand slot. ShowOwnOneTileKong closes the gap using
        // the old ConcealedCount, so the decrement must follow it.
        m_ownMelds.ShowOwnOneTileKong(m_play.KongCandidate[0]);
        --record.ConcealedCount;
    }

    // For another seat the working slot now holds the hand tile copied in above.
    const int image = m_tiles.Slot(seat, working).ImageIndex;
    if (SpecialKindOf(tile, specials))
        PlaceSpecial(seat, image, tile);
    else
        PlaceOrdinary(seat, image, tile);

    if (seat != 0)
        m_tiles.Tile(image).show();
    RepairSpecialRowStacking(m_tiles, seat);
}

void OneTileKongDisplay::PlaceSpecial(int seat, int imageIndex, TileCode tile)
{
    // ShowOneTileKong has already matched a kind for this tile, so the dereference has a value.
    const SpecialKongKind kind = *SpecialKindOf(tile, m_tiles.SpecialKongs());
    // The member pointer the kind carries selects the seat record's counter for this kind, so
    // raising it here updates the record itself.
    int16_t& count = m_tiles.Seat(seat).*kind.count;
    // The counter is both the number already laid and the row place of the new tile, so it must
    // stay below SpecialKongRowPlaces.
    if (count < 0 || count >= SpecialKongRowPlaces)
        throw RunTimeError("more special kongs of a kind than copies of its tile");
    PictureControl& control = m_tiles.Tile(imageIndex);
    const QPointF place = SpecialRowPlace(m_tiles, m_scale, seat, kind.column, count);
    control.moveExact(place.x(), place.y());
    // The image goes into the special-kong table at the kind's first place plus the counter, and
    // then the counter rises. With count 1 the tile takes firstPlace + 1, and the next kong of the
    // kind takes firstPlace + 2.
    m_tiles.SetSpecialKongImage(seat, kind.firstPlace + count, static_cast<int16_t>(imageIndex));
    ++count;
    m_tiles.SetTileImage(imageIndex, TilePictureIndex(seat, tile));
    // In the stacking order the tile goes under its neighbours for seat 1 and over them for seat
    // 3.
    if (seat == 1)
        control.lower();
    else if (seat == 3)
        control.raise();
}

void OneTileKongDisplay::PlaceOrdinary(int seat, int imageIndex, TileCode tile)
{
    const SeatRecord& record = m_tiles.Seat(seat);
    const int firstMeldSlot = seat == 0 ? 1 : 2;
    int pung = -1;
    // Earlier melds lie three slots apart, from slot 1 for the own seat and slot 2 for the others.
    // The last one checked starts at MeldCursor - 5, just before the working meld; with MeldCursor
    // 9 the own seat checks slots 1 and 4.
    for (int i = firstMeldSlot; i <= record.MeldCursor - 5; i += 3) {
        const HandSlot& slot = m_tiles.Slot(seat, i);
        // Only a slot marked SlotPung counts; chows of the same tile are passed over.
        if (slot.Tile == tile && slot.Status == SlotPung) {
            pung = i;
            break;
        }
    }
    if (pung < 0)
        return;

    const int middle = pung + 1;
    const double sx = m_scale.ScaleX;
    const double sy = m_scale.ScaleY;
    // Raise and overlap are design pixels scaled by the vertical factor; the left seat's drift is
    // scaled by the horizontal one.
    const double raise = KongRaise * sy;
    const double overlap = SideOverlap * sy;
    const auto middleLeft = [&] { return m_tiles.Tile(m_tiles.Slot(seat, middle).ImageIndex).exactGeometry().left(); };
    QPointF place;
    switch (seat) {
    // Left seat: each slot lies one tile height less the overlap lower and LeftDrift design pixels
    // further left, and the laid tile sits one overlap higher.
    case 1:
        place = QPointF(record.HandX - LeftDrift * sx * middle,
                        record.HandY + middle * (m_tiles.TileHeight(1) - overlap) - overlap);
        break;
    case 2:
        // Opposite seat: slots run leftwards from HandX one tile width each, so middle 5 and width
        // 30 give HandX - 150, raised by KongRaise.
        place = QPointF(record.HandX - middle * m_tiles.TileWidth(2), record.HandY - raise);
        break;
    case 3:
        // Right seat: same x as the pung's middle tile, with slots running up the screen.
        place = QPointF(middleLeft(), record.HandY - middle * (m_tiles.TileHeight(3) - overlap) - overlap);
        break;
    default:
        // Own seat: over the middle tile, raised by KongRaise less a quarter tile height.
        place = QPointF(middleLeft(), record.HandY - raise + m_tiles.TileHeight(0) / 4.0);
        break;
    }
    m_tiles.Tile(imageIndex).moveExact(place.x(), place.y());
    m_tiles.SetTileImage(imageIndex, TilePictureIndex(seat, tile));
}
