/*
 * Shows a watched table's deals, draws and discards. SpectatorGiveTiles first sizes the hand tiles
 * and checks and grows the seat's concealed count. It then lays wall tiles face down: for the
 * watched seat, a single draw set apart or a batch in order; for other seats, pictures only. A
 * single tile while the head flag is off comes from the wall tail, everything else from the head.
 * SpectatorShowDiscard turns the seat's newest hand tile into the discard, speaks it, enlarges it
 * once the table is live, lays it in the pool and lowers the count. Most of these steps run
 * through SkippingOnError, so one failing step does not stop the rest.
 */
#include "spectator/spectator_tile_displays.h"

#include "core/sound_player.h"
#include "core/sound_state.h"
#include "protocol/run_time_error.h"
#include "protocol/tiles.h"
#include "protocol/voice_names.h"
#include "spectator/skipping_steps.h"
#include "spectator/spectator_geometry.h"
#include "spectator/spectator_hold.h"
#include "table/seams/spectator_table.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"
#include "ui/table_controls.h"

#include <limits>

namespace {

// Larger counts are refused before any slot or count changes.
constexpr int MostTilesGiven = 4;
// The watched seat's wild-tile kongs occupy special kong places 4 onwards, one place per kong.
constexpr int FirstWildKongPlace = 4;
// How long the enlarged discard stays shown, in seconds.
constexpr float EnlargedHoldSeconds = 1.0f;

void Stack(PictureControl& tile, HandStacking stacking)
{
    // Unchanged leaves the tile where it is in the stacking order.
    if (stacking == HandStacking::ToFront)
        tile.raise();
    else if (stacking == HandStacking::ToBack)
        tile.lower();
}

// Discards of the bottom and right seats lie behind the table's other
// tiles, those of the left and top seats in front.
void StackDiscard(PictureControl& tile, int seat)
{
    if (seat == 0 || seat == 3)
        tile.lower();
    else
        tile.raise();
}

} // namespace

SpectatorTileDisplays::SpectatorTileDisplays(SpectatorTileParts parts)
    : m_parts(parts)
{
}

void SpectatorTileDisplays::SetHandSizes()
{
    for (int view = 0; view < 4; ++view) {
        // All four views get hand sizes on every give, whatever the seat, because the discard and
        // operation displays leave pool, hand-after-discard or meld sizes set.
        const QSize size = HandTileSize(view, m_parts.scale.ScaleX, m_parts.scale.ScaleY);
        m_parts.table.SetTileSize(view, static_cast<int16_t>(size.width()), static_cast<int16_t>(size.height()));
    }
}

void SpectatorTileDisplays::SpectatorGiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles)
{
    SpectatorTable& table = m_parts.table;
    const int seat = RelativeSeat(table.Seat(0).Seat, seatBit);
    SetHandSizes();

    SeatRecord& record = table.Seat(seat);
    // The next free slot follows the concealed run. For example, first 2 and count 5 give slot 7,
    // and a batch of 4 then needs slots 7..10 within HandSlotCount.
    const int slot = record.FirstConcealed + record.ConcealedCount;
    // Both checks run before the count changes, so a refused give leaves the seat record as it
    // was.
    if (count > MostTilesGiven)
        throw RunTimeError("more tiles than a deal batch");
    if (slot < 0 || slot + count > HandSlotCount)
        throw RunTimeError("hand row full");
    record.ConcealedCount = static_cast<int16_t>(record.ConcealedCount + count);

    // A single tile for the watched seat is a draw whose code sits in word 3; any other count for
    // that seat is a batch using words 0..count-1.
    if (seat == 0 && count == 1)
        GiveWatchedDraw(slot, tiles);
    else if (seat == 0)
        GiveWatchedBatch(slot, count, tiles);
    else
        GiveOther(seat, slot, count);
    // After any give, the next single draw is taken from the wall head unless the flag is cleared
    // again.
    table.SetDrawFromHead(true);
}

