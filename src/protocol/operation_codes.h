#pragma once

#include <cstdint>

// The operation codes of the server's operation message (its first value
// word); 1 is a pass.
namespace Operation {
constexpr int16_t Chow = 4;
constexpr int16_t Pung = 8;
constexpr int16_t ExposedKong = 16;
constexpr int16_t ConcealedKong = 32;
constexpr int16_t OneTileKong = 64;
constexpr int16_t Win = 128;
} // namespace Operation

// The kind of a win, in the low byte of the third tile word.
namespace WinKind {
constexpr int WinTwoWinners = 6;
constexpr int WinThreeWinners = 7;
constexpr int WinRobbedKong = 8;
} // namespace WinKind
