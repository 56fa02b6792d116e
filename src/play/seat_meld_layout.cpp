/*
 * Lays out a seat's chow, pung and kong melds, where the seat is relative and 0 is the player. For
 * seat 0 the own melds draw the tiles and this code only moves the meld counters on. For another
 * seat, slot records are copied from the front of the concealed run into the three slots ending at
 * MeldCursor, then given pictures and placed, and the counters are advanced. Every meld moves
 * FirstConcealed and MeldCursor on by three. A kong's fourth tile is the picture named by the tick
 * state's LastDiscardImage.
 */
#include "play/seat_meld_layout.h"

#include "core/tick_state.h"
#include "play/own_melds.h"
#include "play/play_state.h"
#include "protocol/operation_codes.h"
#include "protocol/tiles.h"
#include "table/seams/meld_places.h"
#include "table/seams/seat_melds.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QRectF>

namespace {

// Each view owns PicturesPerView pictures, so seat 2's lying back is 2 * PicturesPerView +
// LyingBackPicture.
int LyingBack(int seat)
{
    return PicturesPerView * seat + LyingBackPicture;
}

} // namespace

SeatMeldLayout::SeatMeldLayout(const OperationDisplayParts& parts)
    : m_parts(parts)
{
}

void SeatMeldLayout::ShowChowOrPung(int16_t op, int seat, const std::array<int16_t, 3>& tiles)
{
    SeatMelds& seats = m_parts.seats;
    // The mark is set before the seat split so every chow or pung records it; CallOf reads it when
    // a one-tile kong is called.
    seats.SetHasExposedMeld(seat);
    if (seat != 0) {
        OtherChowOrPung(op, seat, tiles);
        return;
    }
    if (op == Operation::Chow)
        m_parts.ownMelds.ShowOwnChow(m_parts.play.ChowChoice[0], m_parts.play.ChowChoice[1], tiles);
    else
        m_parts.ownMelds.ShowOwnPung(tiles);
    // The counters are read after the own melds have drawn. ConcealedCount drops by two while both
    // cursors move three slots: FirstConcealed 0, ConcealedCount 13 and MeldCursor 2 become 3, 11
    // and 5.
    MeldCounters counters = seats.Counters(0);
    counters.ConcealedCount -= 2;
    counters.FirstConcealed += 3;
    counters.MeldCursor += 3;
    seats.SetCounters(0, counters);
}

void SeatMeldLayout::OtherChowOrPung(int16_t op, int seat, const std::array<int16_t, 3>& tiles)
{
    SeatMelds& seats = m_parts.seats;
    MeldCounters counters = seats.Counters(seat);
    const int mc = counters.MeldCursor;
    const int fc = counters.FirstConcealed;
    const int cc = counters.ConcealedCount;
    // The first two concealed slot records become the meld's first two slots, and the slot at
    // MeldCursor takes the last discard's picture.
    seats.Slot(seat, mc - 2) = seats.Slot(seat, fc);
    seats.Slot(seat, mc - 1) = seats.Slot(seat, fc + 1);
    seats.Slot(seat, mc).ImageIndex = static_cast<int16_t>(m_parts.tick.LastDiscardImage);
    // Only a pung writes status and tile codes into the three meld slots; a chow keeps the copied
    // slot data.
    if (op == Operation::Pung) {
        for (int j = 0; j < 3; ++j) {
            HandSlot& slot = seats.Slot(seat, mc - 2 + j);
            slot.Status = SlotPung;
            slot.Tile = tiles[j];
        }
    }
    // The face-down tile left between the meld and the rest of the hand
    // goes to the hand's end.
    seats.Slot(seat, fc + cc) = seats.Slot(seat, fc + 2);
    // With fc 0 and cc 13 the moved tile lands in slot 13, and the counters become fc 3 and cc 11,
    // so slots 3..13 form the concealed run.
    counters.ConcealedCount -= 2;
    counters.FirstConcealed += 3;
    seats.SetCounters(seat, counters);
    for (int j = 0; j < 3; ++j) {
        const int k = mc - 2 + j;
        // Each meld picture gets the face of tiles[j] in the seat's view and is then moved, at
        // meld tile size, to meld slot k.
        seats.SetTileImage(seats.Slot(seat, k).ImageIndex, TilePictureIndex(seat, tiles[j]));
        PlaceMeldTile(seat, k, true);
    }
    // MeldCursor moves only after the loop, which works from the local mc.
    counters.MeldCursor += 3;
    seats.SetCounters(seat, counters);
    // CloseGap reads the stored counters, so it must come after this store. It pulls the tile
    // moved to the end of the run up against its neighbour.
    CloseGap(seat);
}

