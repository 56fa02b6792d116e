/*
 * Moves a claimed or declared meld out of a spectator seat's concealed row into its meld slots.
 * The seat record's MeldCursor, FirstConcealed and ConcealedCount index the table's slots: a meld
 * fills slots MeldCursor-2..MeldCursor. The concealed run's front tiles are copied into those
 * slots, and FirstConcealed and MeldCursor then move on by three. Copying a slot copies the whole
 * HandSlot, image index included. The PictureControl behind each meld slot is then placed, given
 * its face or back picture, and restacked. A claim from a discard first puts the discarder's pool
 * position back through TakeBackLatestDiscard.
 */
#include "spectator/spectator_meld_regrouping.h"

#include "protocol/operation_codes.h"
#include "protocol/tiles.h"
#include "spectator/sixteen_bit.h"
#include "spectator/spectator_geometry.h"
#include "table/seams/meld_places.h"
#include "table/seams/spectator_table.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QRectF>

namespace {

// Chows and pungs stack to the front at the watched and left views; kongs do so only at the left
// view.
MeldStacking ChowOrPungStacking(int view)
{
    switch (view) {
    case 0:
    case 1:
        return MeldStacking::ToFront;
    case 3:
        return MeldStacking::ToBack;
    default:
        return MeldStacking::Unchanged;
    }
}

MeldStacking KongStacking(int view)
{
    switch (view) {
    case 1:
        return MeldStacking::ToFront;
    case 3:
        return MeldStacking::ToBack;
    default:
        return MeldStacking::Unchanged;
    }
}

} // namespace

int SpectatorFacePicture(int view, int16_t word)
{
    // The four winds declared as one kong have no suit and rank: they show
    // their set picture, as the player's own view does.
    if (word == FourWindsSetCode)
        return FourWindsPictures + view;
    const int suitBits = (word >> 4) & 15;
    const int rank = word & 15;
    // Pictures come in blocks of PicturesPerView per view, nine per suit, rank 1 first: if
    // BitToIndex gives 2 and the rank is 3, the result is PicturesPerView * view + 20.
    return PicturesPerView * view + 9 * BitToIndex(static_cast<uint8_t>(suitBits)) + rank - 1;
}

void Restack(PictureControl& tile, MeldStacking stacking)
{
    if (stacking == MeldStacking::ToFront)
        tile.raise();
    else if (stacking == MeldStacking::ToBack)
        tile.lower();
}

SpectatorMeldRegrouping::SpectatorMeldRegrouping(SpectatorTable& table, const ScreenScale& scale)
    : m_table(table)
    , m_scale(scale)
{
}

void SpectatorMeldRegrouping::RegroupChowOrPung(int16_t op, int seat, const std::array<int16_t, 3>& tiles)
{
    // The claimed tile leaves the pool, so the discarder's next discard goes where this one lay.
    TakeBackLatestDiscard();
    SeatRecord& record = m_table.Seat(seat);
    const int mc = record.MeldCursor;
    const int fc = record.FirstConcealed;
    const int cc = record.ConcealedCount;
    // Two tiles from the front of the run plus the discard form the meld; the third slot gets only
    // its ImageIndex, while its Status and Tile stay as they were unless the pung marking below
    // sets them.
    m_table.Slot(seat, mc - 2) = m_table.Slot(seat, fc);
    m_table.Slot(seat, mc - 1) = m_table.Slot(seat, fc + 1);
    m_table.Slot(seat, mc).ImageIndex = Checked16(m_table.LastDiscardImage());
    // Only a pung is marked: a later one-tile kong may extend it, never a chow.
    if (op == Operation::Pung) {
        for (int j = 0; j < 3; ++j) {
            HandSlot& slot = m_table.Slot(seat, mc - 2 + j);
            slot.Status = SlotPung;
            slot.Tile = tiles[j];
        }
    }
    // The third tile of the run's start goes to the run's end.
    m_table.Slot(seat, fc + cc) = m_table.Slot(seat, fc + 2);
    record.ConcealedCount = Checked16(cc - 2L);
    record.FirstConcealed = Checked16(fc + 3L);

    const QSize meld(m_table.TileWidth(seat), m_table.TileHeight(seat));
    for (int j = 0; j < 3; ++j) {
        const int slot = mc - 2 + j;
        const int image = m_table.Slot(seat, slot).ImageIndex;
        PictureControl& tile = m_table.Tile(image);
        // The meld tiles use the seat's meld tile size, which may differ from the hand size that
        // PutNewestBackInRow uses.
        tile.setExactGeometry(QRectF(MeldPlace(seat, slot), meld));
        m_table.SetTileImage(image, SpectatorFacePicture(seat, tiles[j]));
        Restack(tile, ChowOrPungStacking(seat));
    }
    // The cursor moves three slots, so the next meld starts after this one.
    record.MeldCursor = Checked16(mc + 3L);
    // The watched row keeps its gaps; the others close up at the end.
    if (seat != 0)
        PutNewestBackInRow(seat);
}

