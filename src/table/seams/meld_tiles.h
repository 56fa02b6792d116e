#pragma once

#include "protocol/tiles.h"
#include "table/seams/special_kong_tiles.h"
#include "table/seams/seat_slots.h"

#include <cstdint>

class PictureControl;

// What the meld layouts of the play actions ask of the table: the seat
// records, the per-view tile sizes, the special kong rows, the last shown
// tile and the tile controls. Seats are relative (0 own .. 3 right); a seat,
// slot (0..17), special place (0..11) or tile control (0..135) out of range
// is a RunTimeError.
class MeldTiles {
public:
    virtual ~MeldTiles() = default;

    virtual SeatRecord& Seat(int seat) = 0;
    virtual HandSlot& Slot(int seat, int slot) = 0;

    // TileWidth(seat) x TileHeight(seat) in pixels of the table picture.
    virtual int16_t TileWidth(int seat) const = 0;
    virtual int16_t TileHeight(int seat) const = 0;
    // Sets the view's tile size from design pixels, scaled and rounded as
    // every stored tile size is.
    virtual void SetDesignTileSize(int seat, int width, int height) = 0;

    virtual SpecialKongTiles SpecialKongs() const = 0;
    // SpecialKongImage(seat, place): the tile control laid there.
    virtual int16_t SpecialKongImage(int seat, int place) const = 0;
    virtual void SetSpecialKongImage(int seat, int place, int16_t imageIndex) = 0;

    // LastDiscardImage and LastDiscardTile: the tile a win by robbing a kong
    // or the next kong of a discard takes.
    virtual int LastDiscardImage() const = 0;
    virtual void SetLastDiscardImage(int imageIndex) = 0;
    virtual TileCode LastDiscardTile() const = 0;
    virtual void SetLastDiscardTile(TileCode tile) = 0;
    // After a kong: the replacement comes from the back of the wall and the
    // next draw files no discard into a pool.
    virtual void TakeReplacementFromBack() = 0;

    virtual PictureControl& Tile(int imageIndex) = 0;
    // SetTileImage: a picture outside 0..183 is a RunTimeError.
    virtual void SetTileImage(int imageIndex, int picture) = 0;
};
