#include "chest_session.h"
#include "doubles/picture_pixels.h"
#include "doubles/screenshot.h"
#include "social/prop_host_state.h"
#include "social/treasure_chests.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

// The hand ends with 50 coins and an item for the player: the chests come up
// on the table, the countdown runs with the main tick, the clicked chest
// opens and its coins count up; pictures at both scales while choosing and
// mid-count.
TEST(TreasureChestsFlow, HandEndShowsTheChestsAndTheClickedOneCountsUp)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        ChestSession s(screen);
        ASSERT_EQ(s.state.propHost.Prop_GameDllState, 2);
        s.component->scoreCoins = {50, 0, 0, 0};
        s.component->rewardTexts[1][0] = QStringLiteral("金钥匙");
        s.Arrive(ServerFrame(CmdPropResult, {}));
        // A drawn hand: four result frames, nobody's coins change.
        for (int seatBit : {1, 2, 4, 8})
            s.Arrive(ServerFrame(CmdHandResult, {{6, seatBit}}));
        s.world.clock.advanceBy(100);
        ASSERT_TRUE(s.chests.ImgProp(2));
        for (int m = 0; m < 5; ++m)
            EXPECT_TRUE(s.chests.ImgProp(m)->isVisible()) << m;
        EXPECT_EQ(s.chests.ImgProp(2)->parentWidget(), s.form.table.Pic1);
        EXPECT_TRUE(s.chests.LbProp()->text().startsWith(QStringLiteral("请选择一个宝箱打开\n")));
        const QString before = s.chests.LbProp()->text();
        s.world.clock.advanceBy(1000);
        EXPECT_NE(s.chests.LbProp()->text(), before) << "the main tick counts down";
        QCoreApplication::processEvents();
        KeepScreenshot(s.form.grab().toImage(), QStringLiteral("treasure-chests-choosing-table-%1x%2.png")
                                                    .arg(screen.width())
                                                    .arg(screen.height()));

        // The chest takes the click, not the keyboard: typing goes on in the
        // chat box.
        QTest::mouseClick(s.form.chat.Chat, Qt::LeftButton);
        ASSERT_EQ(s.form.focusWidget(), s.form.chat.Chat);
        QTest::mouseClick(s.chests.ImgProp(2), Qt::LeftButton);
        EXPECT_EQ(s.form.focusWidget(), s.form.chat.Chat);
        EXPECT_TRUE(s.state.propHost.PropBusy);
        EXPECT_EQ(s.world.journal.filter("ShowGif"), QStringList{"ShowGif 1 1"});
        s.world.clock.advanceBy(2 * 300);
        EXPECT_EQ(s.chests.LbProp()->text(), QStringLiteral("10金币"));
        QCoreApplication::processEvents();
        KeepScreenshot(s.form.grab().toImage(),
                       QStringLiteral("treasure-chests-table-%1x%2.png").arg(screen.width()).arg(screen.height()));

        s.world.clock.advanceBy(3 * 300 + 2000);
        // The opened chest at the own seat no longer takes a click, and keeps
        // its colours: the gold stays gold.
        QCoreApplication::processEvents();
        int disabledShown = 0;
        for (int m = 0; m < TreasureChests::ChestImages; ++m) {
            PictureControl* chest = s.chests.ImgProp(m);
            if (chest && chest->isVisible() && !chest->isEnabled()) {
                SCOPED_TRACE(m);
                ++disabledShown;
                ExpectDrawsItsPictureUnchanged(*chest);
            }
        }
        EXPECT_GT(disabledShown, 0);
        EXPECT_EQ(s.world.journal.filter("ShowGif"), (QStringList{"ShowGif 1 1", "ShowGif 1 0"}));
        EXPECT_EQ(s.world.journal.filter("InitShowNext").last(), QStringLiteral("InitShowNext 0"));
        EXPECT_FALSE(s.chests.LbProp()->isVisible());
    }
}