void SpectatorMeldRegrouping::RegroupKong(int16_t op, int seat, const std::array<int16_t, 3>& tiles)
{
    const bool concealed = op == Operation::ConcealedKong;
    m_table.SetDrawFromHead(false);
    if (!concealed)
        TakeBackLatestDiscard();
    SeatRecord& record = m_table.Seat(seat);
    const int mc = record.MeldCursor;
    const int fc = record.FirstConcealed;
    const int cc = record.ConcealedCount;
    // The slots are filled in reverse: the run's first tile goes to MeldCursor, and its third goes
    // to MeldCursor-2.
    m_table.Slot(seat, mc) = m_table.Slot(seat, fc);
    m_table.Slot(seat, mc - 1) = m_table.Slot(seat, fc + 1);
    m_table.Slot(seat, mc - 2) = m_table.Slot(seat, fc + 2);
    // A concealed kong's fourth tile is the seat's newest tile.
    if (concealed)
        m_table.SetLastDiscardImage(m_table.Slot(seat, fc + cc - 1).ImageIndex);
    // For an exposed kong the fourth tile is the claimed discard; for a concealed kong it was just
    // set from the newest slot, so both cases read it back here.
    const int fourthImage = m_table.LastDiscardImage();
    PictureControl& fourth = m_table.Tile(fourthImage);
    fourth.raise();
    // Three tiles leave the front of the run here. A concealed kong also loses its newest tile at
    // the end, so its count drops by four in all.
    record.ConcealedCount = Checked16(cc - 3L);
    record.FirstConcealed = Checked16(fc + 3L);

    const QSize meld(m_table.TileWidth(seat), m_table.TileHeight(seat));
    for (int slot = mc - 2; slot <= mc; ++slot)
        SlotTile(seat, slot).resizeExact(meld.width(), meld.height());
    fourth.resizeExact(meld.width(), meld.height());

    // Another seat's concealed kong lies face down; the watched seat's
    // exposed kong shows the claimed tile on all three.
    for (int j = 0; j < 3; ++j) {
        const int slot = mc - 2 + j;
        const int image = m_table.Slot(seat, slot).ImageIndex;
        PictureControl& tile = m_table.Tile(image);
        const QPointF place = MeldPlace(seat, slot);
        tile.moveExact(place.x(), place.y());
        int picture = LyingBackOf(seat);
        if (!concealed)
            picture = SpectatorFacePicture(seat, seat == 0 ? tiles[2] : tiles[j]);
        m_table.SetTileImage(image, picture);
        Restack(tile, KongStacking(seat));
    }

    const double raise = FourthKongTileRaise * m_scale.ScaleY;
    const QRectF middle = SlotTile(seat, mc - 1).exactGeometry();
    // The top seat's fourth tile is placed from the hand origin, (mc-1) tile widths to the left:
    // HandX 800, mc 5 and width 36 give 656. The watched seat keeps the middle tile's left but
    // rises from the hand origin's height.
    if (seat == 2)
        fourth.moveExact(Checked16(record.HandX - Checked16((mc - 1L) * m_table.TileWidth(2))), record.HandY - raise);
    else if (seat == 0)
        fourth.moveExact(middle.left(), record.HandY - raise);
    else
        fourth.moveExact(middle.left(), middle.top() - raise);
    const bool faceDown = concealed && seat != 0;
    // The fourth tile is face down only in another seat's concealed kong; the watched seat sees
    // its own concealed kong's fourth tile face up.
    m_table.SetTileImage(fourthImage, faceDown ? LyingBackOf(seat) : SpectatorFacePicture(seat, tiles[2]));
    if (seat == 1 || seat == 3)
        fourth.raise();

    if (concealed)
        record.ConcealedCount = Checked16(record.ConcealedCount - 1L);
    record.MeldCursor = Checked16(mc + 3L);
}

void SpectatorMeldRegrouping::TakeBackLatestDiscard()
{
    // The discarder's pool position returns to the last discard's place. The right seat also keeps
    // a separate discard count, which is lowered by one here.
    const int discarder = m_table.LastDiscardSeat();
    SeatRecord& pool = m_table.Seat(discarder);
    const QPoint place = m_table.LastDiscardPlace();
    pool.PoolX = Checked16(place.x());
    pool.PoolY = Checked16(place.y());
    if (discarder == 3)
        m_table.SetRightDiscardCount(Checked16(m_table.RightDiscardCount() - 1L));
}

PictureControl& SpectatorMeldRegrouping::SlotTile(int seat, int slot)
{
    return m_table.Tile(m_table.Slot(seat, slot).ImageIndex);
}

QPointF SpectatorMeldRegrouping::MeldPlace(int seat, int slot)
{
    const SeatRecord& record = m_table.Seat(seat);
    return MeldSlotPlace(seat, slot, QPoint(record.HandX, record.HandY),
                         QSize(m_table.TileWidth(seat), m_table.TileHeight(seat)), m_scale.ScaleX, m_scale.ScaleY);
}

void SpectatorMeldRegrouping::PutNewestBackInRow(int seat)
{
    const SeatRecord& record = m_table.Seat(seat);
    // The newest concealed tile is the last of the run; it is moved to its own hand slot so the
    // row closes up after the claim.
    const int last = record.FirstConcealed + record.ConcealedCount - 1;
    // The hand's own tile size, not the meld size the claim draws with.
    const int16_t handWidth = static_cast<int16_t>(HandTileSize(seat, m_scale.ScaleX, m_scale.ScaleY).width());
    const QPointF place = HandSlotPlace(seat, last, QPoint(record.HandX, record.HandY), handWidth, m_scale.ScaleX);
    SlotTile(seat, last).moveExact(place.x(), place.y());
}
