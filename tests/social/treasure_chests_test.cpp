#include "social/treasure_chests.h"

#include "chest_world.h"
#include "doubles/screenshot.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Texts = PropPlugin::RewardTexts;

// Own seat: 50 coins and one item, nothing for the others.
Texts OwnItem()
{
    Texts texts;
    texts[1][0] = QStringLiteral("金钥匙");
    return texts;
}

// A loaded world whose journal starts empty.
struct LoadedChests : ChestWorld {
    explicit LoadedChests(QSize tableSize = QSize(1024, 738))
        : ChestWorld(tableSize)
    {
        EXPECT_TRUE(Load());
        EXPECT_EQ(state.Prop_GameDllState, 2);
        table.show();
        journal.clear();
    }
    QStringList Calls(const QString& prefix) const { return journal.filter(QRegularExpression(u'^' + prefix)); }
};

QStringList ChatHistory(const QStringList& journal)
{
    QStringList lines;
    for (const QString& entry : journal) {
        if (entry.startsWith(u"AddChatHistory "))
            lines << entry.mid(QStringLiteral("AddChatHistory ").size());
    }
    return lines;
}

} // namespace

// A component without chests loads as one without; with chests the layout is kept.
TEST(TreasureChests, LoadingAsksForTheChests)
{
    ChestWorld without;
    without.component->chestsOffered = false;
    EXPECT_TRUE(without.Load());
    EXPECT_EQ(without.state.Prop_GameDllState, 1);
    EXPECT_EQ(without.journal, (QStringList{"Initdll alice 1 0", "GetBaoInfo"}));

    ChestWorld with;
    with.component->closedChestSize = {-5, 60};
    with.component->rewardLabelPoint = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    EXPECT_TRUE(with.Load());
    EXPECT_EQ(with.state.Prop_GameDllState, 2);
    EXPECT_EQ(with.state.ChestLayout.ChestPos[7], (PropPlugin::ChestPoint{440, 340}));
    EXPECT_EQ(with.state.ChestLayout.ChestSize, (PropPlugin::ChestSize{0, 60})) << "a size below nothing";
    EXPECT_EQ(with.state.ChestLayout.RewardLabelPos, (PropPlugin::ChestPoint{-32767, 32767})) << "beyond any window";
    for (int m = 0; m < TreasureChests::ChestImages; ++m) {
        ASSERT_NE(with.Chest(m), nullptr) << m;
        EXPECT_TRUE(with.Chest(m)->isHidden()) << m;
        EXPECT_FALSE(with.Chest(m)->isEnabled()) << m;
    }

    ChestWorld throwing;
    throwing.component->failIn = QStringLiteral("GetBaoInfo");
    EXPECT_FALSE(throwing.Load());
    EXPECT_EQ(throwing.state.Prop_GameDllState, -1) << "a component that throws is dropped";
    EXPECT_FALSE(throwing.state.PropReady);
}

