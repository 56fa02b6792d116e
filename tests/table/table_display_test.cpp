/*
 * Checks the table display's two per-hand resets against one TableUnits. ResetTableDisplay hides
 * the 136 wall tiles at fixed places with a set front-to-back order and per-side tile sizes, at
 * full and small scale, and resets the multiplier labels. ClearHandDisplay forgets the last
 * discard and blink marks, seat names, the dealer label and the claim controls. The fixture's
 * references all point into that one TableUnits, so a test sets state through them and then reads
 * what the display did with it.
 */
#include "table/table_display.h"

#include "anigif/uc_ani_gif.h"
#include "table/seat_record.h"
#include "table_units.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// A fresh TableUnits per test; the reference members are bound in declaration order after units,
// so units has to stay declared first.
class TableDisplayTest : public ::testing::Test {
protected:
    // Position of a control in its parent's stacking: higher is nearer the front.
    int Stacking(QWidget* widget) const { return static_cast<int>(form.table.Pic1->children().indexOf(widget)); }

    TableUnits units;
    TableWorld& world = units.world;
    TableDisplay& display = units.display;
    MainForm& form = units.world.form;
    TableState& table = units.world.state.table;
    TickState& tick = units.world.state.tick;
    LinkState& link = units.world.state.link;
    SessionState& session = units.world.state.session;
};

TEST_F(TableDisplayTest, WallStandsHiddenAtItsPlacesWithUpperTilesInFront)
{
    // Every tile is shown first, so the check below proves the reset hides each one rather than
    // finding them already hidden.
    for (PictureControl* tile : form.table.MJ_Image)
        tile->show();
    display.ResetTableDisplay();
    for (int i = 0; i < 136; ++i)
        EXPECT_FALSE(form.table.MJ_Image[i]->isVisibleTo(&form)) << i;
    EXPECT_EQ(form.table.MJ_Image[0]->geometry(), QRect(809, 476, 36, 50));
    EXPECT_EQ(form.table.MJ_Image[35]->geometry(), QRect(164, 496, 48, 35));
    EXPECT_EQ(form.table.MJ_Image[101]->geometry(), QRect(716, 208, 30, 36));
    EXPECT_EQ(form.table.MJ_Image[134]->geometry(), QRect(812, 432, 48, 35));
    // Tiles 2k and 2k+1 make one of the 68 two-tile stacks; the even index is the upper tile and
    // has to sit in front of the lower one.
    for (int stack = 0; stack < 68; ++stack)
        EXPECT_GT(Stacking(form.table.MJ_Image[2 * stack]), Stacking(form.table.MJ_Image[2 * stack + 1])) << 2 * stack;
    // Lower stacks of the left side cover the higher ones; the bottom row's
    // right end covers the right side's lower end.
    EXPECT_GT(Stacking(form.table.MJ_Image[34]), Stacking(form.table.MJ_Image[36]));
    EXPECT_GT(Stacking(form.table.MJ_Image[0]), Stacking(form.table.MJ_Image[135]));
    // One width per side, matching the geometries checked above: tile 0 on side 0 is 36 wide, tile
    // 35 on side 1 is 48, tile 101 on side 2 is 30, tile 134 on side 3 is 48.
    EXPECT_EQ(table.TileWidth, (std::array<int16_t, 4>{36, 48, 30, 48}));
}

TEST(TableDisplay, SmallScreenWallAndOrigins)
{
    TableUnits small(TableWorld::SmallScale);
    small.display.ResetTableDisplay();
    const TableState& table = small.world.state.table;
    const MainForm& form = small.world.form;
    // The small widths and heights are the full ones times 0.78125, rounded: 36 gives 28.125 and
    // becomes 28, 48 gives 37.5 and becomes 38, 30 gives 23.4 and becomes 23.
    EXPECT_EQ(table.TileWidth, (std::array<int16_t, 4>{28, 38, 23, 38}));
    EXPECT_EQ(table.TileHeight, (std::array<int16_t, 4>{39, 27, 28, 27}));
    // exactGeometry keeps the unrounded left edge. Tile 0's full-scale left of 809 times 0.78125
    // is 632.03125, and tile 2, in the next stack, sits one small tile width of 28 further left.
    EXPECT_DOUBLE_EQ(form.table.MJ_Image[2]->exactGeometry().left(), 632.03125 - 28);
    EXPECT_EQ(table.custom[2].HandX, 641);
    EXPECT_EQ(table.custom[1].HandY, 133);
    EXPECT_EQ(table.custom[3].PoolOriginX, 592);
    EXPECT_EQ(table.custom[3].PoolX, 592);
    EXPECT_EQ(form.table.bombPlayer->geometry(), QRect(328, 211, 117, 117));
}

TEST_F(TableDisplayTest, ClearForgetsTheDiscardAndHidesTheHandControls)
{
    // 40 is a tile image index; after the clear, -1 marks that no image is held.
    tick.LastDiscardImage = 40;
    tick.BlinkImage = 40;
    link.ServerSeatName[1] = "bob";
    form.table.Zhuang->setText(QStringLiteral("东"));
    form.claims.Operation[3]->setEnabled(true);
    form.claims.Operation[3]->show();
    form.table.CB_Image->show();
    display.ClearHandDisplay();
    EXPECT_EQ(tick.LastDiscardImage, -1);
    EXPECT_EQ(tick.BlinkImage, -1);
    EXPECT_TRUE(link.ServerSeatName[1].isEmpty());
    EXPECT_TRUE(form.table.Zhuang->text().isEmpty());
    EXPECT_FALSE(form.claims.Operation[3]->isEnabled());
    EXPECT_FALSE(form.claims.Operation[3]->isVisibleTo(&form));
    EXPECT_FALSE(form.table.CB_Image->isVisibleTo(&form));

    form.table.Zhuang->setText(QStringLiteral("南"));
    // In spectator mode the clear leaves the dealer label as it is.
    world.state.launch.SpectatorMode = true;
    display.ClearHandDisplay();
    EXPECT_EQ(form.table.Zhuang->text(), QStringLiteral("南"));
}

TEST_F(TableDisplayTest, WealthDisplayStaysWhileAMultiplierIsInForce)
{
    form.table.lbwealth->setText(QStringLiteral("20"));
    form.table.lbwealth->show();
    form.table.Imgwealth->show();
    form.table.lblDifen->setText(QStringLiteral("4"));
    // A nonzero multiple keeps the wealth label's text and visibility through the reset, while the
    // base label still goes back to 1.
    session.WealthMultiple = 20;
    display.ResetTableDisplay();
    EXPECT_EQ(form.table.lbwealth->text(), QStringLiteral("20"));
    EXPECT_TRUE(form.table.lbwealth->isVisibleTo(&form));
    EXPECT_EQ(form.table.lblDifen->text(), QStringLiteral("1"));
    // The plug-in's score and chest screens start afresh with every hand.
    EXPECT_EQ(world.journal, QStringList{QStringLiteral("ResetPropHandFlags")});
    EXPECT_TRUE(form.toolbar.Bank->isVisibleTo(&form));

    // With the multiple at zero, the reset puts the wealth label back to 1 and hides its picture.
    session.WealthMultiple = 0;
    display.ResetTableDisplay();
    EXPECT_EQ(form.table.lbwealth->text(), QStringLiteral("1"));
    EXPECT_FALSE(form.table.Imgwealth->isVisibleTo(&form));
}

} // namespace
