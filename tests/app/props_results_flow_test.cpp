#include "chest_session.h"
#include "doubles/screenshot.h"
#include "hand_end_frames.h"
#include "protocol/ini_file.h"
#include "results/hand_history.h"
#include "results/score_board.h"
#include "social/prop_host_state.h"
#include "ui/seat_panels.h"
#include "ui/toolbar_controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

#include <limits>
#include <stdexcept>
#include <utility>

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

// The plug-in's results announced, then a won or a drawn hand's end.
void HandEndWithResults(ChestSession& s, bool won)
{
    s.Arrive(ServerFrame(CmdPropResult, {}));
    if (won)
        hand_end_frames::WonHand(s);
    else
        hand_end_frames::DrawnHand(s);
    s.world.clock.advanceBy(100);
}

// What the score screen shows: the sheet's eight lists, the seats' coins
// and the history's lines.
QStringList ScreenText(ChestSession& s)
{
    QStringList text;
    const Score& board = s.client.scoreBoard();
    for (int i = 0; i < 8; ++i)
        text << Lines(*board.State[i]);
    const Hero& history = s.client.history();
    for (int i = 0; i < 4; ++i) {
        text << s.form.seats.Cash[i]->text() << Lines(*history.Grade[i]) << history.sumScore[i]->text();
    }
    return text;
}

// The hand record of the current hand as info.cb keeps it; empty when none.
QString RecordedHand(ChestSession& s)
{
    classIniFile records;
    records.setINIFileName(QDir(s.world.folder.path()).filePath(u"info.cb"_s));
    return records.GetIniKey(u"juNum:%1"_s.arg(s.state.session.HandNumber), u"count( 4 )"_s);
}

// The ready messages the client sent: command 16 with value(3) 1.
int ReadyMessages(ChestSession& s)
{
    int count = 0;
    for (const QByteArray& bytes : s.world.socket.sent) {
        for (qsizetype at = 0; at + FrameSize <= bytes.size(); at += FrameSize) {
            if (bytes[at + FrameCommandLow] == CmdContinue && bytes[at + 15] == 1)
                ++count;
        }
    }
    return count;
}