// The player picks chest 2: it travels to the middle in five steps, opens,
// the coins count up, the item follows and the score screen comes.
TEST(TreasureChests, OwnChestClickedOpensCountsUpAndShowsTheScoreScreen)
{
    LoadedChests w;
    w.Results({50, 0, 0, 0}, OwnItem());
    for (int m = 0; m < 5; ++m) {
        ASSERT_TRUE(w.Chest(m));
        EXPECT_TRUE(w.Chest(m)->isVisible()) << m;
        EXPECT_TRUE(w.Chest(m)->isEnabled()) << m;
        EXPECT_EQ(w.Chest(m)->geometry(), QRect(200 + 120 * m, 250, 80, 60)) << m;
    }
    EXPECT_FALSE(w.Chest(5) && w.Chest(5)->isVisible());
    EXPECT_EQ(w.Label(), QStringLiteral("请选择一个宝箱打开\n5"));
    EXPECT_TRUE(w.chests.LbProp()->isVisible());
    EXPECT_EQ(w.chests.LbProp()->geometry(), QRect(512 - 126, 150, 252, 50));

    // The tick that fetched the results counted the first.
    w.Ticks(18);
    EXPECT_EQ(w.Label(), QStringLiteral("请选择一个宝箱打开\n5"));
    w.Ticks(1);
    EXPECT_EQ(w.Label(), QStringLiteral("请选择一个宝箱打开\n4")) << "a second is 20 ticks";

    QList<QPoint> steps;
    const qint64 clickedAt = w.doubles.clock.nowMs();
    w.doubles.clock.setEventPump([&] {
        if (w.Chest(2) && w.Chest(2)->isVisible())
            steps << w.Chest(2)->pos();
    });
    QTest::mouseClick(w.Chest(2), Qt::LeftButton);
    w.doubles.clock.setEventPump({});
    EXPECT_TRUE(w.state.PropBusy);
    EXPECT_EQ(steps, (QList<QPoint>{{446, 266}, {453, 282}, {459, 298}, {466, 314}, {472, 330}}))
        << "five steps to the middle";
    EXPECT_EQ(w.doubles.clock.nowMs() - clickedAt, 5 * 37);
    for (int m = 0; m < 5; ++m)
        EXPECT_FALSE(w.Chest(m)->isVisible()) << m;
    EXPECT_EQ(w.chests.chestState().ChestPick[0], 2);
    EXPECT_EQ(w.journal.last(), QStringLiteral("ShowGif 1 1"));
    EXPECT_EQ(w.Label(), QString());

    w.Ticks(40);
    EXPECT_FALSE(w.chests.chestState().ChestCountdownOn) << "the click stopped the countdown";

    QStringList shown;
    for (int step = 1; step <= 4; ++step) {
        w.doubles.clock.advanceBy(300);
        shown << w.Label();
    }
    EXPECT_EQ(shown, (QStringList{"0 金币", "10金币", "20金币", "30金币"}));
    EXPECT_TRUE(w.Calls("Show").filter(QRegularExpression("Settlement|Final")).isEmpty());

    w.journal.clear();
    w.doubles.clock.advanceBy(300);
    EXPECT_EQ(w.Label(), QStringLiteral("50金币\n金钥匙"));
    EXPECT_EQ(w.journal, (QStringList{"AddChatHistory 50金币", "AddChatHistory 金钥匙", "ShowGif 1 0",
                                      "ShowSettlement", "InitShowNext 0"}));
    EXPECT_EQ(w.Chest(2)->pos(), QPoint(472, 560)) << "the open chest went to the own seat";
    EXPECT_EQ(w.Chest(2)->size(), QSize(100, 75));
    EXPECT_EQ(w.doubles.clock.sleptMs(), 1000);
    EXPECT_FALSE(w.chests.LbProp()->isVisible()) << "hidden a second after the score screen";
}

// Nobody clicks: at 0 one of the own five chests opens.
TEST(TreasureChests, NoClickOpensARandomOwnChestAtZero)
{
    for (int run = 0; run < 8; ++run) {
        LoadedChests w;
        w.Results({50, 0, 0, 0}, OwnItem());
        w.Ticks(98);
        EXPECT_EQ(w.Label(), QStringLiteral("请选择一个宝箱打开\n1"));
        EXPECT_TRUE(w.Calls("ShowGif").isEmpty());
        w.Ticks(1);
        const int16_t pick = w.chests.chestState().ChestPick[0];
        EXPECT_GE(pick, 0);
        EXPECT_LE(pick, 4);
        EXPECT_EQ(w.Calls("ShowGif"), QStringList{"ShowGif 1 1"});
        EXPECT_FALSE(w.chests.chestState().ChestCountdownOn);
        EXPECT_TRUE(w.chests.chestState().RewardStepsOn);
    }
}

