/*
 * Helpers for the wealth number: the smallest positive seat multiple, and where and how large its
 * label is drawn, scaled from design pixels.
 */
#include "dispatch/wealth_label.h"

#include "ui/fonts.h"
#include "ui/screen_scale.h"
#include "ui/table_controls.h"

#include <QLabel>


namespace {

constexpr int32_t WideNumber = 100;
constexpr int WideFontPoints = 13;
constexpr int NarrowFontPoints = 18;
constexpr int WideSmallShift = 10;
constexpr int NarrowSmallShift = 8;

} // namespace

int32_t MinPositiveRate(const std::array<int32_t, 4>& rates)
{
    int32_t smallest = 0;
    for (int32_t rate : rates) {
        // E.g. {0, 6, 3, -2} gives 3; all zero or negative gives 0.
        if (rate > 0 && (smallest == 0 || rate < smallest))
            smallest = rate;
    }
    return smallest;
}

void PlaceWealthLabel(TableControls& table, const ScreenScale& scale, int32_t shown)
{
    const double sx = scale.ScaleX;
    const double sy = scale.ScaleY;
    const bool small = sx < 1;
    const bool wide = shown >= WideNumber;
    // Design pixels.
    const double left = wide ? 54 * sx + (small ? WideSmallShift : 0) : 56 * sx + (small ? NarrowSmallShift : 0);
    const double top = (wide ? 292 : 289) * sy;
    SetPointSize(*table.lbwealth, wide ? WideFontPoints : NarrowFontPoints);
    table.lbwealth->move(qRound(left), qRound(top));
}