void SeatMeldLayout::ShowKong(int16_t op, int seat, const std::array<int16_t, 3>& tiles)
{
    SeatMelds& seats = m_parts.seats;
    // Every kong takes the replacement from the tail, for the own seat as well as the others,
    // before the split.
    seats.TakeKongReplacementFromTail();
    // Only an exposed kong sets the exposed mark; a concealed one leaves it as it was.
    if (op == Operation::ExposedKong)
        seats.SetHasExposedMeld(seat);
    if (seat != 0) {
        OtherKong(op, seat, tiles);
        return;
    }
    MeldCounters counters = seats.Counters(0);
    // The own seat's three meld slots are sized to the meld tile before the own melds draw them.
    for (int k = counters.MeldCursor - 2; k <= counters.MeldCursor; ++k)
        SlotTile(0, k).resizeExact(seats.TileWidth(0), seats.TileHeight(0));
    if (op == Operation::ConcealedKong)
        m_parts.ownMelds.ShowOwnConcealedKong(m_parts.play.KongCandidate[0], tiles);
    else
        m_parts.ownMelds.ShowOwnKong(m_parts.play.KongCandidate[0], tiles);
    counters = seats.Counters(0);
    // A concealed kong drops ConcealedCount by four and an exposed one by three, yet both cursors
    // still advance three slots.
    counters.ConcealedCount -= op == Operation::ConcealedKong ? 4 : 3;
    counters.FirstConcealed += 3;
    counters.MeldCursor += 3;
    seats.SetCounters(0, counters);
}

void SeatMeldLayout::OtherKong(int16_t op, int seat, const std::array<int16_t, 3>& tiles)
{
    SeatMelds& seats = m_parts.seats;
    MeldCounters counters = seats.Counters(seat);
    const int mc = counters.MeldCursor;
    const int fc = counters.FirstConcealed;
    const int cc = counters.ConcealedCount;
    // The copy runs in reverse of a chow's: fc goes to mc and fc + 2 goes to mc - 2.
    seats.Slot(seat, mc) = seats.Slot(seat, fc);
    seats.Slot(seat, mc - 1) = seats.Slot(seat, fc + 1);
    seats.Slot(seat, mc - 2) = seats.Slot(seat, fc + 2);
    const bool concealed = op == Operation::ConcealedKong;
    if (concealed) {
        // The seat's last face-down tile becomes the fourth tile.
        m_parts.tick.LastDiscardImage = seats.Slot(seat, fc + cc - 1).ImageIndex;
        if (tiles[2] != FourWindsSetCode)
            seats.RecordConcealedKong(m_parts.tick.LastDiscardImage, tiles[2], seat);
    }
    PictureControl& fourth = seats.Tile(m_parts.tick.LastDiscardImage);
    fourth.raise();
    // Together with the extra drop at the end, a concealed kong takes four from ConcealedCount in
    // all.
    counters.ConcealedCount -= 3;
    counters.FirstConcealed += 3;
    const int width = seats.TileWidth(seat);
    const int height = seats.TileHeight(seat);
    for (int k = mc - 2; k <= mc; ++k)
        SlotTile(seat, k).resizeExact(width, height);
    fourth.resizeExact(width, height);
    for (int j = 0; j < 3; ++j) {
        const int k = mc - 2 + j;
        // With resize false the tiles keep the meld size set in the loop just above.
        PlaceMeldTile(seat, k, false);
        seats.SetTileImage(seats.Slot(seat, k).ImageIndex,
                           concealed ? LyingBack(seat) : TilePictureIndex(seat, tiles[j]));
    }
    // The fourth tile stands over the middle meld slot, mc - 1.
    PlaceFourthTile(seat, mc - 1);
    // An exposed kong's fourth tile shows tiles[2]. A concealed four-winds set shows the
    // four-winds face, and any other concealed kong shows the lying back.
    if (!concealed)
        seats.SetTileImage(m_parts.tick.LastDiscardImage, TilePictureIndex(seat, tiles[2]));
    else if (tiles[2] == FourWindsSetCode)
        seats.SetTileImage(m_parts.tick.LastDiscardImage, TilePictureIndex(seat, FourWindsSetCode));
    else
        seats.SetTileImage(m_parts.tick.LastDiscardImage, LyingBack(seat));
    if (concealed)
        counters.ConcealedCount -= 1;
    counters.MeldCursor += 3;
    seats.SetCounters(seat, counters);
}

