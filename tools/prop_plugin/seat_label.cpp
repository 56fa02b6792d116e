#include "seat_label.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace seat_label {

namespace {

struct DesignRect {
    double left, top, width, height;
};

// The portraits on the 1024 x 768 table: the own one at the bottom left, the
// others along the top.
constexpr std::array<DesignRect, 4> Portraits = {{
    {10, 668, 85, 90},
    {7, 15, 70, 62},
    {350, 15, 70, 62},
    {693, 15, 70, 62},
}};
constexpr double LabelWidth = 110;
constexpr double LabelHeight = 26;
constexpr double FontPoints = 12;

int32_t Scaled(double value, double scale)
{
    return static_cast<int32_t>(std::lround(value * scale));
}

} // namespace

PropPlugin::Geometry Geometry(int relativeSeat, double scale)
{
    const DesignRect& portrait = Portraits[static_cast<std::size_t>(std::clamp(relativeSeat, 0, 3))];
    // Across the middle of the portrait, kept on the table.
    const double left = std::max(0.0, portrait.left + portrait.width / 2 - LabelWidth / 2);
    const double top = portrait.top + portrait.height / 2 - LabelHeight / 2;
    return {Scaled(LabelWidth, scale), Scaled(LabelHeight, scale), Scaled(left, scale), Scaled(top, scale)};
}

PropPlugin::Style Style(int32_t colour, double scale)
{
    return {IntervalMs, Intervals, Scaled(FontPoints, scale), colour, CentreAlignment};
}

} // namespace seat_label
