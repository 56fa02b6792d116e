#pragma once

#include <array>
#include <cstdint>

struct ScreenScale;
struct TableControls;

// The smallest positive seat multiplier; 0 when none is positive.
int32_t MinPositiveRate(const std::array<int32_t, 4>& rates);

// The wealth number by its size: three digits and more take the small font
// further left and lower than the large one; the small screen moves both
// right.
void PlaceWealthLabel(TableControls& table, const ScreenScale& scale, int32_t shown);
