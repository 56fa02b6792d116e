#pragma once

#include "protocol/tiles.h"

#include <vector>

// Four sets and a pair; the hand holds 3n + 2 tiles, melds aside. The wild
// tile stands for any tile of a set or the pair (0: none).
bool IsWinningHand(const std::vector<TileCode>& tiles, TileCode wild = 0);