// Only other seats won something: their chests wait disabled, and at 2 s
// left each opens the chest picked for it.
TEST(TreasureChests, OnlyOtherSeatsTakePart)
{
    LoadedChests w;
    Texts texts;
    texts[0][1] = QStringLiteral("bob");
    texts[1][3] = QStringLiteral("花|蛋");
    w.Results({0, 20, 0, 0}, texts);
    for (int m = 0; m < 10; ++m) {
        EXPECT_TRUE(w.Chest(m)->isVisible()) << m;
        EXPECT_FALSE(w.Chest(m)->isEnabled()) << m;
    }
    EXPECT_FALSE(w.Chest(10) && w.Chest(10)->isVisible());
    const auto picks = w.chests.chestState().ChestPick;
    EXPECT_EQ(picks[0], -1);
    EXPECT_TRUE(picks[1] >= 0 && picks[1] <= 4) << picks[1];
    EXPECT_EQ(picks[2], -1);
    EXPECT_TRUE(picks[3] >= 5 && picks[3] <= 9) << picks[3];
    EXPECT_EQ(w.Label(), QStringLiteral("请等待其他玩家打开宝箱\n5"));

    QTest::mouseClick(w.Chest(picks[1]), Qt::LeftButton);
    EXPECT_FALSE(w.state.PropBusy) << "their chests are not the player's to click";

    w.Ticks(19);
    EXPECT_EQ(w.Label(), QStringLiteral("请等待玩家打开宝箱\n4"));
    w.Ticks(20);
    EXPECT_EQ(w.Label(), QStringLiteral("请等待玩家打开宝箱\n3"));
    w.Ticks(19);
    EXPECT_TRUE(w.Calls("ShowGif").isEmpty());
    w.Ticks(1);
    EXPECT_EQ(w.Calls("ShowGif"), QStringList{"ShowGif 1 1"});
    EXPECT_FALSE(w.Chest(picks[1])->isVisible());
    EXPECT_FALSE(w.Chest(picks[3])->isVisible());

    w.journal.clear();
    w.doubles.clock.advanceBy(5 * 300);
    EXPECT_EQ(w.Label(), QStringLiteral("bob20金币\n花\n蛋"));
    EXPECT_EQ(w.Chest(picks[1])->pos(), QPoint(60, 330));
    EXPECT_EQ(w.Chest(picks[3])->pos(), QPoint(900, 330));
    EXPECT_EQ(w.journal.mid(w.journal.indexOf("ShowGif 1 0")), (QStringList{"ShowGif 1 0", "ShowSettlement", "InitShowNext 0"}));
}

// Nobody won anything: no chest, the score screen at once.
TEST(TreasureChests, NoSeatTakesPartShowsTheScoreScreenAtOnce)
{
    for (const bool drawnHand : {false, true}) {
        LoadedChests w;
        w.Results({0, 0, 0, 0}, {}, drawnHand);
        EXPECT_FALSE(w.Chest(0)->isVisible());
        EXPECT_FALSE(w.chests.LbProp()->isVisible());
        EXPECT_FALSE(w.chests.chestState().ChestCountdownOn);
        const QString screen = drawnHand ? "ShowFinalScoreWithProps" : "ShowSettlement";
        EXPECT_EQ(w.journal, (QStringList{"InitShowEnd", "CheckSendBuff", "GetScoreInfo", screen, "InitShowNext 0"}));
    }
}

