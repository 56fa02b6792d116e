#include "table/table_display.h"

#include "core/link_state.h"
#include "ui/main_form.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "social/prop_host_state.h"
#include "table/seat_record.h"

#include "platform/virtual_clock.h"

#include "anigif/uc_ani_gif.h"

#include <gtest/gtest.h>

namespace {

class TableDisplayTest : public ::testing::Test {
protected:
    TableDisplayParts Parts(float scale, bool spectator = false)
    {
        return TableDisplayParts{form, table, tick, *link, session, props, scale, scale, spectator};
    }
    // Position of a control in its parent's stacking: higher is nearer the front.
    int Stacking(QWidget* widget) const { return static_cast<int>(form.Pic1->children().indexOf(widget)); }

    VirtualClock clock;
    MainForm form{clock};
    TableState table;
    TickState tick;
    std::unique_ptr<LinkState> link = std::make_unique<LinkState>();
    SessionState session;
    PropHostState props;
};

TEST_F(TableDisplayTest, WallStandsHiddenAtItsPlacesWithUpperTilesInFront)
{
    for (PictureControl* tile : form.MJ_Image)
        tile->show();
    auto parts = Parts(1.0f);
    ResetTableDisplay(parts);
    for (int i = 0; i < 136; ++i)
        EXPECT_FALSE(form.MJ_Image[i]->isVisibleTo(&form)) << i;
    EXPECT_EQ(form.MJ_Image[0]->geometry(), QRect(809, 476, 36, 50));
    EXPECT_EQ(form.MJ_Image[35]->geometry(), QRect(164, 496, 48, 35));
    EXPECT_EQ(form.MJ_Image[101]->geometry(), QRect(716, 208, 30, 36));
    EXPECT_EQ(form.MJ_Image[134]->geometry(), QRect(812, 432, 48, 35));
    for (int stack = 0; stack < 68; ++stack)
        EXPECT_GT(Stacking(form.MJ_Image[2 * stack]), Stacking(form.MJ_Image[2 * stack + 1])) << 2 * stack;
    // Lower stacks of the left side cover the higher ones; the bottom row's
    // right end covers the right side's lower end.
    EXPECT_GT(Stacking(form.MJ_Image[34]), Stacking(form.MJ_Image[36]));
    EXPECT_GT(Stacking(form.MJ_Image[0]), Stacking(form.MJ_Image[135]));
    EXPECT_EQ(table.TileWidth, (std::array<int16_t, 4>{36, 48, 30, 48}));
}

TEST_F(TableDisplayTest, SmallScreenWallAndOrigins)
{
    auto parts = Parts(0.78125f);
    ResetTableDisplay(parts);
    EXPECT_EQ(table.TileWidth, (std::array<int16_t, 4>{28, 38, 23, 38}));
    EXPECT_EQ(table.TileHeight, (std::array<int16_t, 4>{39, 27, 28, 27}));
    EXPECT_DOUBLE_EQ(form.MJ_Image[2]->exactGeometry().left(), 632.03125 - 28);
    EXPECT_EQ(table.custom[2].HandX, 641);
    EXPECT_EQ(table.custom[1].HandY, 133);
    EXPECT_EQ(table.custom[3].PoolOriginX, 592);
    EXPECT_EQ(table.custom[3].PoolX, 592);
    EXPECT_EQ(form.bombPlayer->geometry(), QRect(328, 211, 117, 117));
}

TEST_F(TableDisplayTest, ClearForgetsTheDiscardAndHidesTheHandControls)
{
    tick.LastDiscardImage = 40;
    tick.BlinkImage = 40;
    link->ServerSeatName[1] = "bob";
    form.Zhuang->setText(QStringLiteral("东"));
    form.Operation[3]->setEnabled(true);
    form.Operation[3]->show();
    form.CB_Image->show();
    auto parts = Parts(1.0f);
    ClearHandDisplay(parts);
    EXPECT_EQ(tick.LastDiscardImage, -1);
    EXPECT_EQ(tick.BlinkImage, -1);
    EXPECT_TRUE(link->ServerSeatName[1].isEmpty());
    EXPECT_TRUE(form.Zhuang->text().isEmpty());
    EXPECT_FALSE(form.Operation[3]->isEnabled());
    EXPECT_FALSE(form.Operation[3]->isVisibleTo(&form));
    EXPECT_FALSE(form.CB_Image->isVisibleTo(&form));

    form.Zhuang->setText(QStringLiteral("南"));
    auto spectator = Parts(1.0f, true);
    ClearHandDisplay(spectator);
    EXPECT_EQ(form.Zhuang->text(), QStringLiteral("南"));
}

TEST_F(TableDisplayTest, WealthDisplayStaysWhileAMultiplierIsInForce)
{
    form.lbwealth->setText(QStringLiteral("20"));
    form.lbwealth->show();
    form.Imgwealth->show();
    form.lblDifen->setText(QStringLiteral("4"));
    props.PropScoreShown = 1;
    session.WealthMultiple = 20;
    auto parts = Parts(1.0f);
    ResetTableDisplay(parts);
    EXPECT_EQ(form.lbwealth->text(), QStringLiteral("20"));
    EXPECT_TRUE(form.lbwealth->isVisibleTo(&form));
    EXPECT_EQ(form.lblDifen->text(), QStringLiteral("1"));
    EXPECT_EQ(props.PropScoreShown, 0);
    EXPECT_TRUE(form.Bank->isVisibleTo(&form));

    session.WealthMultiple = 0;
    ResetTableDisplay(parts);
    EXPECT_EQ(form.lbwealth->text(), QStringLiteral("1"));
    EXPECT_FALSE(form.Imgwealth->isVisibleTo(&form));
}

} // namespace
