#include "chest_session.h"
#include "doubles/picture_pixels.h"
#include "doubles/screenshot.h"
#include "results/score_board.h"
#include "social/prop_host_state.h"
#include "social/treasure_chests.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QTest>

#include <limits>

#include <gtest/gtest.h>

namespace {

// The own seat won 50 coins and an item; a drawn hand's end (four result
// frames, nobody's coins change) brings the chests.
void ChestsForThePlayer(ChestSession& s)
{
    s.component->scoreCoins = {50, 0, 0, 0};
    s.component->rewardTexts[1][0] = QStringLiteral("金钥匙");
    s.Arrive(ServerFrame(CmdPropResult, {}));
    for (int seatBit : {1, 2, 4, 8})
        s.Arrive(ServerFrame(CmdHandResult, {{6, seatBit}}));
    s.world.clock.advanceBy(100);
}

} // namespace

// The hand ends with 50 coins and an item for the player: the chests come up
// on the table, the countdown runs with the main tick, the clicked chest
// opens and its coins count up; pictures at both scales while choosing and
// mid-count.
TEST(TreasureChestsFlow, HandEndShowsTheChestsAndTheClickedOneCountsUp)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        ChestSession s(screen);
        ASSERT_EQ(s.state.propHost.Prop_GameDllState, 2);
        ChestsForThePlayer(s);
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

// A prop's label shown for 6 × 500 ms comes up just before the hand ends:
// the chests' prompt takes the label, and it stays with its countdown when
// the prop's 3 s are over.
TEST(TreasureChestsFlow, APropsLabelShownJustBeforeTheChestsLeavesThePromptUp)
{
    ChestSession s(QSize(1024, 768));
    s.component->queued.push_back({1, QStringLiteral("鲜花一束"), {}, {120, 30, 200, 100}, {500, 6, 12, 255, 2}});
    s.world.clock.advanceBy(50);
    ASSERT_EQ(s.chests.LbProp()->text(), QStringLiteral("鲜花一束"));
    ChestsForThePlayer(s);
    ASSERT_TRUE(s.chests.LbProp()->text().startsWith(QStringLiteral("请选择一个宝箱打开\n")));

    s.world.clock.advanceBy(2500);
    EXPECT_TRUE(s.chests.LbProp()->isVisible());
    EXPECT_EQ(s.chests.LbProp()->text(), QStringLiteral("请选择一个宝箱打开\n3")) << "counted down twice";
}

// However long the plug-in makes its count-up, it lasts at most 50 steps
// of a second: the score sheet follows 50 s after the chest opened.
TEST(TreasureChestsFlow, TheCountUpHoldsTheScoreSheetBackAtMostFiftySeconds)
{
    const PropPlugin::RewardSteps cases[] = {{1000, 50}, {1001, 51}, {32767, 32767}};
    for (const PropPlugin::RewardSteps& steps : cases) {
        SCOPED_TRACE(testing::Message() << steps[0] << " ms, " << steps[1] << " steps");
        ChestSession s(QSize(1024, 768), true, nullptr, steps);
        ChestsForThePlayer(s);
        QTest::mouseClick(s.chests.ImgProp(2), Qt::LeftButton);
        s.world.clock.advanceBy(49 * 1000);
        EXPECT_TRUE(s.chests.LbProp()->text().endsWith(QStringLiteral("金币")));
        EXPECT_FALSE(s.client.scoreBoard().isVisible());
        s.world.clock.advanceBy(1000 + 500);
        EXPECT_TRUE(s.client.scoreBoard().isVisible());
        EXPECT_EQ(s.chests.LbProp()->text(), QStringLiteral("50金币\n金钥匙"));
    }
}

// A label the plug-in shows while the chest's coins count up, asking for the
// longest display step there is: the count-up keeps its own 300 ms steps, so
// the score sheet follows when it would without the label.
TEST(TreasureChestsFlow, APropsLabelDuringTheCountUpLeavesItsPace)
{
    const auto scoreSheetAfterMs = [](bool label) {
        ChestSession s(QSize(1024, 768));
        ChestsForThePlayer(s);
        QTest::mouseClick(s.chests.ImgProp(2), Qt::LeftButton);
        const qint64 opened = s.world.clock.nowMs();
        s.world.clock.advanceBy(300 + 100);
        EXPECT_EQ(s.chests.LbProp()->text(), QStringLiteral("0 金币")) << "the count-up runs";
        if (label) {
            s.component->queued.push_back(
                {1, QStringLiteral("鲜花一束"), {}, {120, 30, 200, 100}, {std::numeric_limits<int32_t>::max(), 2, 12, 255, 2}});
        }
        while (!s.client.scoreBoard().isVisible() && s.world.clock.nowMs() - opened < 60000)
            s.world.clock.advanceBy(50);
        if (label) {
            EXPECT_EQ(s.world.journal.filter(QStringLiteral("GetSendBuff")).size(), 1) << "the label was fetched";
        }
        EXPECT_EQ(s.chests.LbProp()->isVisible(), false);
        return s.world.clock.nowMs() - opened;
    };
    const qint64 without = scoreSheetAfterMs(false);
    EXPECT_LT(without, 60000);
    EXPECT_EQ(scoreSheetAfterMs(true), without);
}
