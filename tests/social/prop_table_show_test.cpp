/*
 * Tests for the prop label on the chest screen and for the per-hand reset of that screen.
 * LoadedShow loads the plug-in and shows the table, so the visibility checks mean something, then
 * clears the journal. The label's lifetime follows the test clock: the display time is interval ×
 * count, and the chests' count-up takes the same timer.
 */
#include "social/treasure_chests.h"

#include "chest_world.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The values are width, height, x and y, in that order: the next test shows {120, 30, 200, 100}
// placed as QRect(200, 100, 120, 30).
const PropPlugin::Geometry LabelGeometry{120, 30, 200, 100};

struct LoadedShow : ChestWorld {
    LoadedShow()
    {
        EXPECT_TRUE(Load());
        table.show();
        journal.clear();
    }
    QLabel& Label() const { return *chests.LbProp(); }
};

} // namespace

// A label with a display time goes after interval times count; with either
// below one it stays until replaced.
TEST(PropLabel, ALabelWithADisplayTimeGoesAfterItOtherwiseItStays)
{
    struct Case {
        const char* name;
        PropPlugin::Style style;
        qint64 goneAfterMs;  // 0: stays
    };
    // The display time is interval × count: 500 × 6 = 3000 ms and 1200 × 1 = 1200 ms. With a zero
    // or negative value in either, the label stays.
    const Case cases[] = {
        {"500 ms six times", {500, 6, 12, 0x0000FF, 2}, 3000},
        {"once", {1200, 1, 12, 0x0000FF, 2}, 1200},
        {"no interval", {0, 6, 12, 0x0000FF, 2}, 0},
        {"no count", {500, 0, 12, 0x0000FF, 2}, 0},
        {"negative interval", {-500, 6, 12, 0x0000FF, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedShow w;
        w.chests.ShowPropLabel(QStringLiteral("张三送给李四一束鲜花"), LabelGeometry, c.style);
        EXPECT_TRUE(w.Label().isVisible());
        EXPECT_EQ(w.Label().text(), QStringLiteral("张三送给李四一束鲜花"));
        // A label that stays is still checked to be shown after 10000 ms.
        const qint64 until = c.goneAfterMs ? c.goneAfterMs : 10000;
        w.doubles.clock.advanceBy(until - 1);
        EXPECT_TRUE(w.Label().isVisible());
        w.doubles.clock.advanceBy(1);
        // Once its time is up, the label is hidden and its text emptied.
        EXPECT_EQ(w.Label().isVisible(), c.goneAfterMs == 0);
        EXPECT_EQ(w.Label().text().isEmpty(), c.goneAfterMs != 0);
    }
}

// Where and how the label shows: geometry, font size, colour as 0xBBGGRR,
// alignment; numbers no window can show are kept in range.
TEST(PropLabel, GeometryAndStyleComeFromThePlugIn)
{
    LoadedShow w;
    // 0x00FF0000 read as 0xBBGGRR is blue 255, hence QColor(0, 0, 255). Alignment 2 centres the
    // text, and 1 (used below) sets it right and vertically centred.
    w.chests.ShowPropLabel(QStringLiteral("鲜花"), LabelGeometry, {0, 0, 14, 0x00FF0000, 2});
    EXPECT_EQ(w.Label().geometry(), QRect(200, 100, 120, 30));
    EXPECT_EQ(w.Label().font().pointSize(), 14);
    EXPECT_EQ(w.Label().palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(w.Label().alignment(), Qt::AlignCenter);

    w.chests.ShowPropLabel(QStringLiteral("鸡蛋"), {-5, 1 << 30, INT32_MIN, INT32_MAX}, {0, 0, -3, 0x7FFFFFFF, 1});
    // The values are kept in range: x and y within ±32767, and width and height from 0 to 32767.
    // So the width of -5 becomes 0, and the height of 1 << 30 becomes 32767.
    EXPECT_EQ(w.Label().geometry(), QRect(-32767, 32767, 0, 32767));
    EXPECT_EQ(w.Label().font().pointSize(), 14) << "a size below one keeps the last";
    EXPECT_EQ(w.Label().palette().color(QPalette::WindowText), QColor(0, 0, 255)) << "no colour keeps the last";
    EXPECT_EQ(w.Label().alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

// The chests' count-up takes the timer: a label's display time is cancelled.
TEST(PropLabel, TheChestCountUpCancelsTheLabelsDisplayTime)
{
    LoadedShow w;
    PropPlugin::RewardTexts texts;
    texts[1][0] = QStringLiteral("金钥匙");
    w.Results({50, 0, 0, 0}, texts);
    w.chests.ShowPropLabel(QStringLiteral("鲜花"), LabelGeometry, {100, 2, 12, 0, 2});
    // Clicking chest 1 starts the count-up, which clears the label's hold on the timer.
    w.chests.ImgProp_Click(1);
    EXPECT_FALSE(w.chests.chestState().LabelHoldOn);
    w.doubles.clock.advanceBy(300 * 5);
    // The label's own 200 ms would have emptied it long before; the count-up's text stays instead.
    EXPECT_EQ(w.Label().text(), QStringLiteral("50金币\n金钥匙")) << "the count-up ran to its end";
}

// The per-hand reset hides the chests and the label, tells the plug-in a
// hand begins and forgets the last results, once per hand.
TEST(PropShowReset, TwiceInAHandActsOnce)
{
    LoadedShow w;
    PropPlugin::RewardTexts texts;
    texts[1][0] = QStringLiteral("金钥匙");
    w.Results({50, 0, 0, 0}, texts);
    // Seat 2's score is set so the test can see the reset forget it.
    w.state.PropScoreName[2] = QStringLiteral("道具奖励00000255");
    w.state.PropScoreCoins[2] = 30;
    ASSERT_TRUE(w.Chest(0)->isVisible());
    w.journal.clear();

    // A second reset in the same hand does nothing, so only one InitShowNext 1 is recorded.
    w.chests.ResetPropShow();
    w.chests.ResetPropShow();
    EXPECT_EQ(w.journal, QStringList{"InitShowNext 1"});
    for (int m = 0; m < TreasureChests::ChestImages; ++m) {
        EXPECT_FALSE(w.Chest(m)->isVisible()) << m;
        EXPECT_FALSE(w.Chest(m)->isEnabled()) << m;
    }
    EXPECT_FALSE(w.Label().isVisible());
    EXPECT_EQ(w.Label().text(), QString());
    EXPECT_EQ(w.state.PropScoreName[2], QString());
    EXPECT_EQ(w.state.PropScoreCoins[2], 0);

    // Clearing the hand's flags lets the next reset act again.
    w.host.ResetPropHandFlags();
    w.chests.ResetPropShow();
    EXPECT_EQ(w.journal, (QStringList{"InitShowNext 1", "InitShowNext 1"})) << "the next hand resets again";

    w.host.ExitPropPlugin(0);
    w.host.ResetPropHandFlags();
    w.journal.clear();
    w.chests.ResetPropShow();
    EXPECT_EQ(w.journal, QStringList{}) << "an unloaded plug-in is not told";
}