// The hand's score screen is up, kept in info.cb, and its countdown sends
// the ready message.
void ExpectTheHandEndedOnItsScreen(ChestSession& s)
{
    EXPECT_TRUE(s.client.scoreBoard().isVisible());
    EXPECT_GT(s.client.scoreBoard().State[4]->count(), 0) << "the own seat's final line";
    EXPECT_FALSE(RecordedHand(s).isEmpty()) << "kept in info.cb";
    EXPECT_TRUE(s.state.session.ReadyCountdownOn);
    s.world.socket.sent.clear();
    s.world.clock.advanceBy(16000);
    EXPECT_EQ(ReadyMessages(s), 1);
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

// Each member the host calls once the hand is over throws there, in a
// client of its own (a throw unloads the plug-in for good): the hand still
// ends on its score screen, is kept in info.cb, and 15 s on the ready
// message goes out.
TEST(PropsResultsFlow, APlugInThrowingAtTheHandsEndStillEndsItOnItsScoreScreen)
{
    for (const QString& member : {u"InitShowEnd"_s, u"CheckSendBuff"_s, u"GetSendBuff"_s}) {
        for (const bool won : {false, true}) {
            SCOPED_TRACE(member.toStdString() + (won ? ", won hand" : ", drawn hand"));
            ChestSession s(QSize(1024, 768));
            s.component->onCall = [&s, member](const QString& call) {
                if (call != u"InitShowEnd"_s)
                    return;
                // Something to fetch, so that GetSendBuff is called too.
                s.component->queued.push_back({0, u"开宝箱啦"_s});
                s.component->failIn = member;
            };
            HandEndWithResults(s, won);
            EXPECT_EQ(s.state.propHost.Prop_GameDllState, -1);
            ASSERT_FALSE(s.world.journal.filter(QRegularExpression(u"^"_s + member)).isEmpty());
            const QStringList finalLine = Lines(*s.client.scoreBoard().State[4]);
            EXPECT_EQ(finalLine, won ? QStringList{u"最终分：360金币"_s} : QStringList{u"最终分：0金币"_s});
            ExpectTheHandEndedOnItsScreen(s);
        }
    }
}

// A newcomer the plug-in refuses while the chests wait: the chests go with
// the plug-in, and the hand still ends on its score screen with the lines
// the plug-in gave.
TEST(PropsResultsFlow, ARefusedNewcomerDuringTheChestsStillEndsTheHandOnItsScreen)
{
    ChestSession s(QSize(1024, 768));
    s.component->scoreNames[0] = u"宝箱金币+50"_s + u"00000255"_s;
    s.component->scoreCoins = {50, 0, 0, 0};
    s.component->rewardTexts[1][0] = u"金钥匙"_s;
    HandEndWithResults(s, false);
    ASSERT_TRUE(s.chests.ImgProp(2) && s.chests.ImgProp(2)->isVisible()) << "the chests came";

    s.component->userAnswer = false;
    s.Arrive(PlayerFrame({.seat = 2, .account = "carol", .username = "Carol", .coins = 3500}));
    EXPECT_EQ(s.world.journal.filter(QRegularExpression(u"^(SetUserinfo|InitExit)"_s)),
              (QStringList{u"SetUserinfo Carol 1"_s, u"InitExit 0"_s}));
    EXPECT_EQ(s.state.propHost.Prop_GameDllState, -1);
    EXPECT_FALSE(s.chests.LbProp()->isVisible());
    EXPECT_FALSE(s.chests.ImgProp(0)->isVisible());
    EXPECT_EQ(Lines(*s.client.scoreBoard().State[4]), QStringList{u"最终分：50金币"_s});
    EXPECT_EQ(Lines(*s.client.scoreBoard().State[0]),
              (QStringList{u"      黄  庄"_s, u""_s, u"宝箱金币+50"_s, u""_s}));
    ExpectTheHandEndedOnItsScreen(s);
}

// Coins that are no number or no hand's coins count as none on the score
// screens without chests: each reads as the same hand with no coins.
TEST(PropsResultsFlow, CoinsThePlugInCannotMeanCountAsNoneOnTheScoreScreens)
{
    const double hostile[] = {std::numeric_limits<double>::quiet_NaN(), 1e300,
                              -std::numeric_limits<double>::infinity(), 1e12 + 1};
    for (const bool won : {false, true}) {
        ChestSession plain(QSize(1024, 768), false);
        plain.component->scoreNames = {u"宝箱金币+30"_s + u"00000255"_s, u""_s, u"道具奖励00000255"_s, u""_s};
        HandEndWithResults(plain, won);
        const QStringList expected = ScreenText(plain);
        for (const double coins : hostile) {
            SCOPED_TRACE(testing::Message() << coins << (won ? ", won hand" : ", drawn hand"));
            ChestSession s(QSize(1024, 768), false);
            s.component->scoreNames = plain.component->scoreNames;
            s.component->scoreCoins = {coins, coins, coins, coins};
            HandEndWithResults(s, won);
            EXPECT_EQ(ScreenText(s), expected);
            QFile record(QDir(s.world.folder.path()).filePath(u"info.cb"_s));
            ASSERT_TRUE(record.open(QIODevice::ReadOnly));
            const QByteArray kept = record.readAll().toLower();
            EXPECT_FALSE(kept.contains("nan") || kept.contains("inf") || kept.contains("e+")) << kept.constData();
        }
    }
}

// A plug-in that never gives the hand's results holds the hand 15 s; then it
// ends on its props screen, and the coins notice that came meanwhile
// unloads the plug-in once that screen is up.
TEST(PropsResultsFlow, TheResultsTimeOutEndsTheHandOnItsScreenAndCarriesOutTheUnload)
{
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won hand" : "drawn hand");
        ChestSession s(QSize(1024, 768), false);
        s.component->scoreAnswer = 0;
        HandEndWithResults(s, won);
        Frame notice = ServerFrame(CmdContinue, {{FrameSeat, 0x0B}});
        notice[NoticeByte] = CoinsShortNotice;
        s.Arrive(notice);
        ASSERT_EQ(s.state.propHost.PropScoreStep, 1);
        EXPECT_EQ(s.client.scoreBoard().State[4]->count(), 0) << "no screen yet";

        s.world.clock.advanceBy(15000);
        EXPECT_TRUE(s.client.scoreBoard().isVisible());
        EXPECT_EQ(Lines(*s.client.scoreBoard().State[4]),
                  won ? QStringList{u"最终分：360金币"_s} : QStringList{u"最终分：0金币"_s});
        EXPECT_EQ(s.world.journal.filter(u"InitExit"_s), QStringList{u"InitExit 0"_s});
        EXPECT_EQ(s.state.propHost.Prop_GameDllState, 0);
        EXPECT_EQ(s.state.propHost.PropScoreStep, 0);
        EXPECT_FALSE(RecordedHand(s).isEmpty());
    }
}

