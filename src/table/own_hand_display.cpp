/*
 * Backs the play actions' view of the own hand with the shared table data. Nearly every method
 * reads or writes relative seat 0 of TableState, or the last discard control in TickState, and
 * checks slot indices against HandSlotCount before touching the hand array. The display methods
 * move and repaint tile controls and store the own tile size, scaled by the screen scale, in
 * TileWidth[0] and TileHeight[0]. Later placement reads those fields, so the size has to be set
 * before the control is placed.
 */
#include "table/own_hand_display.h"

#include "core/tick_state.h"
#include "protocol/run_time_error.h"
#include "table/hand_order.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"
#include "ui/table_controls.h"

#include <QRectF>

namespace {

void CheckSlot(int slot)
{
    // Every slot accessor throws here rather than index past the hand array.
    if (slot < 0 || slot >= HandSlotCount)
        throw RunTimeError("hand slot out of range");
}

} // namespace

OwnHandDisplay::OwnHandDisplay(TableState& table, TickState& tick, TileImages& tiles, TableControls& controls,
                               const ScreenScale& scale)
    : m_table(table)
    , m_tick(tick)
    , m_tiles(tiles)
    , m_controls(controls)
    , m_scale(scale)
{
}

uint8_t OwnHandDisplay::OwnSeat() const
{
    return m_table.custom[0].Seat;
}

int16_t OwnHandDisplay::HandY() const
{
    return m_table.custom[0].HandY;
}

int16_t OwnHandDisplay::ConcealedCount() const
{
    return m_table.custom[0].ConcealedCount;
}

int OwnHandDisplay::HandSlotOfImage(int imageIndex) const
{
    return ::HandSlotOfImage(m_table, imageIndex);
}

bool OwnHandDisplay::IsHandTileImage(int imageIndex) const
{
    return ::IsHandTileImage(m_table, imageIndex);
}

int OwnHandDisplay::LastConcealedSlot() const
{
    const SeatRecord& own = m_table.custom[0];
    return own.FirstConcealed + own.ConcealedCount - 1;
}

TileCode OwnHandDisplay::SlotTile(int slot) const
{
    CheckSlot(slot);
    return m_table.custom[0].Hand[slot].Tile;
}

int16_t OwnHandDisplay::SlotImage(int slot) const
{
    CheckSlot(slot);
    return m_table.custom[0].Hand[slot].ImageIndex;
}

HandSlot OwnHandDisplay::Slot(int slot) const
{
    CheckSlot(slot);
    return m_table.custom[0].Hand[slot];
}

void OwnHandDisplay::SetSlot(int slot, const HandSlot& value)
{
    CheckSlot(slot);
    m_table.custom[0].Hand[slot] = value;
}

int16_t OwnHandDisplay::FirstConcealed() const
{
    return m_table.custom[0].FirstConcealed;
}

int16_t OwnHandDisplay::MeldCursor() const
{
    return m_table.custom[0].MeldCursor;
}

bool OwnHandDisplay::HasExposedMeld() const
{
    return m_table.HasExposedMeld[0];
}

int16_t OwnHandDisplay::OperationCount() const
{
    return m_table.OperationCount;
}

const std::array<std::array<int16_t, 10>, 4>& OwnHandDisplay::SeenCount() const
{
    return m_table.SeenCount;
}

VoiceFields OwnHandDisplay::OwnVoice() const
{
    const PlayerDetail& detail = m_table.Detail[0];
    return VoiceFields{detail.Dialect, detail.VoiceCode, detail.Sex, detail.VoiceSet};
}

TileCode OwnHandDisplay::LastDiscardTile() const
{
    return m_table.LastDiscardTile;
}

int16_t OwnHandDisplay::LastDiscardImage() const
{
    return static_cast<int16_t>(m_tick.LastDiscardImage);
}

TileCode OwnHandDisplay::WildTile() const
{
    return m_table.WildTile;
}

TileCode OwnHandDisplay::IndicatorTile() const
{
    return m_table.IndicatorTile;
}

TileCode OwnHandDisplay::SecondPiziTile() const
{
    return m_table.SecondPiziTile;
}

int16_t OwnHandDisplay::SpecialKongMode() const
{
    return m_table.SpecialKongMode;
}

bool OwnHandDisplay::CanDiscard() const
{
    return m_table.CanDiscard != 0;
}

void OwnHandDisplay::SetCanDiscard(bool allowed)
{
    // True is stored as -1; CanDiscard() tests for non-zero, so -1 reads as allowed.
    m_table.CanDiscard = allowed ? -1 : 0;
}

