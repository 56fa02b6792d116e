#pragma once

#include "protocol/tiles.h"
#include "protocol/voice_names.h"
#include "table/seams/hand_slot.h"

#include <QSize>

#include <array>
#include <cstdint>

// What the play actions ask of the table about the own seat's hand: its
// concealed slots, the discard flag, and the displays that move its tiles.
// Slots are indexes into the seat's hand (0..17); tile controls are indexes
// of MJ_Image (0..135).
class OwnHand {
public:
    // How far a pointed-at hand tile stands above the row, in pixels at
    // either scale.
    static constexpr int LiftPixels = 10;

    virtual ~OwnHand() = default;

    // custom(0).Seat: the own seat bit, 0 while unknown.
    virtual uint8_t OwnSeat() const = 0;
    // The top of a resting own hand tile, in pixels of the table picture.
    virtual int16_t HandY() const = 0;
    virtual int16_t ConcealedCount() const = 0;
    // The own concealed slot a tile control shows, -1 when none.
    virtual int HandSlotOfImage(int imageIndex) const = 0;
    virtual bool IsHandTileImage(int imageIndex) const = 0;
    // The last concealed slot (FirstConcealed + ConcealedCount - 1).
    virtual int LastConcealedSlot() const = 0;
    // A slot's tile code and tile control; a slot outside 0..17 is a
    // RunTimeError.
    virtual TileCode SlotTile(int slot) const = 0;
    virtual int16_t SlotImage(int slot) const = 0;
    // Whole slots, as the claims copy them into the meld slots; a slot
    // outside 0..17 is a RunTimeError.
    virtual HandSlot Slot(int slot) const = 0;
    virtual void SetSlot(int slot, const HandSlot& value) = 0;
    virtual int16_t FirstConcealed() const = 0;
    // The last slot the next meld fills.
    virtual int16_t MeldCursor() const = 0;
    // True once the own seat has a chow, pung or exposed kong this hand.
    virtual bool HasExposedMeld() const = 0;
    // OperationCount: the operations reported this hand.
    virtual int16_t OperationCount() const = 0;
    // SeenCount: tiles of each kind seen on the table this hand, by suit
    // index and rank 1..9.
    virtual const std::array<std::array<int16_t, 10>, 4>& SeenCount() const = 0;
    // Detail(0)'s fields that pick the own voice files.
    virtual VoiceFields OwnVoice() const = 0;

    // The discard lying in the table's centre and its tile control.
    virtual TileCode LastDiscardTile() const = 0;
    virtual int16_t LastDiscardImage() const = 0;
    // The tiles a one-tile kong may be declared with alone; WildTile is -1
    // until the server names it.
    virtual TileCode WildTile() const = 0;
    virtual TileCode IndicatorTile() const = 0;
    virtual TileCode SecondPiziTile() const = 0;
    // 2: the red dragon is a special tile; 3: IndicatorTile and SecondPiziTile are.
    virtual int16_t SpecialKongMode() const = 0;

    // True while a click on an own hand tile discards it.
    virtual bool CanDiscard() const = 0;
    virtual void SetCanDiscard(bool allowed) = 0;

    // Puts every lifted concealed tile back on the row and lifts this one,
    // when it stands on the row; a lifted one stays lifted.
    virtual void LiftHandTile(int imageIndex) = 0;
    // TileWidth(0) and TileHeight(0).
    virtual QSize OwnTileSize() const = 0;
    // The own tile size is the hand size.
    virtual void UseHandTileSize() = 0;
    // Sorts the concealed slots by their codes and redraws them.
    virtual void SortAndDrawHand() = 0;
    // Gives a tile control tile picture `picture` (0..183).
    virtual void SetTileImage(int imageIndex, int picture) = 0;
    // The own discard display: the tile control shows the tile lying in the
    // own view at the discard size near the table's centre, behind the other
    // tiles, and is the table's last discard, of the own seat. The own tile
    // size stays the discard size.
    virtual void ShowOwnDiscard(int imageIndex, TileCode tile) = 0;
    // The own tile size is the design's hand size, whatever the scale, as
    // an automatic win leaves it.
    virtual void UseDesignHandTileSize() = 0;
    // A win declared on another seat's discard: the discard stands in the
    // row after the last concealed tile, at the design's hand tile size.
    virtual void ShowWinningDiscardInRow() = 0;
    // After a discard by hand: the own tile size is the hand size again, the
    // slot leaves the concealed hand, the tiles after it close up, and the
    // hand is sorted and redrawn.
    virtual void TakeOutOfHand(int slot) = 0;
    // After a discard of the last concealed slot on a time-out: the hand
    // only counts one tile fewer.
    virtual void DropLastConcealed() = 0;
};
