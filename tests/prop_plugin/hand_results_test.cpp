/*
 * These tests check when GetScoreInfo answers. It reports a hand's results only after both the
 * rewards frame (command 46) and InitShowEnd have come, in either order. It answers 1 once per
 * hand, and InitShowNext(true) drops results nobody fetched. Rewards out of range add nothing, and
 * a rewarded prop is added to the bank's stock once per hand. Ask wraps a single GetScoreInfo
 * call, and HandRewards gives the one rewards frame most tests reuse.
 */
#include "plugin_world.h"

#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One GetScoreInfo answer together with its three out-parameters; coins is value-initialised, so
// any seat the plug-in leaves alone reads 0.
struct Results {
    int16_t answer = 0;
    PropPlugin::ScoreNames names;
    PropPlugin::ScoreCoins coins{};
    PropPlugin::RewardTexts rewards;
};

// 张三 (seat bit 2) wins 20 coins and two flowers, 王五 (bit 8) an egg,
// 赵六 (bit 1) 35 coins, 李四 (bit 4) nothing.
PropPlugin::MessageFrame HandRewards()
{
    // The array is in seat-bit order 1, 2, 4, 8, because Rewards packs it that way: {35, 0, 0} is
    // bit 1 and {20, Flowers, 2} is bit 2.
    return PluginWorld::Rewards({{{35, 0, 0}, {20, Flowers, 2}, {0, 0, 0}, {0, Egg, 1}}});
}

} // namespace

class HandResultsTest : public PluginWorld {
protected:
    Results Ask()
    {
        Results results;
        // In these tests, 1 means the out-parameters were filled and 0 means nothing new for this
        // hand.
        results.answer = plugin->GetScoreInfo(results.names, results.coins, results.rewards);
        return results;
    }
};

TEST_F(HandResultsTest, RewardsAndTheHandsEndInEitherOrderGiveTheResultsOnce)
{
    // Both orders run on the same plug-in; the InitShowNext(true) at the end of each pass starts a
    // fresh hand, so the second pass does not see the first pass's results.
    for (const bool rewardsFirst : {true, false}) {
        SCOPED_TRACE(rewardsFirst ? "rewards first" : "hand's end first");
        StartAtFullTable();
        if (rewardsFirst)
            Receive(HandRewards());
        else
            plugin->InitShowEnd();
        // With only one of the two events in, the answer is 0.
        EXPECT_EQ(Ask().answer, 0) << "half of the results";
        if (rewardsFirst)
            plugin->InitShowEnd();
        else
            Receive(HandRewards());

        const Results results = Ask();
        ASSERT_EQ(results.answer, 1);
        // By relative seat: 张三, 李四, 王五, 赵六.
        const PropPlugin::ScoreNames names = {QStringLiteral("宝箱金币+2000000192|宝箱奖励：鲜花x200000192"), QString(),
                                              QStringLiteral("宝箱奖励：鸡蛋x100000192"),
                                              QStringLiteral("宝箱金币+3500000192")};
        // Names are indexed by relative seat, not by seat bit. Each line is its text followed by
        // the eight-character colour "00000192", and one seat's lines are joined by '|'. The own
        // seat (bit 2) gets a coin line and a flower line, and 李四, with no reward, gets an empty
        // string.
        EXPECT_EQ(results.names, names);
        // Also by relative seat: the own seat's 20 comes first and bit 1's 35 (relative seat 3)
        // comes last.
        EXPECT_EQ(results.coins, (PropPlugin::ScoreCoins{20, 0, 0, 35}));
        // rewards[0] holds each rewarded seat's "name：" prefix. rewards[1] holds the prop text,
        // which stays empty for 赵六, who won only coins.
        EXPECT_EQ(results.rewards[0],
                  (std::array<QString, 4>{QStringLiteral("张三："), QString(), QStringLiteral("王五："),
                                          QStringLiteral("赵六：")}));
        EXPECT_EQ(results.rewards[1],
                  (std::array<QString, 4>{QStringLiteral("鲜花x2"), QString(), QStringLiteral("鸡蛋x1"), QString()}));
        // A second call in the same hand gets 0 even though nothing else happened in between.
        EXPECT_EQ(Ask().answer, 0) << "only once";
        plugin->InitShowNext(true);
    }
}

// The score sheet takes the last eight characters of each line as the list's
// colour and shows the rest.
TEST_F(HandResultsTest, EveryResultLineEndsInAColourTheScoreSheetReads)
{
    StartAtFullTable();
    Receive(HandRewards());
    plugin->InitShowEnd();
    const Results results = Ask();
    ASSERT_EQ(results.answer, 1);
    for (const QString& seatLines : results.names) {
        for (const QString& line : seatLines.split(u'|', Qt::SkipEmptyParts)) {
            bool ok = false;
            // The eight characters must parse as a number between 0 and 0xFFFFFF for the score
            // sheet to take them as a colour.
            const double colour = line.right(8).toDouble(&ok);
            EXPECT_TRUE(ok && colour >= 0 && colour <= 0xFFFFFF) << line.toStdString();
            // What remains once the colour is cut off must still be a shown line that starts with
            // the chest prefix.
            EXPECT_TRUE(line.chopped(8).startsWith(QStringLiteral("宝箱"))) << line.toStdString();
        }
    }
}

TEST_F(HandResultsTest, TheNextHandForgetsResultsNobodyFetched)
{
    StartAtFullTable();
    Receive(HandRewards());
    // InitShowNext(true) between the rewards and InitShowEnd throws the pending rewards away, so
    // InitShowEnd alone is only half the results.
    plugin->InitShowNext(true);
    plugin->InitShowEnd();
    EXPECT_EQ(Ask().answer, 0);

    // InitShowEnd of this hand has already come, so a fresh rewards frame completes the pair.
    Receive(HandRewards());
    EXPECT_EQ(Ask().answer, 1);
}

TEST_F(HandResultsTest, RewardsOutOfRangeAreNoRewards)
{
    StartAtFullTable();
    // Bit 1: coins below nothing; bit 2: a prop that does not exist; bit 4:
    // coins beyond any hand and a count of none; bit 8: too many eggs.
    Receive(Rewards({{{-5, 0, 0}, {0, 9, 3}, {1000001, Egg, 0}, {0, Egg, 100}}}));
    plugin->InitShowEnd();
    const Results results = Ask();
    ASSERT_EQ(results.answer, 1);
    EXPECT_EQ(results.names, PropPlugin::ScoreNames{});
    EXPECT_EQ(results.coins, (PropPlugin::ScoreCoins{0, 0, 0, 0}));
    EXPECT_EQ(results.rewards, PropPlugin::RewardTexts{});
}

TEST_F(HandResultsTest, AWonPropIsInTheBankOnceEvenWhenTheRewardsComeTwice)
{
    StartAtFullTable();
    // setbankstate(0) makes the bank widget, which Bank() then finds under the table.
    plugin->setbankstate(0);
    ASSERT_TRUE(Bank());
    QLabel* flowers = Bank()->findChild<QLabel*>(QStringLiteral("count_1"));
    ASSERT_TRUE(flowers);
    EXPECT_EQ(flowers->text(), QStringLiteral("×10"));
    Receive(HandRewards());
    // The duplicate frame in the same hand adds nothing: 10 + 2 = 12, not 14.
    Receive(HandRewards());
    EXPECT_EQ(flowers->text(), QStringLiteral("×12"));

    // In a new hand the same rewards count again: 12 + 2 = 14.
    plugin->InitShowNext(true);
    Receive(HandRewards());
    EXPECT_EQ(flowers->text(), QStringLiteral("×14"));
}