namespace {

// A plug-in whose member, once called as trigger, keeps a dialog of its own
// up for a second (an event loop that runs the table's timers) and is in
// pieces from then on: every other member throws. It notes what was called
// while the dialog was up and after it closed.
struct PlugInInPieces {
    PlugInInPieces(ChestSession& s, QString trigger)
        : s(s)
        , trigger(std::move(trigger))
    {
        s.component->onCall = [this](const QString& call) { Enter(call); };
    }
    void Enter(const QString& call)
    {
        if (inDialog)
            overlapping << call;
        else if (dialogClosed)
            afterwards << call;
        if (!began && call == trigger) {
            began = true;
            inDialog = true;
            this->s.world.clock.processEventsUntil(this->s.world.clock.nowMs() + 1000);
            inDialog = false;
            dialogClosed = true;
            return;
        }
        if (began)
            throw std::runtime_error("the plug-in is in pieces");
    }

    ChestSession& s;
    const QString trigger;
    bool began = false;
    bool inDialog = false;
    bool dialogClosed = false;
    QStringList overlapping;
    QStringList afterwards;
};

// The F2 key as the keyboard gives it to the table window.
void PressF2(ChestSession& s)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != &s.form)
        target = s.form.focusWidget() ? s.form.focusWidget() : &s.form;
    QTest::keyClick(target, Qt::Key_F2);
}

} // namespace

// The plug-in keeps a dialog up inside ShowGif at the end of the chest's
// count-up, or inside SetKeyDown of an F2 pressed while the chests wait for
// a click, and fails in every member after it: no call goes into it while
// the dialog is up, the first tick after the dialog unloads it once, and the
// hand still ends on its score screen with the ready message after it.
TEST(PropsResultsFlow, APlugInInADialogOfItsOwnGetsNoCallUntilItReturnsAndTheHandStillEnds)
{
    for (const bool countUp : {true, false}) {
        SCOPED_TRACE(countUp ? "ShowGif at the count-up's end" : "F2 while the chests wait");
        ChestSession s(QSize(1024, 768));
        s.component->scoreNames[0] = u"宝箱金币+50"_s + u"00000255"_s;
        s.component->scoreCoins = {50, 0, 0, 0};
        s.component->rewardTexts[1][0] = u"金钥匙"_s;
        HandEndWithResults(s, false);
        ASSERT_TRUE(s.chests.ImgProp(2) && s.chests.ImgProp(2)->isVisible()) << "the chests came";
        s.world.journal.clear();

        PlugInInPieces plugIn(s, countUp ? u"ShowGif 1 0"_s : u"SetKeyDown 113"_s);
        if (countUp) {
            QTest::mouseClick(s.chests.ImgProp(2), Qt::LeftButton);
            s.world.clock.advanceBy(5 * 300 + 100);
        } else {
            s.form.show();
            s.form.activateWindow();
            s.form.table.Pic1->setFocus();
            PressF2(s);
            s.world.clock.advanceBy(100);
        }
        ASSERT_TRUE(plugIn.dialogClosed);
        EXPECT_EQ(plugIn.overlapping, QStringList{});
        EXPECT_EQ(plugIn.afterwards, QStringList{u"CheckSendBuff"_s}) << "the first tick, and nothing after it";
        EXPECT_EQ(s.state.propHost.Prop_GameDllState, -1);
        EXPECT_FALSE(s.chests.ImgProp(0)->isVisible());
        EXPECT_EQ(Lines(*s.client.scoreBoard().State[4]), QStringList{u"最终分：50金币"_s});
        ExpectTheHandEndedOnItsScreen(s);
    }
}
