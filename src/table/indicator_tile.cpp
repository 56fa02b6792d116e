/*
 * Places the indicator tile's control over the tile stack at the wall's tail. The tail index
 * divided by TilesPerSide gives the wall side, which picks the face view, the lift above the tail
 * and the tile size.
 */
#include "table/indicator_tile.h"

#include "protocol/run_time_error.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <array>

namespace {

constexpr std::array<std::array<float, 2>, 4> SideSizes = {{{36, 50}, {48, 35}, {30, 36}, {48, 35}}};
constexpr std::array<float, 4> Raise = {22, 20, 16, 20};

void Place(TableState& table, TileImages& tiles, int imageIndex, const ScreenScale& scale, bool scaledRaise)
{
    const float scaleX = scale.ScaleX;
    const float scaleY = scale.ScaleY;
    // A tail outside the wall would index past the side tables, so it throws before any control is
    // touched.
    if (table.WallTail < 0 || table.WallTail >= WallTiles)
        throw RunTimeError("wall tail out of range");
    const int side = table.WallTail / TilesPerSide;
    PictureControl& indicator = tiles.Tile(imageIndex);
    const QRectF tail = tiles.Tile(table.WallTail).exactGeometry();
    // Example: on side 0 at ScaleY 0.75 the lift is 16.5 pixels when scaled and 22 when not.
    const double raise = scaledRaise ? Raise[side] * scaleY : Raise[side];
    indicator.setExactGeometry(
        QRectF(tail.left(), tail.top() - raise, SideSizes[side][0] * scaleX, SideSizes[side][1] * scaleY));
    tiles.SetTileImage(imageIndex, TilePictureIndex(side, table.IndicatorTile));
    indicator.raise();
}

} // namespace

void ShowIndicatorTile(TableState& table, TileImages& tiles, const ScreenScale& scale)
{
    Place(table, tiles, table.IndicatorImage, scale, true);
}

void ShowIndicatorTileAt(TableState& table, TileImages& tiles, int imageIndex, const ScreenScale& scale)
{
    // Place never shows the control, so the control for a rebuilt hand is made visible here.
    Place(table, tiles, imageIndex, scale, false);
    tiles.Tile(imageIndex).show();
}
