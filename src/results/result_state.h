#pragma once

#include <array>

// The table's results across hands.
struct ResultState {
    std::array<double, 4> TotalScore{};  // running points by relative seat
};
