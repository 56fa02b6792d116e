#pragma once

#include <cstdint>

// The operation codes of the server's operation message, as the spectator
// sees them: 1 is a pass.
namespace SpectatorOperation {
constexpr int16_t Chow = 4;
constexpr int16_t Pung = 8;
constexpr int16_t ExposedKong = 16;
constexpr int16_t ConcealedKong = 32;
constexpr int16_t OneTileKong = 64;
constexpr int16_t Win = 128;
} // namespace SpectatorOperation
