/*
 * Tests ShowIndicatorTile and ShowIndicatorTileAt, which place the indicator tile's image on the
 * wall stack at WallTail and pick its picture from the tile code and from the wall side the tail
 * lies on. LayWall first lays every wall image out with WallLayout at the current scale, since
 * each expected rectangle is measured from the tail image's geometry. PictureOf reads a picture
 * number back from an image's resource id.
 */
#include "table/indicator_tile.h"

#include "protocol/run_time_error.h"
#include "table/seat_record.h"
#include "table/wall_geometry.h"
#include "table_units.h"

#include <gtest/gtest.h>

namespace {

void LayWall(TableUnits& units)
{
    const ScreenScale& scale = units.world.state.scale;
    const auto wall = WallLayout(scale.ScaleX, scale.ScaleY);
    for (int i = 0; i < WallTiles; ++i)
        units.world.form.table.MJ_Image[i]->setExactGeometry(wall[i]);
}

class IndicatorTileTest : public ::testing::Test {
protected:
    int PictureOf(int image) const { return form.table.MJ_Image[image]->resourceId() - 201; }

    TableUnits units;
    MainForm& form = units.world.form;
    TileImages& tiles = units.tiles;
    TableState& table = units.world.state.table;
    const ScreenScale& scale = units.world.state.scale;
};

TEST_F(IndicatorTileTest, LiesOnTheTailStackInThatSidesView)
{
    LayWall(units);
    table.WallTail = 80;
    table.IndicatorTile = 0x85;
    table.IndicatorImage = 12;
    ShowIndicatorTile(table, tiles, scale);
    const QRectF tail = form.table.MJ_Image[80]->exactGeometry();
    // At full scale the indicator stands 16 pixels above the tail stack, with a 30 by 36 picture.
    EXPECT_EQ(form.table.MJ_Image[12]->exactGeometry(), QRectF(tail.left(), tail.top() - 16, 30, 36));
    EXPECT_EQ(PictureOf(12), 103);

    table.IndicatorTile = 0x11;
    // Tail 110 lies on another side, where the picture turns to 48 by 35.
    table.WallTail = 110;
    ShowIndicatorTile(table, tiles, scale);
    EXPECT_EQ(PictureOf(12), 108);
    EXPECT_EQ(form.table.MJ_Image[12]->exactGeometry().size(), QSizeF(48, 35));
}

TEST_F(IndicatorTileTest, SideFollowsTheTail)
{
    LayWall(units);
    table.IndicatorTile = 0x23;
    table.IndicatorImage = 12;
    // Tails 32 and 33 lie on side 0, and 34 and 35 on side 1, so the side changes at 34; each side
    // moves the picture on by 36.
    for (auto [tail, side] : {std::pair{33, 0}, {34, 1}, {35, 1}, {32, 0}}) {
        table.WallTail = static_cast<int16_t>(tail);
        ShowIndicatorTile(table, tiles, scale);
        EXPECT_EQ(PictureOf(12), 36 * side + 9 + 2) << tail;
    }
}

TEST(IndicatorTile, RebuiltHandRaisesByWholePixels)
{
    TableUnits small(TableWorld::SmallScale);
    LayWall(small);
    TableState& table = small.world.state.table;
    const MainForm& form = small.world.form;
    table.WallTail = 10;
    table.IndicatorTile = 0x15;
    table.IndicatorImage = 12;
    ShowIndicatorTile(table, small.tiles, small.world.state.scale);
    const double tailTop = form.table.MJ_Image[10]->exactGeometry().top();
    // On the small table the first placement raises the indicator by 22 scaled pixels (22 x
    // 0.78125 = 17.1875), while the rebuilt-hand placement at image 20 raises it by 22 whole
    // pixels and shows it.
    EXPECT_DOUBLE_EQ(form.table.MJ_Image[12]->exactGeometry().top(), tailTop - 17.1875);
    ShowIndicatorTileAt(table, small.tiles, 20, small.world.state.scale);
    EXPECT_DOUBLE_EQ(form.table.MJ_Image[20]->exactGeometry().top(), tailTop - 22);
    EXPECT_TRUE(form.table.MJ_Image[20]->isVisibleTo(&form));
}

TEST_F(IndicatorTileTest, BadIndexesAreRunTimeErrors)
{
    // Tail 136 is one past the last wall position 135, and image -1 and image 200 are out of range
    // too; each call throws RunTimeError.
    table.WallTail = 136;
    EXPECT_THROW(ShowIndicatorTile(table, tiles, scale), RunTimeError);
    table.WallTail = 3;
    table.IndicatorImage = -1;
    EXPECT_THROW(ShowIndicatorTile(table, tiles, scale), RunTimeError);
    EXPECT_THROW(ShowIndicatorTileAt(table, tiles, 200, scale), RunTimeError);
}

} // namespace
