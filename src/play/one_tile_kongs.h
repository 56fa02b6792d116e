#pragma once

#include <array>
#include <cstdint>

// The one-tile kongs of any seat and its special kong rows, the operation
// display's branch for operation 64.
class OneTileKongs {
public:
    virtual ~OneTileKongs() = default;
    // seat: the relative seat; tiles: the operation's tile list.
    virtual void ShowOneTileKong(int seat, const std::array<int16_t, 3>& tiles) = 0;
};
