#pragma once

#include "protocol/tiles.h"
#include "table/seams/special_kong_tiles.h"
#include "protocol/voice_names.h"
#include "table/seams/hand_slot.h"

#include <cstdint>

class PictureControl;

// A seat's meld counters and hand origin as the meld layout reads and
// writes them.
struct MeldCounters {
    int16_t MeldCursor = 0;      // last slot of the next meld
    int16_t FirstConcealed = 0;
    int16_t ConcealedCount = 0;
    int16_t HandX = 0;           // hand origin, pixels of the table picture
    int16_t HandY = 0;
};

// What the operation display asks of the table: the seat records by
// relative seat (0..3), the per-hand counters, and the tile controls.
// A seat outside 0..3, a slot outside 0..17 or a tile control outside
// 0..135 is a RunTimeError.
class SeatMelds {
public:
    virtual ~SeatMelds() = default;

    // custom(0).Seat: the own seat bit, 0 while unknown.
    virtual uint8_t OwnSeat() const = 0;
    // The tile size of a view, in pixels.
    virtual int16_t TileWidth(int seat) const = 0;
    virtual int16_t TileHeight(int seat) const = 0;
    virtual void SetTileSize(int seat, int16_t width, int16_t height) = 0;

    virtual HandSlot& Slot(int seat, int slot) = 0;
    virtual MeldCounters Counters(int seat) const = 0;
    // Writes MeldCursor, FirstConcealed and ConcealedCount; the origin stays.
    virtual void SetCounters(int seat, const MeldCounters& counters) = 0;

    virtual bool HasExposedMeld(int seat) const = 0;
    virtual void SetHasExposedMeld(int seat) = 0;
    // OperationCount, and WinsThisHand for a win; a count past 32767 is a
    // RunTimeError.
    virtual void CountOperation(bool win) = 0;
    virtual SpecialKongTiles SpecialTiles() const = 0;
    virtual VoiceFields SeatVoice(int seat) const = 0;

    // A kong's replacement comes from the wall's tail, and the claimed
    // discard is not filed into a pool by the next draw.
    virtual void TakeKongReplacementFromTail() = 0;
    // Notes another seat's concealed kong (its fourth tile's control and its
    // tile) for the reveal after the win; a seventeenth is a RunTimeError.
    virtual void RecordConcealedKong(int imageIndex, TileCode tile, int seat) = 0;

    virtual PictureControl& Tile(int imageIndex) = 0;
    virtual void SetTileImage(int imageIndex, int picture) = 0;
};
