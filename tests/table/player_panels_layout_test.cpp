/*
 * Tests the layout's LayoutPlayerPanels on the full and the small table. It checks where the
 * toolbar buttons, seat panels, video frames and marks stand, which widgets end up hidden or
 * shown, and which pictures are loaded and in what order. It also checks the session flags and
 * journal entries that the layout leaves behind. The fixture exposes the world's form, session and
 * recording loader, so each test reads the layout's effects directly.
 */
#include "table/table_layout.h"

#include "table_units.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class PlayerPanelsTest : public ::testing::Test {
protected:
    TableUnits units;
    TableWorld& world = units.world;
    MainForm& form = units.world.form;
    SessionState& session = units.world.state.session;
    RecordingPictureLoader& loader = units.world.pictures;
};

TEST_F(PlayerPanelsTest, ToolbarRowsFollowTheFirstButton)
{
    units.layout.LayoutPlayerPanels();
    // The first button stands alone at 573,730 and is 50 wide; the other eight form two rows of
    // four, 60 wide and 70 apart, at tops 699 and 731.
    const int lefts[] = {573, 648, 718, 788, 858, 648, 718, 788, 858};
    const int tops[] = {730, 699, 699, 699, 699, 731, 731, 731, 731};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(form.toolbar.AnNiu[i]->geometry(), QRect(lefts[i], tops[i], i == 0 ? 50 : 60, 30)) << i;
        EXPECT_TRUE(form.toolbar.AnNiu[i]->isVisibleTo(&form));
    }
    EXPECT_EQ(loader.loads, (std::vector<int>{101, 103, 105, 109, 111, 113, 115, 117, 119}));
    EXPECT_TRUE(session.ButtonLatched[2]);
    EXPECT_FALSE(session.ButtonLatched[1]);
}

TEST(PlayerPanels, SmallScreenScalesAllButTheWildTilePanel)
{
    TableUnits small(TableWorld::SmallScale);
    small.layout.LayoutPlayerPanels();
    const MainForm& form = small.world.form;
    const RecordingPictureLoader& loader = small.world.pictures;
    // Seat panels scale by 0.78125: the first portrait lands at 10 x 0.78125, 668 x 0.78125.
    EXPECT_EQ(form.seats.Tou[0]->exactGeometry().topLeft(), QPointF(7.8125, 521.875));
    EXPECT_EQ(form.table.CB_Image->exactGeometry().size(), QSizeF(36, 56));
    EXPECT_EQ(form.table.CB_Image->exactGeometry().topLeft(),
              form.table.CuiBo->exactGeometry().topLeft() + QPointF(20, 59));
    // The wild-tile panel keeps its 74 by 130 size, and its picture keeps both its 36 by 56 size
    // and its 20,59 offset from the panel.
    EXPECT_EQ(form.table.CuiBo->exactGeometry().size(), QSizeF(74, 130));
    EXPECT_DOUBLE_EQ(form.table.imgPiZi[0]->exactGeometry().width(), 33 * 0.78125);
    // Video command 5 is scaled in place and in size: 16 x 0.78125 = 12.5 and 14 x 0.78125 =
    // 10.9375.
    EXPECT_EQ(form.video.ImCmd[5]->exactGeometry(), QRectF(40 * 0.78125, 0, 12.5, 10.9375));
    EXPECT_EQ(form.seats.Level[0]->font().pointSize(), 8);
    EXPECT_EQ(form.seats.Cash[2]->font().pointSize(), 8);
    // Only some labels drop to 8 points on the small table: Cash[2] does and Cash[0] does not.
    EXPECT_NE(form.seats.Cash[0]->font().pointSize(), 8);
    // The second picture loaded differs from the 103 loaded on the full table.
    EXPECT_EQ(loader.loads[1], 381);
}

TEST_F(PlayerPanelsTest, VideoFramesBarsAndMarksAreHiddenInPlace)
{
    units.layout.LayoutPlayerPanels();
    EXPECT_EQ(form.video.ImgKuang[2]->geometry(), QRect(342, 3, 126, 105));
    EXPECT_EQ(form.video.PicLocal[2]->geometry(), QRect(468, 88, 145, 17));
    EXPECT_EQ(form.video.vshow[3]->geometry(), QRect(690, 8, 116, 95));
    EXPECT_EQ(form.seats.OK[3]->pos(), QPoint(900, 330));
    EXPECT_EQ(form.seats.Nid[2]->pos(), QPoint(509, 15));
    EXPECT_EQ(form.seats.Level[0]->pos(), QPoint(181, 744));
    EXPECT_EQ(form.seats.imgLocation->geometry(), QRect(632, 654, 394, 39));
    // These widgets end the layout hidden, while those below end it shown.
    for (QWidget* hidden : {static_cast<QWidget*>(form.video.ImgKuang[1]), static_cast<QWidget*>(form.video.PicLocal[0]),
                            static_cast<QWidget*>(form.video.vshow[1]), static_cast<QWidget*>(form.seats.OK[0]), static_cast<QWidget*>(form.table.CB_Image),
                            static_cast<QWidget*>(form.table.imgPiZi[1]), static_cast<QWidget*>(form.video.ImgShow[0])})
        EXPECT_FALSE(hidden->isVisibleTo(&form));
    for (QWidget* shown : {static_cast<QWidget*>(form.seats.Tou[3]), static_cast<QWidget*>(form.toolbar.Bank),
                           static_cast<QWidget*>(form.seats.Nid[1])})
        EXPECT_TRUE(shown->isVisibleTo(&form));
    EXPECT_TRUE(session.SeatingChanged);
}

// The plug-in's score screen counts as not shown at every start-up.
TEST_F(PlayerPanelsTest, ThePropScoreStartsUnshown)
{
    // The layout resets the plug-in's score once and leaves its hand flags alone.
    units.layout.LayoutPlayerPanels();
    EXPECT_EQ(world.journal.count(QStringLiteral("ResetPropScore")), 1);
    EXPECT_EQ(world.journal.count(QStringLiteral("ResetPropHandFlags")), 0);
}

} // namespace
