#pragma once

#include "protocol/tiles.h"
#include "table/seams/seat_slots.h"

#include <cstdint>

class PictureControl;

// What the showdown and the reveal after the win ask of the table: the seat
// records, the showdown tile sizes, the revealed rows, the first winner and
// the last discard, the face-down kong tiles and the wall tiles the server
// listed, and the tile controls. Seats are relative (0 own .. 3 right). A
// seat, slot (0..17), revealed row (seat 1..3, row 0..17), kong entry (0..15),
// wall entry (0..4) or tile control (0..135) out of range is a RunTimeError.
class ShowdownTiles {
public:
    virtual ~ShowdownTiles() = default;

    virtual SeatRecord& Seat(int seat) = 0;
    virtual HandSlot& Slot(int seat, int slot) = 0;

    // TileWidth(seat) x TileHeight(seat) in pixels of the table picture.
    virtual int16_t TileWidth(int seat) const = 0;
    virtual int16_t TileHeight(int seat) const = 0;
    // Sets the view's tile size from design pixels, scaled and rounded as
    // every stored tile size is.
    virtual void SetDesignTileSize(int seat, int width, int height) = 0;

    // RevealedTile(seat, row): another seat's row-th tile shown at the
    // showdown, 0 while the row is empty.
    virtual TileCode RevealedTile(int seat, int row) const = 0;
    virtual void SetRevealedTile(int seat, int row, TileCode tile) = 0;

    // Sorts a seat's first `count` concealed slots and draws them face up in
    // the seat's view (the own seat's large faces).
    virtual void SortAndDrawHand(int seat, int count) = 0;

    // The first winner's relative seat, -1 while the hand has none.
    virtual int16_t WinnerSeat() const = 0;
    virtual TileCode LastDiscardTile() const = 0;
    virtual int LastDiscardImage() const = 0;

    // Other seats' face-down kong tiles: HandPickA the control (-1 once
    // turned up), HandPickB the tile, HandPickFlag the seat whose kong it is.
    virtual int HandPickCount() const = 0;
    virtual int16_t HandPickA(int entry) const = 0;
    virtual TileCode HandPickB(int entry) const = 0;
    virtual int16_t HandPickFlag(int entry) const = 0;
    virtual void SetHandPickA(int entry, int16_t imageIndex) = 0;

    // The wall tiles the showdown listed: ShowdownImage the wall control
    // holding each (-1 once turned up).
    virtual int ShowdownCount() const = 0;
    virtual TileCode ShowdownTile(int entry) const = 0;
    virtual int16_t ShowdownImage(int entry) const = 0;
    virtual void SetShowdownImage(int entry, int16_t imageIndex) = 0;

    virtual int16_t WallHead() const = 0;
    virtual int16_t WallTail() const = 0;
    virtual int16_t IndicatorImage() const = 0;

    virtual PictureControl& Tile(int imageIndex) = 0;
    // SetTileImage: a picture outside 0..183 is a RunTimeError.
    virtual void SetTileImage(int imageIndex, int picture) = 0;
};
