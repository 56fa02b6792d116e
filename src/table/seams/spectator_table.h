#pragma once

#include "protocol/tiles.h"
#include "protocol/voice_names.h"
#include "table/seams/hand_slot.h"
#include "table/seams/seat_slots.h"

#include <QPoint>
#include <QSize>

#include <cstdint>

class PictureControl;

// What the spectator's displays ask of the table: the seat records, the
// wall cursors, the latest discard, the special kong rows, the pools and the
// tile controls. Seats and views are relative (0 the watched seat at the
// bottom, 1 left, 2 top, 3 right). A seat or view outside 0..3, a slot
// outside 0..17, a special kong place outside 0..11, a tile control outside
// 0..135 or a tile picture outside 0..183 is a RunTimeError.
class SpectatorTable {
public:
    virtual ~SpectatorTable() = default;

    // custom(seat); its Seat field of seat 0 is the watched seat's bit.
    virtual SeatRecord& Seat(int seat) = 0;
    // custom(seat).Hand(slot).
    virtual HandSlot& Slot(int seat, int slot) = 0;
    // Detail(seat)'s fields that pick the seat's voice files.
    virtual VoiceFields SeatVoice(int seat) const = 0;

    // TileWidth(view) x TileHeight(view): the sizes the drawing in progress
    // sizes tiles with; each display sets the ones it uses.
    virtual int16_t TileWidth(int view) const = 0;
    virtual int16_t TileHeight(int view) const = 0;
    virtual void SetTileSize(int view, int16_t width, int16_t height) = 0;
    // The size of a view's pool tiles at this screen's scale.
    virtual QSize PoolTileSize(int view) const = 0;

    // WallHead: the control of the next tile drawn from the wall's head;
    // AdvanceWallHead moves it on by one (past 135 to 0).
    virtual int16_t WallHead() const = 0;
    virtual void AdvanceWallHead() = 0;
    // WallTail: the control of the next replacement tile after a kong;
    // AdvanceWallTail moves it to the lower tile of the same stack after an
    // upper one, else to the upper tile of the stack before (134, 135, 132..).
    virtual int16_t WallTail() const = 0;
    virtual void AdvanceWallTail() = 0;
    // DrawFromHead: the next single draw takes the wall's head (after a kong
    // it takes the tail).
    virtual bool DrawFromHead() const = 0;
    virtual void SetDrawFromHead(bool fromHead) = 0;

    // WildTile: -1 until the server names it; known once above 0.
    virtual TileCode WildTile() const = 0;
    // IndicatorImage: the wall control showing the turned-up indicator.
    virtual int16_t IndicatorImage() const = 0;
    // Shows the indicator face up on the wall's tail again, after a tile was
    // taken from there.
    virtual void ShowIndicatorTile() = 0;
    // SpectatorLive: a rebuild of the running hand was completed, so the
    // spectator's displays animate.
    virtual bool SpectatorLive() const = 0;

    // SpecialKongImage(seat, place): the control of a stacked one-tile kong;
    // places 0..3 red-dragon kongs, 4 on wild-tile kongs.
    virtual int16_t SpecialKongImage(int seat, int place) const = 0;
    virtual void SetSpecialKongImage(int seat, int place, int16_t imageIndex) = 0;

    // The latest discard: its tile code, its discarder's relative seat, its
    // control (-1 none) and the pool place where it lies (LastDiscardX,
    // LastDiscardY), where a claim puts the discarder's pool cursor back.
    virtual TileCode LastDiscardTile() const = 0;
    virtual void SetLastDiscardTile(TileCode tile) = 0;
    virtual int LastDiscardSeat() const = 0;
    virtual void SetLastDiscardSeat(int seat) = 0;
    virtual int LastDiscardImage() const = 0;
    virtual void SetLastDiscardImage(int imageIndex) = 0;
    virtual QPoint LastDiscardPlace() const = 0;
    virtual void SetLastDiscardPlace(QPoint place) = 0;

    // Lays a tile control at the seat's next pool place with the pool's size
    // and stacking and moves the place on, to the next line after eight; the
    // seat's tile size becomes its pool size. A right-seat tile joins the
    // right seat's list and its column is re-stacked.
    virtual void LayInPool(int seat, int16_t imageIndex) = 0;
    // RightDiscardCount: the right seat's listed pool tiles; a claim of its
    // latest discard takes one off.
    virtual int16_t RightDiscardCount() const = 0;
    virtual void SetRightDiscardCount(int16_t count) = 0;

    // MJ_Image(imageIndex).
    virtual PictureControl& Tile(int imageIndex) = 0;
    // Gives a tile control tile picture `picture` and shows it.
    virtual void SetTileImage(int imageIndex, int picture) = 0;
};