void OwnHandDisplay::LiftHandTile(int imageIndex)
{
    const SeatRecord& own = m_table.custom[0];
    PictureControl& pointed = m_tiles.Tile(imageIndex);
    // A tile that is already lifted, or is not in the hand row, is left alone. Otherwise any
    // concealed tile at the lifted height drops back to the row before the pointed one goes up.
    if (pointed.y() != own.HandY)
        return;
    const int lifted = own.HandY - LiftPixels;
    for (int k = own.FirstConcealed; k < own.FirstConcealed + own.ConcealedCount; ++k) {
        CheckSlot(k);
        PictureControl& tile = m_tiles.Tile(own.Hand[k].ImageIndex);
        if (tile.y() == lifted)
            tile.moveExact(tile.exactGeometry().left(), own.HandY);
    }
    pointed.moveExact(pointed.exactGeometry().left(), lifted);
}

QSize OwnHandDisplay::OwnTileSize() const
{
    return QSize(m_table.TileWidth[0], m_table.TileHeight[0]);
}

void OwnHandDisplay::UseHandTileSize()
{
    SetOwnTileSize(HandTileWidth, HandTileHeight);
}

void OwnHandDisplay::SortAndDrawHand()
{
    ::SortAndDrawHand(m_table, m_tiles, 0, m_table.custom[0].ConcealedCount);
}

void OwnHandDisplay::SetTileImage(int imageIndex, int picture)
{
    m_tiles.SetTileImage(imageIndex, picture);
}

void OwnHandDisplay::ShowOwnDiscard(int imageIndex, TileCode tile)
{
    // The discard size is stored first because the new geometry takes its width and height from
    // TileWidth[0] and TileHeight[0].
    SetOwnTileSize(DiscardTileWidth, DiscardTileHeight);
    m_table.LastDiscardSeat = 0;
    m_tick.LastDiscardImage = imageIndex;
    m_tiles.SetTileImage(imageIndex, TilePictureIndex(0, tile));
    // Centred by the hand tile's size, so the smaller tile sits a little
    // off the exact centre.
    PictureControl& control = m_tiles.Tile(imageIndex);
    // Example at scale 1: a 48 by 78 control, centred by that size but given 36 by 50, has its own
    // centre 6 pixels left of and 14 pixels above the true centre.
    const QRectF before = control.exactGeometry();
    const PictureControl& table = *m_controls.Pic1;
    control.setExactGeometry(QRectF((table.width() - before.width()) / 2, (table.height() - before.height()) / 2,
                                    m_table.TileWidth[0], m_table.TileHeight[0]));
    control.lower();
}

void OwnHandDisplay::UseDesignHandTileSize()
{
    // Unlike UseHandTileSize, this stores the design size without scaling.
    m_table.TileWidth[0] = HandTileWidth;
    m_table.TileHeight[0] = HandTileHeight;
}

void OwnHandDisplay::ShowWinningDiscardInRow()
{
    const SeatRecord& own = m_table.custom[0];
    const int last = own.FirstConcealed + own.ConcealedCount - 1;
    CheckSlot(last);
    // The winning discard goes one design tile width right of the last concealed control, at
    // design size. The concealed count stays as it is.
    const double left = m_tiles.Tile(own.Hand[last].ImageIndex).exactGeometry().left() + HandTileWidth;
    const int discard = m_tick.LastDiscardImage;
    m_tiles.Tile(discard).setExactGeometry(QRectF(left, own.HandY, HandTileWidth, HandTileHeight));
    m_tiles.SetTileImage(discard, TilePictureIndex(0, m_table.LastDiscardTile));
}

void OwnHandDisplay::TakeOutOfHand(int slot)
{
    SetOwnTileSize(HandTileWidth, HandTileHeight);
    SeatRecord& own = m_table.custom[0];
    CheckSlot(slot);
    // Each later slot, with its control, moves down one place, and its control goes to HandX plus
    // k tile widths counted from slot 0. Example: with slots 4 to 6 held and slot 5 taken, slot 6
    // moves into 5, slots 4 and 5 are sorted and the count drops to 2. Slot 6 keeps a stale copy
    // outside the count.
    for (int k = slot; k <= own.FirstConcealed + own.ConcealedCount - 2; ++k) {
        CheckSlot(k + 1);
        own.Hand[k] = own.Hand[k + 1];
        m_tiles.Tile(own.Hand[k].ImageIndex).moveExact(own.HandX + m_table.TileWidth[0] * k, own.HandY);
    }
    ::SortAndDrawHand(m_table, m_tiles, 0, own.ConcealedCount - 1);
    --own.ConcealedCount;
}

void OwnHandDisplay::DropLastConcealed()
{
    // Only the count drops; the last slot's control is neither moved nor hidden here.
    --m_table.custom[0].ConcealedCount;
}

void OwnHandDisplay::SetOwnTileSize(int width, int height)
{
    // Example: 48 by 78 at scale 0.8 is stored as 38 by 62.
    m_table.TileWidth[0] = RoundHalfEven(width * m_scale.ScaleX);
    m_table.TileHeight[0] = RoundHalfEven(height * m_scale.ScaleY);
}
