/*
 * Turns the design sizes and places of the spectator's hand tiles into scaled pixels. Each
 * function that takes a view passes it through CheckedView, so a view outside 0..3 throws
 * RunTimeError before any table is indexed. ScaledDesign rounds with nearbyint and refuses results
 * that do not fit 16 bits. The tile widths it gives become the step of HandSlotPlace.
 */
#include "spectator/spectator_geometry.h"

#include "protocol/run_time_error.h"
#include "protocol/tiles.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

struct DesignSize {
    double width;
    double height;
};

// Width and height for views 0..3; the two tables differ only in the top view's width, 36 against
// 37.
constexpr std::array<DesignSize, 4> HandSizes = {{{48, 78}, {35, 66}, {36, 50}, {35, 66}}};
constexpr std::array<DesignSize, 4> HandSizesAfterDiscard = {{{48, 78}, {35, 66}, {37, 50}, {35, 66}}};
// How far each side-column tile leans left of the one before, design pixels.
constexpr double SideSlant = 5;
constexpr double EnlargedFactor = 1.2;

int CheckedView(int view)
{
    if (view < 0 || view > 3)
        throw RunTimeError("view out of range");
    return view;
}

QSize Scaled(const DesignSize& size, float scaleX, float scaleY)
{
    return QSize(ScaledDesign(size.width, scaleX), ScaledDesign(size.height, scaleY));
}

} // namespace

int16_t ScaledDesign(double design, float factor)
{
    const double value = std::nearbyint(design * factor);
    // A NaN fails both comparisons and throws as well.
    if (!(value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max()))
        throw RunTimeError("scaled length out of range");
    return static_cast<int16_t>(value);
}

QSize HandTileSize(int view, float scaleX, float scaleY)
{
    return Scaled(HandSizes[CheckedView(view)], scaleX, scaleY);
}

QSize HandTileSizeAfterDiscard(int view, float scaleX, float scaleY)
{
    return Scaled(HandSizesAfterDiscard[CheckedView(view)], scaleX, scaleY);
}

QPointF HandSlotPlace(int view, int slot, QPoint handOrigin, int16_t tileWidth, float scaleX)
{
    const double x = handOrigin.x();
    const double y = handOrigin.y();
    const double w = tileWidth;
    const double slant = SideSlant * scaleX;
    switch (CheckedView(view)) {
    case 0:
        return {x + slot * w, y};
    case 1:
        // Left column: slot 2, with width 30 and scale 1, lies 10 pixels left of the origin and 30
        // below it.
        return {x - slot * slant, y + slot * w * 0.5};
    case 2:
        return {x - slot * w, y};
    default:
        // The right column counts from slot + 1, so slot 0 already sits one step away: with width
        // 30 and scale 1 it is 5 left and 15 up.
        return {x - (slot + 1) * slant, y - (slot + 1) * w * 0.5};
    }
}

HandStacking NewHandTileStacking(int view)
{
    switch (CheckedView(view)) {
    case 1:
        return HandStacking::ToFront;
    case 3:
        return HandStacking::ToBack;
    default:
        return HandStacking::Unchanged;
    }
}

int StandingBackOf(int view)
{
    // Each view's pictures form one block of PicturesPerView entries, so the back picture's offset
    // repeats in every block.
    return PicturesPerView * CheckedView(view) + StandingBackPicture;
}

int LyingBackOf(int view)
{
    return PicturesPerView * CheckedView(view) + LyingBackPicture;
}

QSizeF EnlargedDiscardSize(QSize poolTile)
{
    // The result is not rounded: a 40 x 60 pool tile gives 48 x 72.
    return QSizeF(poolTile.width() * EnlargedFactor, poolTile.height() * EnlargedFactor);
}

QPointF CentredIn(QSizeF table, QSizeF tile)
{
    // Negative coordinates when the tile is larger than the table.
    return QPointF((table.width() - tile.width()) / 2, (table.height() - tile.height()) / 2);
}