// The drawn tile stands half a tile apart once the wild tile is known, and
// always after a kong; the tiles before it go back into the row first.
void SpectatorTileDisplays::GiveWatchedDraw(int slot, const std::array<int16_t, 4>& tiles)
{
    SpectatorTable& table = m_parts.table;
    const SeatRecord& watched = table.Seat(0);
    const QPoint origin(watched.HandX, watched.HandY);
    const int16_t width = table.TileWidth(0);
    // A wild tile above 0 marks play; before that the row is still being dealt and is not laid
    // again.
    const bool wildKnown = table.WildTile() > 0;
    if (wildKnown) {
        // Every concealed slot before the new one is put back at its plain row place before the
        // new tile is placed.
        for (int i = watched.FirstConcealed; i < slot; ++i) {
            const QPointF place = HandSlotPlace(0, i, origin, width, m_parts.scale.ScaleX);
            table.Tile(table.Slot(0, i).ImageIndex).moveExact(place.x(), place.y());
        }
    }

    HandSlot& target = table.Slot(0, slot);
    // Only the low byte of the word is the tile code.
    target.Tile = static_cast<TileCode>(tiles[3] & 0xFF);
    target.Status = SlotConcealed;
    const bool fromHead = table.DrawFromHead();
    const int16_t image = fromHead ? table.WallHead() : table.WallTail();
    target.ImageIndex = image;
    PictureControl& tile = table.Tile(image);
    // Even the watched seat's tile shows its standing back; its code is kept only in the slot.
    table.SetTileImage(image, StandingBackOf(0));
    const QPointF place = HandSlotPlace(0, slot, origin, width, m_parts.scale.ScaleX);
    // A tail draw is always set apart, and a head draw only once the wild tile is known. With
    // width 48, the tile lands 24 pixels right of its slot place.
    const double apart = !fromHead || wildKnown ? width / 2.0 : 0.0;
    tile.setExactGeometry(QRectF(place.x() + apart, place.y(), width, table.TileHeight(0)));
    // A tail draw also shows the indicator tile again after the tail moves.
    if (fromHead) {
        table.AdvanceWallHead();
    } else {
        table.AdvanceWallTail();
        table.ShowIndicatorTile();
    }
}

void SpectatorTileDisplays::GiveWatchedBatch(int slot, uint8_t count, const std::array<int16_t, 4>& tiles)
{
    SpectatorTable& table = m_parts.table;
    // Word k goes to slot+k, each from the current wall head, which advances after every tile.
    for (int k = 0; k < count; ++k, ++slot) {
        const int16_t image = table.WallHead();
        HandSlot& target = table.Slot(0, slot);
        target.Tile = static_cast<TileCode>(tiles[k] & 0xFF);
        target.Status = SlotConcealed;
        target.ImageIndex = image;
        LayInHand(0, slot, image);
        table.AdvanceWallHead();
    }
}

void SpectatorTileDisplays::LayInHand(int seat, int slot, int16_t image)
{
    SpectatorTable& table = m_parts.table;
    const SeatRecord& record = table.Seat(seat);
    const int16_t width = table.TileWidth(seat);
    const QPointF place =
        HandSlotPlace(seat, slot, QPoint(record.HandX, record.HandY), width, m_parts.scale.ScaleX);
    PictureControl& tile = table.Tile(image);
    tile.setExactGeometry(QRectF(place, QSizeF(width, table.TileHeight(seat))));
    table.SetTileImage(image, StandingBackOf(seat));
    // The seat's new-tile stacking rule decides whether the tile is raised, lowered or left where
    // it is.
    Stack(tile, NewHandTileStacking(seat));
}

// Only the watched seat's tile codes are known; the others' slots hold just
// the picture.
void SpectatorTileDisplays::GiveOther(int seat, int slot, uint8_t count)
{
    SpectatorTable& table = m_parts.table;
    // The lambda captures slot by reference, so the loop's ++slot sends each head tile to the next
    // slot.
    auto give = [&](int16_t image) {
        LayInHand(seat, slot, image);
        HandSlot& target = table.Slot(seat, slot);
        target.ImageIndex = image;
        target.Status = SlotConcealed;
    };
    // Only a single tile while the head flag is off comes from the tail and brings the indicator
    // back; batches always come from the head.
    if (count == 1 && !table.DrawFromHead()) {
        give(table.WallTail());
        table.AdvanceWallTail();
        table.ShowIndicatorTile();
    } else {
        for (int k = 0; k < count; ++k, ++slot) {
            give(table.WallHead());
            table.AdvanceWallHead();
        }
    }
    // Laying the left seat's tiles can raise them, so the watched seat's wild kongs are raised
    // again afterwards to stay on top.
    if (seat == 1)
        KeepWildKongsInFront();
}

// The watched seat's stacked wild-tile kongs lie over the left seat's row.
void SpectatorTileDisplays::KeepWildKongsInFront()
{
    SpectatorTable& table = m_parts.table;
    const int kongs = table.Seat(0).WildKongCount;
    for (int k = 0; k < kongs; ++k)
        table.Tile(table.SpecialKongImage(0, FirstWildKongPlace + k)).raise();
}