// The rewards copied into the chat history read as the label shows them:
// every coin line with "金币", every item line as it is.
TEST(TreasureChests, ChatHistoryGetsTheRewardLinesAsTheLabelShowsThem)
{
    LoadedChests w;
    Texts texts;
    texts[0] = {QStringLiteral("我"), QStringLiteral("bob"), QStringLiteral("carol"), QString()};
    texts[1][1] = QStringLiteral("花");
    texts[1][2] = QStringLiteral("蛋|鞋");
    w.Results({5, 0, 120, 0}, texts);
    w.Ticks(100);
    w.doubles.clock.advanceBy(5 * 300);
    const QStringList label = w.Label().split(u'\n');
    EXPECT_EQ(label, (QStringList{"我5  金币", "花", "carol120金币", "蛋", "鞋"}));
    EXPECT_EQ(ChatHistory(w.journal), label);
    EXPECT_EQ(w.doubles.toolbar.Sysmsg[0]->item(0)->text(), label.join(u'\n')) << "the whole text, uncut";

    // A seat with items only: its first item starts the text as it is.
    LoadedChests items;
    Texts only;
    only[1][0] = QStringLiteral("金钥匙|宝石");
    items.Results({0, 0, 0, 0}, only);
    QTest::mouseClick(items.Chest(4), Qt::LeftButton);
    items.doubles.clock.advanceBy(5 * 300);
    EXPECT_EQ(ChatHistory(items.journal), (QStringList{"金钥匙", "宝石"}));
}

// A count-up interval or step count below one is taken as one: the coins
// are shown and the score screen follows.
TEST(TreasureChests, ScoreScreenFollowsWhateverCountUpTheComponentGives)
{
    const PropPlugin::RewardSteps cases[] = {{0, 5}, {-20, 5}, {300, 0}, {300, -3}, {0, 0}};
    for (const PropPlugin::RewardSteps& steps : cases) {
        SCOPED_TRACE(testing::Message() << steps[0] << " ms, " << steps[1] << " steps");
        LoadedChests w;
        w.state.ChestLayout.RewardSteps = steps;
        w.Results({50, 0, 0, 0}, OwnItem());
        QTest::mouseClick(w.Chest(0), Qt::LeftButton);
        EXPECT_TRUE(std::isfinite(w.chests.chestState().StepCoins[0])) << "no coins divided by nothing";
        w.doubles.clock.advanceBy(5 * 300 + 10);
        EXPECT_EQ(w.Label(), QStringLiteral("50金币\n金钥匙"));
        EXPECT_EQ(w.Calls("ShowSettlement").size(), 1);
        EXPECT_FALSE(w.chests.chestState().RewardStepsOn);
    }
}

// A frame unloads the plug-in while the chest moves: the move and the
// count-up stop where they are, nothing more is asked of the plug-in, and
// the chests are gone.
TEST(TreasureChests, PluginUnloadedWhileTheChestMovesStopsQuietly)
{
    for (const int unloadAtStep : {1, 3, 5}) {
        SCOPED_TRACE(unloadAtStep);
        LoadedChests w;
        w.Results({50, 0, 0, 0}, OwnItem());
        int step = 0;
        w.doubles.clock.setEventPump([&] {
            if (++step == unloadAtStep)
                w.host.ExitPropPlugin(0);
        });
        QTest::mouseClick(w.Chest(3), Qt::LeftButton);
        w.doubles.clock.setEventPump({});
        EXPECT_EQ(step, unloadAtStep) << "no wait after the unload";
        EXPECT_EQ(w.state.Prop_GameDllState, 0);
        EXPECT_TRUE(w.Calls("ShowGif").isEmpty());
        EXPECT_FALSE(w.chests.chestState().RewardStepsOn);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(w.Chest(3), nullptr) << "removed";
        EXPECT_FALSE(w.Chest(0)->isVisible());
        w.doubles.clock.advanceBy(5000);
        EXPECT_TRUE(w.Calls("Show(Settlement|Final)").isEmpty());
    }

    // The same during the open chest's way to the seat.
    LoadedChests w;
    w.Results({50, 0, 0, 0}, OwnItem());
    QTest::mouseClick(w.Chest(1), Qt::LeftButton);
    w.doubles.clock.advanceBy(4 * 300);
    int step = 0;
    w.doubles.clock.setEventPump([&] {
        if (++step == 2)
            w.host.ExitPropPlugin(0);
    });
    w.doubles.clock.advanceBy(300);
    w.doubles.clock.setEventPump({});
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(w.Calls("Show(Settlement|Final)").isEmpty());
    EXPECT_TRUE(w.Calls("InitShowNext").isEmpty());
}

