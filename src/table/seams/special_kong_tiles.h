#pragma once

#include "protocol/tiles.h"

#include <cstdint>

// The tiles that make one-tile kongs this hand.
struct SpecialKongTiles {
    // 2: the red dragon besides the wild tile; 3: the indicator and the
    // second pizi tile besides it.
    int16_t SpecialKongMode = 2;
    TileCode IndicatorTile = 0;
    TileCode SecondPiziTile = 0;
    TileCode WildTile = -1;
};
