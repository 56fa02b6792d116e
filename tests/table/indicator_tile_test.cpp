#include "table/indicator_tile.h"

#include "ui/main_form.h"
#include "ui/picture_resources.h"
#include "protocol/run_time_error.h"
#include "doubles/recording_neighbours.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"

#include "platform/virtual_clock.h"

#include <gtest/gtest.h>

namespace {

class IndicatorTileTest : public ::testing::Test {
protected:
    void LayWall(float scale)
    {
        const auto wall = WallLayout(scale, scale);
        for (int i = 0; i < WallTiles; ++i)
            form.MJ_Image[i]->setExactGeometry(wall[i]);
    }
    int PictureOf(int image) const { return form.MJ_Image[image]->resourceId() - 201; }

    VirtualClock clock;
    MainForm form{clock};
    RecordingPictureLoader loader;
    PictureIdTables ids = [] {
        PictureIdTables t;
        InitResourceIds(t, 1.0f);
        return t;
    }();
    TilePictures pictures{form, loader, ids};
    TableState table;
};

TEST_F(IndicatorTileTest, LiesOnTheTailStackInThatSidesView)
{
    LayWall(1.0f);
    table.WallTail = 80;
    table.IndicatorTile = 0x85;
    table.IndicatorImage = 12;
    ShowIndicatorTile(table, pictures, 1.0f, 1.0f);
    const QRectF tail = form.MJ_Image[80]->exactGeometry();
    EXPECT_EQ(form.MJ_Image[12]->exactGeometry(), QRectF(tail.left(), tail.top() - 16, 30, 36));
    EXPECT_EQ(PictureOf(12), 103);

    table.IndicatorTile = 0x11;
    table.WallTail = 110;
    ShowIndicatorTile(table, pictures, 1.0f, 1.0f);
    EXPECT_EQ(PictureOf(12), 108);
    EXPECT_EQ(form.MJ_Image[12]->exactGeometry().size(), QSizeF(48, 35));
}

TEST_F(IndicatorTileTest, SideFollowsTheTail)
{
    LayWall(1.0f);
    table.IndicatorTile = 0x23;
    table.IndicatorImage = 12;
    for (auto [tail, side] : {std::pair{33, 0}, {34, 1}, {35, 1}, {32, 0}}) {
        table.WallTail = static_cast<int16_t>(tail);
        ShowIndicatorTile(table, pictures, 1.0f, 1.0f);
        EXPECT_EQ(PictureOf(12), 36 * side + 9 + 2) << tail;
    }
}

TEST_F(IndicatorTileTest, RebuiltHandRaisesByWholePixels)
{
    const float small = 0.78125f;
    LayWall(small);
    table.WallTail = 10;
    table.IndicatorTile = 0x15;
    table.IndicatorImage = 12;
    ShowIndicatorTile(table, pictures, small, small);
    const double tailTop = form.MJ_Image[10]->exactGeometry().top();
    EXPECT_DOUBLE_EQ(form.MJ_Image[12]->exactGeometry().top(), tailTop - 17.1875);
    ShowIndicatorTileAt(table, pictures, 20, small, small);
    EXPECT_DOUBLE_EQ(form.MJ_Image[20]->exactGeometry().top(), tailTop - 22);
    EXPECT_TRUE(form.MJ_Image[20]->isVisibleTo(&form));
}

TEST_F(IndicatorTileTest, BadIndexesAreRunTimeErrors)
{
    table.WallTail = 136;
    EXPECT_THROW(ShowIndicatorTile(table, pictures, 1.0f, 1.0f), RunTimeError);
    table.WallTail = 3;
    table.IndicatorImage = -1;
    EXPECT_THROW(ShowIndicatorTile(table, pictures, 1.0f, 1.0f), RunTimeError);
    EXPECT_THROW(ShowIndicatorTileAt(table, pictures, 200, 1.0f, 1.0f), RunTimeError);
}

} // namespace
