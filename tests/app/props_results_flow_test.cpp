#include "chest_session.h"
#include "doubles/screenshot.h"
#include "results/hand_history.h"
#include "results/score_board.h"
#include "social/prop_host_state.h"
#include "ui/seat_panels.h"
#include "ui/toolbar_controls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

constexpr int CoinsShortNotice = 3;
constexpr int NoticeByte = 15;

QStringList Lines(const QListWidget& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

// A drawn hand handed to a plug-in without chests: its results arrive.
void DrawnHandWithResults(ChestSession& s)
{
    s.Arrive(ServerFrame(CmdPropResult, {}));
    for (int seatBit : {1, 2, 4, 8})
        s.Arrive(ServerFrame(CmdHandResult, {{6, seatBit}}));
    s.world.clock.advanceBy(100);
}

} // namespace

// Seat 2 got two result lines and 30 coins: they join its "黄庄" on the
// board, coloured by their suffix and without it, and its coins grow; a
// seat without results shows nothing but "黄庄" and 0.
TEST(PropsResultsFlow, ADrawnHandEndsOnTheScoreSheetWithThePlugInsLinesAndCoins)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        ChestSession s(screen, false);
        ASSERT_EQ(s.state.propHost.Prop_GameDllState, 1);
        const QString cashBefore = s.form.seats.Cash[2]->text();
        s.component->scoreNames[2] = u"道具奖励：鲜花x2"_s + u"00000255"_s + u'|' + u"宝箱金币+30"_s + u"00000255"_s;
        s.component->scoreCoins = {0, 0, 30, 0};
        DrawnHandWithResults(s);

        Score& board = s.client.scoreBoard();
        EXPECT_TRUE(board.isVisible());
        EXPECT_EQ(Lines(*board.State[2]), (QStringList{u"      黄  庄"_s, u""_s, u"道具奖励：鲜花x2"_s, u"宝箱金币+30"_s, u""_s}));
        EXPECT_EQ(board.ForeColor(2), 255) << "the suffix colours the list";
        EXPECT_EQ(Lines(*board.State[6]), QStringList{u"最终分：30金币"_s});
        EXPECT_EQ(Lines(*board.State[0]), QStringList{u"      黄  庄"_s});
        EXPECT_EQ(Lines(*board.State[4]), QStringList{u"最终分：0金币"_s});
        EXPECT_EQ(cashBefore, u"800金币"_s);
        EXPECT_EQ(s.form.seats.Cash[2]->text(), u"830金币"_s);
        EXPECT_EQ(s.client.history().Grade[2]->item(0)->text(), u"30       金币"_s);
        EXPECT_EQ(s.form.toolbar.Sysmsg[0]->item(0)->text(), u"请点击【继续】按钮继续游戏！"_s);
        EXPECT_EQ(s.form.toolbar.Sysmsg[1]->item(0)->text(), u"游戏将在15秒内开始"_s);
        EXPECT_TRUE(s.state.session.ReadyCountdownOn);
        EXPECT_EQ(s.state.propHost.PropScoreStep, 2);
        EXPECT_EQ(s.state.propHost.PropScoreName[2], QString()) << "used up";
        QCoreApplication::processEvents();
        KeepScreenshot(s.form.grab().toImage(),
                       u"props-score-sheet-table-%1x%2.png"_s.arg(screen.width()).arg(screen.height()));
        KeepScreenshot(board.grab().toImage(), u"props-score-sheet-%1x%2.png"_s.arg(screen.width()).arg(screen.height()));
    }
}

// A coins notice while the plug-in's results are awaited keeps it loaded
// until the score sheet has been shown; then it is let go.
TEST(PropsResultsFlow, ACoinsNoticeDuringTheResultsUnloadsThePlugInAfterTheScoreSheet)
{
    ChestSession s(QSize(1024, 768), false);
    s.component->scoreAnswer = 0;
    s.component->scoreNames[2] = u"宝箱金币+30"_s + u"00000255"_s;
    s.component->scoreCoins = {0, 0, 30, 0};
    DrawnHandWithResults(s);
    ASSERT_EQ(s.state.propHost.PropScoreStep, 1);
    Frame notice = ServerFrame(CmdContinue, {{FrameSeat, 0x0B}});
    notice[NoticeByte] = CoinsShortNotice;
    s.Arrive(notice);
    EXPECT_EQ(s.state.propHost.Prop_GameDllState, 1) << "still loaded while its results are awaited";
    EXPECT_TRUE(s.world.journal.filter("InitExit").isEmpty());

    s.component->scoreAnswer = 1;
    s.world.clock.advanceBy(100);
    EXPECT_EQ(Lines(*s.client.scoreBoard().State[6]), QStringList{u"最终分：30金币"_s});
    EXPECT_EQ(s.world.journal.filter("InitExit"), QStringList{"InitExit 0"});
    EXPECT_EQ(s.state.propHost.Prop_GameDllState, 0);
    EXPECT_EQ(s.state.propHost.PropScoreStep, 0);
}

// A spectator's sheet shows the same, but no ready countdown is armed.
TEST(PropsResultsFlow, ASpectatorsScoreSheetArmsNoReadyCountdown)
{
    ChestSession s(QSize(1024, 768), false);
    s.state.launch.SpectatorMode = true;
    s.component->scoreNames[2] = u"宝箱金币+30"_s + u"00000255"_s;
    s.component->scoreCoins = {0, 0, 30, 0};
    DrawnHandWithResults(s);
    EXPECT_EQ(Lines(*s.client.scoreBoard().State[6]), QStringList{u"最终分：30金币"_s});
    EXPECT_FALSE(s.state.session.ReadyCountdownOn);
}