// The plug-in throws when told the chest opens: it is dropped (-1), the
// chests go and the table goes on.
TEST(TreasureChests, PluginThrowingAtTheOpeningIsDropped)
{
    LoadedChests w;
    w.Results({50, 0, 0, 0}, OwnItem());
    w.component->failIn = QStringLiteral("ShowGif");
    QTest::mouseClick(w.Chest(0), Qt::LeftButton);
    EXPECT_EQ(w.state.Prop_GameDllState, -1);
    EXPECT_FALSE(w.state.PropReady);
    EXPECT_FALSE(w.chests.chestState().RewardStepsOn);
    EXPECT_FALSE(w.chests.LbProp()->isVisible());
    w.doubles.clock.advanceBy(5000);
    w.Ticks(100);
    EXPECT_EQ(w.Calls("ShowGif"), QStringList{"ShowGif 1 1"}) << "never asked again";
    EXPECT_EQ(w.Calls("Show(Settlement|Final)"), QStringList{"ShowSettlement"}) << "the hand still ends on its score screen";
}

// Coins the plug-in cannot mean count as none.
TEST(TreasureChests, CoinsOutOfRangeCountAsNone)
{
    LoadedChests w;
    Texts texts = OwnItem();
    texts[0][1] = QStringLiteral("bob");
    w.Results({std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300, 7}, texts);
    QTest::mouseClick(w.Chest(0), Qt::LeftButton);
    w.doubles.clock.advanceBy(5 * 300);
    EXPECT_EQ(w.Label(), QStringLiteral("金钥匙\n7金币"));
}

// Unloading while the chests wait takes them away and stops the countdown;
// a chest clicked once the plug-in has no chests removes them too.
TEST(TreasureChests, UnloadTakesTheChestsAway)
{
    LoadedChests w;
    w.Results({50, 0, 0, 0}, OwnItem());
    w.Ticks(30);
    w.host.ExitPropPlugin(0);
    EXPECT_FALSE(w.chests.chestState().ChestCountdownOn);
    EXPECT_FALSE(w.chests.LbProp()->isVisible());
    EXPECT_EQ(w.Label(), QString());
    for (int m = 0; m < 5; ++m)
        EXPECT_FALSE(w.Chest(m) && w.Chest(m)->isVisible()) << m;

    LoadedChests clicked;
    clicked.Results({50, 0, 0, 0}, OwnItem());
    clicked.state.Prop_GameDllState = 1;
    clicked.chests.ImgProp_Click(2);
    EXPECT_FALSE(clicked.state.PropBusy);
    EXPECT_FALSE(clicked.Chest(0)->isVisible());
    EXPECT_FALSE(clicked.Chest(2) && clicked.Chest(2)->isVisible());
}

// The chest screen while the player chooses and mid-count, at both table
// sizes.
TEST(TreasureChests, ScreenshotsChoosingAndMidCount)
{
    for (const QSize size : {QSize(1024, 738), QSize(800, 576)}) {
        LoadedChests w(size);
        Texts texts = OwnItem();
        texts[0][2] = QStringLiteral("carol");
        w.Results({50, 0, 30, 0}, texts);
        w.Ticks(20);
        const QString suffix = QStringLiteral("-%1x%2.png").arg(size.width()).arg(size.height());
        KeepScreenshot(w.table.grab().toImage(), QStringLiteral("treasure-chests-choosing") + suffix);
        QTest::mouseClick(w.Chest(2), Qt::LeftButton);
        w.doubles.clock.advanceBy(2 * 300);
        EXPECT_EQ(w.Label(), QStringLiteral("10金币\ncarol6 金币"));
        KeepScreenshot(w.table.grab().toImage(), QStringLiteral("treasure-chests") + suffix);
    }
}
