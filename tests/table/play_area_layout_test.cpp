#include "table/table_layout.h"

#include "table_units.h"

#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// The wild-tile panel stands where the player-panel step puts it; the
// countdown hangs under it.
void Layout(TableUnits& units)
{
    const float scale = units.world.state.scale.ScaleX;
    units.world.form.table.CuiBo->setExactGeometry(QRectF(890 * scale, 100 * scale, 74, 130));
    units.layout.LayoutPlayArea();
}

class PlayAreaTest : public ::testing::Test {
protected:
    int Stacking(QWidget* widget) const { return static_cast<int>(form.table.Pic1->children().indexOf(widget)); }

    TableUnits units;
    TableWorld& world = units.world;
    MainForm& form = units.world.form;
};

TEST_F(PlayAreaTest, ClaimAndPaoButtonsStandInTheirRow)
{
    Layout(units);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(form.claims.Operation[i]->geometry(), QRect(358 + 50 * i, 461, 50, 71)) << i;
        EXPECT_EQ(form.claims.Operation[i]->resourceId(), 141 + 3 * i);
        EXPECT_FALSE(form.claims.Operation[i]->isEnabled());
        EXPECT_FALSE(form.claims.Operation[i]->isVisibleTo(&form));
    }
    EXPECT_EQ(form.claims.img_pao[0]->geometry(), QRect(418, 461, 66, 38));
    EXPECT_EQ(form.claims.img_pao[1]->geometry(), QRect(518, 461, 66, 38));
    EXPECT_EQ(form.claims.img_pao[1]->resourceId(), 890);
    EXPECT_EQ(form.table.SZ_Image[15]->resourceId(), 176);
    EXPECT_EQ(form.claims.Time_Img->geometry(), QRect(890, 230, 81, 38));
    EXPECT_EQ(form.claims.Number->geometry(), QRect(938, 235, 24, 24));
    EXPECT_EQ(form.claims.Number->font().pointSize(), 18);
}

TEST_F(PlayAreaTest, FirstTileEndsInFrontOfTheOthers)
{
    Layout(units);
    for (int i = 1; i < TableControls::TileCount; ++i)
        ASSERT_GT(Stacking(form.table.MJ_Image[0]), Stacking(form.table.MJ_Image[i])) << i;
}

// The dealer plate and its wind letter keep their design left on both screens.
TEST(PlayArea, DealerPlateAndWindLetterAtBothScales)
{
    struct Case {
        float scale;
        QRectF host;
        QPoint zhuang;
    };
    for (const Case& c : {Case{1.0f, QRectF(6, 193, 70, 30), QPoint(45, 193)},
                          Case{TableWorld::SmallScale, QRectF(6, 150.78125, 70, 30), QPoint(45, 151)}}) {
        TableUnits units(c.scale);
        Layout(units);
        const TableControls& table = units.world.form.table;
        EXPECT_EQ(table.Host->exactGeometry(), c.host) << c.scale;
        EXPECT_EQ(table.Zhuang->pos(), c.zhuang) << c.scale;
        EXPECT_EQ(table.Zhuang->size(), QSize(27, 30));
        // The letter stands in the plate's well, which begins 39 pixels in.
        EXPECT_EQ(table.Zhuang->x() - table.Host->x(), 39);
    }
}

TEST(PlayArea, SmallScreenMessageLinesAndCountdown)
{
    TableUnits small(TableWorld::SmallScale);
    Layout(small);
    const MainForm& form = small.world.form;
    // 12.15625 pixels high at 541.75: the widgets stand on whole pixels.
    EXPECT_EQ(form.toolbar.Sysmsg[0]->geometry(), QRect(244, 542, 220, 12));
    EXPECT_EQ(form.toolbar.Sysmsg[1]->geometry().top(), 554);
    EXPECT_EQ(form.claims.Number->font().pointSize(), 12);
    EXPECT_EQ(form.claims.Number->geometry().left(), qRound(890 * 0.78125 + 48 * 0.78125 + 2));
    EXPECT_EQ(form.table.lbfont[0]->pos(), QPoint(qRound(424 * 0.78125 - 10), qRound(280 * 0.78125)));
}

// The own camera is started by seat video (tests/video); the layout asks for
// it once and tells the player when it did not come on.
TEST_F(PlayAreaTest, BusyCameraLeavesItsNoticeAsTheNewestLine)
{
    form.toolbar.SetStatusLine(QStringLiteral("正在连接服务器..."));
    Layout(units);
    EXPECT_EQ(world.journal.count(QStringLiteral("StartOwnCamera")), 1);
    EXPECT_EQ(form.toolbar.SystemLine(0), QStringLiteral("正在连接服务器..."));
    EXPECT_EQ(form.toolbar.SystemLine(1), QStringLiteral("您没有视频设备或您的视频源正在使用。"));
}

TEST_F(PlayAreaTest, RunningCameraLeavesTheMessageLinesAlone)
{
    world.seatVideo.cameraOn = true;
    Layout(units);
    EXPECT_EQ(world.journal.count(QStringLiteral("StartOwnCamera")), 1);
    EXPECT_EQ(form.toolbar.SystemLine(0), QString());
    EXPECT_EQ(form.toolbar.SystemLine(1), QString());
}

} // namespace
