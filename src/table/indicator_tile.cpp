#include "table/indicator_tile.h"

#include "ui/main_form.h"
#include "protocol/run_time_error.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"

#include <array>

namespace {

constexpr std::array<std::array<float, 2>, 4> SideSizes = {{{36, 50}, {48, 35}, {30, 36}, {48, 35}}};
constexpr std::array<float, 4> Raise = {22, 20, 16, 20};

PictureControl& Tile(TilePictures& pictures, int index)
{
    if (index < 0 || index >= WallTiles)
        throw RunTimeError("tile control index out of range");
    return *pictures.form.MJ_Image[index];
}

void Place(TableState& table, TilePictures& pictures, int imageIndex, float scaleX, float scaleY, bool scaledRaise)
{
    if (table.WallTail < 0 || table.WallTail >= WallTiles)
        throw RunTimeError("wall tail out of range");
    const int side = table.WallTail / TilesPerSide;
    PictureControl& indicator = Tile(pictures, imageIndex);
    const QRectF tail = Tile(pictures, table.WallTail).exactGeometry();
    const double raise = scaledRaise ? Raise[side] * scaleY : Raise[side];
    indicator.setExactGeometry(
        QRectF(tail.left(), tail.top() - raise, SideSizes[side][0] * scaleX, SideSizes[side][1] * scaleY));
    SetTileImage(pictures, imageIndex, TilePictureIndex(side, table.IndicatorTile));
    indicator.raise();
}

} // namespace

void ShowIndicatorTile(TableState& table, TilePictures& pictures, float scaleX, float scaleY)
{
    Place(table, pictures, table.IndicatorImage, scaleX, scaleY, true);
}

void ShowIndicatorTileAt(TableState& table, TilePictures& pictures, int imageIndex, float scaleX, float scaleY)
{
    Place(table, pictures, imageIndex, scaleX, scaleY, false);
    pictures.form.MJ_Image[imageIndex]->show();
}
