#include "table/player_panels_layout.h"

#include "ui/main_form.h"
#include "ui/picture_resources.h"
#include "core/session_state.h"
#include "doubles/recording_neighbours.h"
#include "social/prop_host_state.h"

#include "platform/virtual_clock.h"

#include <gtest/gtest.h>

namespace {

class PlayerPanelsTest : public ::testing::Test {
protected:
    void Layout(float scale)
    {
        InitResourceIds(ids, scale);
        LayoutPlayerPanels(PlayerPanelsParts{form, session, props, loader, ids, scale, scale});
    }

    VirtualClock clock;
    MainForm form{clock};
    SessionState session;
    PropHostState props;
    RecordingPictureLoader loader;
    PictureIdTables ids;
};

TEST_F(PlayerPanelsTest, ToolbarRowsFollowTheFirstButton)
{
    Layout(1.0f);
    const int lefts[] = {573, 648, 718, 788, 858, 648, 718, 788, 858};
    const int tops[] = {730, 699, 699, 699, 699, 731, 731, 731, 731};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(form.AnNiu[i]->geometry(), QRect(lefts[i], tops[i], i == 0 ? 50 : 60, 30)) << i;
        EXPECT_TRUE(form.AnNiu[i]->isVisibleTo(&form));
    }
    EXPECT_EQ(loader.loads, (std::vector<int>{101, 103, 105, 109, 111, 113, 115, 117, 119}));
    EXPECT_TRUE(session.ButtonLatched[2]);
    EXPECT_FALSE(session.ButtonLatched[1]);
}

TEST_F(PlayerPanelsTest, SmallScreenScalesAllButTheWildTilePanel)
{
    Layout(0.78125f);
    EXPECT_EQ(form.Tou[0]->exactGeometry().topLeft(), QPointF(7.8125, 521.875));
    EXPECT_EQ(form.CB_Image->exactGeometry().size(), QSizeF(36, 56));
    EXPECT_EQ(form.CB_Image->exactGeometry().topLeft(),
              form.CuiBo->exactGeometry().topLeft() + QPointF(20, 59));
    EXPECT_EQ(form.CuiBo->exactGeometry().size(), QSizeF(74, 130));
    EXPECT_DOUBLE_EQ(form.imgPiZi[0]->exactGeometry().width(), 33 * 0.78125);
    EXPECT_EQ(form.ImCmd[5]->exactGeometry(), QRectF(40 * 0.78125, 0, 12.5, 10.9375));
    EXPECT_EQ(form.Level[0]->font().pointSize(), 8);
    EXPECT_EQ(form.Cash[2]->font().pointSize(), 8);
    EXPECT_NE(form.Cash[0]->font().pointSize(), 8);
    EXPECT_EQ(loader.loads[1], 381);
}

TEST_F(PlayerPanelsTest, VideoFramesBarsAndMarksAreHiddenInPlace)
{
    Layout(1.0f);
    EXPECT_EQ(form.ImgKuang[2]->geometry(), QRect(342, 3, 126, 105));
    EXPECT_EQ(form.PicLocal[2]->geometry(), QRect(468, 88, 145, 17));
    EXPECT_EQ(form.vshow[3]->geometry(), QRect(690, 8, 116, 95));
    EXPECT_EQ(form.OK[3]->pos(), QPoint(900, 330));
    EXPECT_EQ(form.Nid[2]->pos(), QPoint(509, 15));
    EXPECT_EQ(form.Level[0]->pos(), QPoint(181, 744));
    EXPECT_EQ(form.imgLocation->geometry(), QRect(632, 654, 394, 39));
    for (QWidget* hidden : {static_cast<QWidget*>(form.ImgKuang[1]), static_cast<QWidget*>(form.PicLocal[0]),
                            form.vshow[1], static_cast<QWidget*>(form.OK[0]), static_cast<QWidget*>(form.CB_Image),
                            static_cast<QWidget*>(form.imgPiZi[1]), static_cast<QWidget*>(form.ImgShow[0])})
        EXPECT_FALSE(hidden->isVisibleTo(&form));
    for (QWidget* shown : {static_cast<QWidget*>(form.Tou[3]), static_cast<QWidget*>(form.Bank),
                           static_cast<QWidget*>(form.Nid[1])})
        EXPECT_TRUE(shown->isVisibleTo(&form));
    EXPECT_TRUE(session.SeatingChanged);
}

} // namespace
