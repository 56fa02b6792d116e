#pragma once

#include "protocol/tiles.h"

#include <cstdint>

// 0 empty, 1 concealed, 2 chow, 3 pung, 4 exposed kong, 5 concealed kong,
// 6 one-tile kong.
enum HandSlotStatus : int16_t {
    SlotEmpty = 0,
    SlotConcealed = 1,
    SlotChow = 2,
    SlotPung = 3,
    SlotExposedKong = 4,
    SlotConcealedKong = 5,
    SlotOneTileKong = 6,
};

struct HandSlot {
    int16_t Status = SlotEmpty;
    TileCode Tile = 0;
    int16_t ImageIndex = -1;  // the tile control showing it; -1 none
};

constexpr int HandSlotCount = 18;
