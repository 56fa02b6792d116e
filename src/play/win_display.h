#pragma once

#include <array>
#include <cstdint>

// The win steps of the operation display: the number of winners a discard
// has, the win animations, and the first winner's marks.
class WinDisplay {
public:
    virtual ~WinDisplay() = default;
    // Another seat's win: tiles[2] carries the win kind.
    virtual void SetExpectedWinners(const std::array<int16_t, 3>& tiles) = 0;
    // After every operation of any seat, once it has been counted.
    virtual void PlayWinAnimations(int16_t op, const std::array<int16_t, 3>& tiles) = 0;
    // seat: the winner's relative seat.
    virtual void ShowWin(int seat) = 0;
};