void SpectatorTileDisplays::SpectatorShowDiscard(uint8_t seatBit, int16_t tile)
{
    SpectatorTable& table = m_parts.table;
    // The discard code is recorded first, so it is kept even when later steps are skipped.
    table.SetLastDiscardTile(tile);
    const int seat = RelativeSeat(table.Seat(0).Seat, seatBit);

    SkippingOnError("the discard's voice", [&] { SayTile(seat, tile); });
    SkippingOnError("the latest discarder", [&] { table.SetLastDiscardSeat(seat); });
    SkippingOnError("the pool size", [&] {
        // The seat's size switches to the pool size before the tile is enlarged and laid, so
        // ShowEnlarged bases its size on the pool tile.
        const QSize pool = table.PoolTileSize(seat);
        table.SetTileSize(seat, static_cast<int16_t>(pool.width()), static_cast<int16_t>(pool.height()));
    });
    const int image = TurnNewestHandTile(seat, tile);
    if (table.SpectatorLive())
        SkippingOnError("the enlarged discard", [&] { ShowEnlarged(seat, image); });

    SeatRecord& record = table.Seat(seat);
    // The pool position is read before laying, so the last-discard place is where the pool stood
    // for this discard.
    const QPoint laidAt(record.PoolX, record.PoolY);
    SkippingOnError("laying the discard", [&] { table.LayInPool(seat, static_cast<int16_t>(image)); });
    table.SetLastDiscardPlace(laidAt);

    const QSize hand = HandTileSizeAfterDiscard(seat, m_parts.scale.ScaleX, m_parts.scale.ScaleY);
    // Only this seat's size goes back to a hand size; the other views keep theirs.
    table.SetTileSize(seat, static_cast<int16_t>(hand.width()), static_cast<int16_t>(hand.height()));
    SkippingOnError("the concealed count", [&] {
        // The count drops by one, but at the int16_t minimum the decrement is refused instead of
        // wrapping.
        if (record.ConcealedCount == std::numeric_limits<int16_t>::min())
            throw RunTimeError("concealed count out of range");
        --record.ConcealedCount;
    });
    // The indicator is raised last, so it stays over the discard just laid.
    SkippingOnError("the indicator in front", [&] { table.Tile(table.IndicatorImage()).raise(); });
}

void SpectatorTileDisplays::SayTile(int seat, int16_t tile)
{
    // With sound off, nothing is played or changed in volume.
    if (!m_parts.sound.SoundOn)
        return;
    const QString file = VoiceFileName(m_parts.sound.VoicePath, m_parts.table.SeatVoice(seat), TileVoiceEnding(tile));
    m_parts.player.PlaySoundFile(file, false);
    m_parts.player.SetSoundVolume(SoundPlayer::FullVolume);
}

// The hands are face down, so the discarder's newest tile becomes the
// discard. A seat with no tile in that slot gives no picture (-1): the
// steps that would move one are left out.
int SpectatorTileDisplays::TurnNewestHandTile(int seat, int16_t tile)
{
    SpectatorTable& table = m_parts.table;
    int image = -1;
    SkippingOnError("finding the discarded tile", [&] {
        const SeatRecord& record = table.Seat(seat);
        // The newest tile is the last of the concealed run: first 0 and count 14 give slot 13.
        image = table.Slot(seat, record.FirstConcealed + record.ConcealedCount - 1).ImageIndex;
    });
    // The image is recorded even when finding it failed, and it then stays -1.
    table.SetLastDiscardImage(image);
    SkippingOnError("the discard's face", [&] {
        // A code that is not a tile leaves the picture unchanged.
        if (!IsTile(tile))
            throw RunTimeError("discard code is no tile");
        table.SetTileImage(image, TilePictureIndex(seat, tile));
    });
    return image;
}

void SpectatorTileDisplays::ShowEnlarged(int seat, int image)
{
    SpectatorTable& table = m_parts.table;
    PictureControl& tile = table.Tile(image);
    // The enlarged size comes from the seat's current tile size and is centred within Pic1's width
    // and height.
    const QSizeF size = EnlargedDiscardSize(QSize(table.TileWidth(seat), table.TileHeight(seat)));
    const PictureControl& picture = *m_parts.controls.Pic1;
    tile.setExactGeometry(QRectF(CentredIn(QSizeF(picture.width(), picture.height()), size), size));
    StackDiscard(tile, seat);
    // The tile is held shown on the table clock for EnlargedHoldSeconds.
    HoldShown(m_parts.clock, EnlargedHoldSeconds, {&tile});
}