void SeatMeldLayout::PlaceMeldTile(int seat, int slot, bool resize)
{
    const SeatMelds& seats = m_parts.seats;
    // Only HandX and HandY are used here, as the origin passed to MeldSlotPlace with the meld size
    // and the scale.
    const MeldCounters origin = seats.Counters(seat);
    const QSize meld(seats.TileWidth(seat), seats.TileHeight(seat));
    PictureControl& tile = SlotTile(seat, slot);
    const QRectF now = tile.exactGeometry();
    const QPointF place = MeldSlotPlace(seat, slot, QPoint(origin.HandX, origin.HandY), meld, m_parts.scale.ScaleX,
                                        m_parts.scale.ScaleY);
    tile.setExactGeometry(QRectF(place, resize ? QSizeF(meld) : now.size()));
    // The left seat's tiles are raised and the right seat's lowered, so each new one stacks over
    // or under the earlier ones; the top seat's are left alone.
    if (seat == 1)
        tile.raise();
    else if (seat == 3)
        tile.lower();
}

void SeatMeldLayout::CloseGap(int seat)
{
    const SeatMelds& seats = m_parts.seats;
    const MeldCounters counters = seats.Counters(seat);
    // The last concealed slot is placed against the one before it. With fc 3 and cc 11 that is
    // slot 13 against slot 12.
    const int last = counters.FirstConcealed + counters.ConcealedCount - 1;
    PictureControl& tile = SlotTile(seat, last);
    const QRectF before = SlotTile(seat, last - 1).exactGeometry();
    const double sx = m_parts.scale.ScaleX;
    // The side seats sit 5 scaled pixels left of the neighbour, shifted by 0.65 of a tile width:
    // down for seat 1, up otherwise.
    const double shift = 0.65 * seats.TileWidth(seat);
    switch (seat) {
    case 1:
        tile.moveExact(before.left() - 5 * sx, before.top() + shift);
        break;
    case 2:
        // The top seat ignores the neighbour. With last 13 and width 36 the x is HandX - 511.2,
        // and the y is kept.
        tile.moveExact(counters.HandX - (last + 1.2) * seats.TileWidth(2), tile.exactGeometry().top());
        break;
    default:
        tile.moveExact(before.left() - 5 * sx, before.top() - shift);
        break;
    }
}

void SeatMeldLayout::PlaceFourthTile(int seat, int middleSlot)
{
    const SeatMelds& seats = m_parts.seats;
    const MeldCounters origin = seats.Counters(seat);
    // The fourth tile stands FourthKongTileRaise design pixels above the middle tile, scaled by
    // ScaleY.
    const double raise = FourthKongTileRaise * m_parts.scale.ScaleY;
    PictureControl& fourth = m_parts.seats.Tile(m_parts.tick.LastDiscardImage);
    if (seat == 2) {
        // For the top seat x is counted from HandX in whole tile widths rather than read from the
        // middle tile, and no restacking is done.
        fourth.moveExact(origin.HandX - middleSlot * seats.TileWidth(2), origin.HandY - raise);
        return;
    }
    const QRectF middle = SlotTile(seat, middleSlot).exactGeometry();
    fourth.moveExact(middle.left(), middle.top() - raise);
    fourth.raise();
}

PictureControl& SeatMeldLayout::SlotTile(int seat, int slot)
{
    // Maps a seat's slot to its picture control through the slot's ImageIndex.
    return m_parts.seats.Tile(m_parts.seats.Slot(seat, slot).ImageIndex);
}
