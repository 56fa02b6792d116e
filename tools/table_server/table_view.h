#pragma once

#include "protocol/tiles.h"

#include <array>
#include <cstdint>
#include <vector>

// A hand as a spectator who joins it is shown it: every seat's tiles, the
// discards still lying in the pools and how far the wall has been drawn
// from each end. Seats are seat indexes (seat bit 1 << index).
struct TableView {
    int handNumber = 0;
    bool started = false; // the hand start has gone out
    bool dealt = false;   // the wild tile has been announced: every hand is complete
    bool over = false;    // won or drawn
    int dealer = 0;
    std::array<int16_t, 4> dice{};
    TileCode wild = 0;
    TileCode indicator = 0;
    std::array<std::vector<TileCode>, 4> concealed;
    // Melds in the order they were laid (a kong with its fourth tile) and
    // one-tile kongs.
    std::array<std::vector<TileCode>, 4> exposed;
    // Discards not taken by a claim.
    std::array<int, 4> poolDiscards{};
    // Tiles taken from the wall's head, the indicator included, and
    // replacement tiles taken from its end.
    int headDrawn = 0;
    int tailDrawn = 0;
};
