/*
 * Checks the end of a hand as driven by hand-result and score-detail frames: the score board
 * lists, the hand history lists, the per-hand record file, the ready countdown and the session
 * flags that follow. HandEndWorld seats four players with fixed seat bits and board names, and its
 * helpers feed either a drawn hand of four result frames without coins, or a won hand of four
 * result frames followed by four score-detail frames. A single frame only arms holds and clears
 * its seat's lists; the board, history and record are filled once a full set has arrived.
 * Spectator mode and the boss key change what is shown but still write the record, and a loaded
 * plug-in is handed the hand instead of the sheet.
 */
#include "dispatch_world.h"

#include "anigif/uc_ani_gif.h"
#include "protocol/ini_file.h"
#include "results/hand_history.h"
#include "results/hand_record_file.h"
#include "results/score_board.h"
#include "social/prop_host_state.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Own seat C at bit 4, the others by relative seat at 2, 1, 8.
constexpr uint8_t SeatBits[4] = {4, 2, 1, 8};

// The row shown at the top of the list.
int TopRow(const QListWidget& list)
{
    // Probes a point just inside the viewport's top-left corner, so the result is the first row
    // drawn at the current scroll position.
    return list.row(list.itemAt(list.viewport()->rect().topLeft() + QPoint(2, 2)));
}

// Collects every row's text in order, so a whole list compares in one expectation.
QStringList Lines(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines << list.item(row)->text();
    return lines;
}

// Builds a hand-result frame with the seat bit, the sign byte at 11 and the win type at 24, and
// writes the amount little-endian into bytes 16 to 23; for example 300 becomes 2C 01 followed by
// six zero bytes.
Frame HandResultFrame(uint8_t seatBit, int keepSign, uint64_t amount, int winType)
{
    Frame frame = ServerFrame(CmdHandResult, {{FrameSeat, seatBit}, {11, keepSign}, {24, winType}});
    for (int i = 0; i < 8; ++i)
        frame[16 + i] = static_cast<uint8_t>(amount >> (8 * i));
    return frame;
}

// A dispatch world already logged in and playing hand 1, with the four seats given the bits of
// SeatBits and board names 玩家0 to 玩家3 with ids 0 to 3.
struct HandEndWorld : DispatchWorld {
    HandEndWorld()
    {
        state.session.LoggedIn = true;
        state.session.HandNumber = 1;
        state.session.InGame = true;
        for (int i = 0; i < 4; ++i) {
            state.table.custom[i].Seat = SeatBits[i];
            state.table.ScoreSeatInfo[i] = {u"玩家%1"_s.arg(i), QString::number(i)};
        }
    }
    // Every seat reports a zero amount with win type 0, which the board shows as a drawn hand.
    void DrawnHand()
    {
        for (uint8_t bit : SeatBits)
            Receive(HandResultFrame(bit, 1, 0, 0));
    }
    // The won hand of the own seat: +300, the others -100 each. Without a
    // stake (value 2 of 0) the sheet shows the result text of the frames.
    void WonHand(bool stake = true, const QByteArray& resultText = {})
    {
        // uint64_t(-100) is the two's-complement pattern of -100, which with sign byte 1 decodes
        // back to -100; win type 1 marks the own seat, index 0, as the winner.
        for (int i = 0; i < 4; ++i)
            Receive(HandResultFrame(SeatBits[i], 1, i == 0 ? 300 : uint64_t(-100), i == 0 ? 1 : 0));
        for (int i = 0; i < 4; ++i) {
            // Byte 13 is the stake switch: 1 gives the normal sheet, 0 sets ResultNoStake and
            // brings the result text onto the sheet.
            Frame detail =
                ServerFrame(CmdScoreDetail, {{FrameSeat, SeatBits[i]}, {11, 0x0A}, {13, stake ? 1 : 0}, {15, 1}});
            // The result text starts at byte 235; an empty text leaves those bytes zero.
            PutBytes(detail, 235, resultText);
            if (i == 0) {
                for (auto [at, value] : {std::pair{16, 1}, {25, 1}, {27, 0x2C}, {28, 1}, {35, 1}})
                    detail[at] = static_cast<uint8_t>(value);
            } else {
                detail[27] = 0x64;
                detail[35] = 2;
            }
            Receive(detail);
        }
    }
    // Reads a key from the [juNum:1] section of the record file, the section of the first hand.
    QString RecordValue(const QString& key) const
    {
        classIniFile file;
        file.setINIFileName(records.path());
        return file.GetIniKey(u"juNum:1"_s, key);
    }
};

TEST(HandEnd, ADrawnHandFillsTheBoardTheHistoryAndTheRecordAndStartsTheReadyCountdown)
{
    HandEndWorld w;
    // Cleared up front, so that the check below shows a complete drawn hand releasing the hold
    // that a single result frame arms.
    w.state.session.HoldPlayerLeave = false;
    w.DrawnHand();

    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Lines(*w.scoreBoard.State[i]), QStringList{u"      黄  庄"_s}) << i;
        EXPECT_EQ(Lines(*w.scoreBoard.State[i + 4]), QStringList{u"最终分：0金币"_s}) << i;
        EXPECT_EQ(Lines(*w.history.Grade[i]), QStringList{u"0        金币"_s}) << i;
        EXPECT_EQ(w.scoreBoard.ID[i]->text(), u"玩家%1"_s.arg(i));
    }
    EXPECT_EQ(w.scoreBoard.Tou[3]->resourceId(), 194);
    EXPECT_EQ(Lines(*w.history.Num), QStringList{u"1           "_s});
    EXPECT_TRUE(w.scoreBoard.isVisible());
    EXPECT_EQ(w.form.toolbar.Sysmsg[0]->item(0)->text(), u"请点击【继续】按钮继续游戏！"_s);
    EXPECT_EQ(w.form.toolbar.Sysmsg[1]->item(0)->text(), u"游戏将在15秒内开始"_s);
    EXPECT_EQ(w.form.claims.Number->text(), u"15"_s);
    EXPECT_TRUE(w.form.claims.Number->isVisibleTo(&w.form));
    EXPECT_TRUE(w.state.session.ReadyCountdownOn);
    EXPECT_FALSE(w.state.session.InGame);
    EXPECT_FALSE(w.state.session.HoldPlayerLeave);
    EXPECT_FALSE(w.state.session.HandActive);

    // count( s ) holds how many lines list s has, and count( s )( n ) holds line n of it, so
    // count( 4 )( 0 ) is the first line of seat 0's final-score list.
    EXPECT_EQ(w.RecordValue(u"count( 0 )"_s), u"1"_s);
    EXPECT_EQ(w.RecordValue(u"count( 4 )( 0 )"_s), u"最终分：0金币"_s);
    QFile raw(w.records.path());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray text = raw.readAll();
    EXPECT_TRUE(text.contains("[juNum:1]"));
    // GBK on disk, the blanks kept.
    EXPECT_TRUE(text.contains("count( 0 )( 0 )=      \xBB\xC6  \xD7\xAF")) << text.toStdString();
    // Four ExitVideo entries, one for each of the drawn hand's four result frames.
    EXPECT_EQ(w.journal.count(u"ExitVideo"_s), 4);
}

// However many hands were played before the history is first opened, each
// hand's number stands beside its results; reopening it keeps every list
// where the player left it.
TEST(HandEnd, TheHistoryOpenedAfterManyHandsShowsEachHandBesideItsResults)
{
    HandEndWorld w;
    // Thirty rows overflow each list, so both the initial top row and a restored scroll position
    // can be checked.
    constexpr int Hands = 30;
    for (int hand = 1; hand <= Hands; ++hand) {
        w.state.session.HandNumber = static_cast<int16_t>(hand);
        // Odd hands are won and even hands drawn, so the row of hand 1 shows the winner's 300.
        if (hand % 2 == 1)
            w.WonHand();
        else
            w.DrawnHand();
    }
    const std::array<QListWidget*, 5> lists = {w.history.Num, w.history.Grade[0], w.history.Grade[1],
                                               w.history.Grade[2], w.history.Grade[3]};

    w.history.ShowOnTable();
    // Lets pending layout events run, so the lists have their real geometry before scroll ranges
    // are read.
    QCoreApplication::processEvents();

    for (QListWidget* list : lists) {
        ASSERT_EQ(list->count(), Hands);
        EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "the rows overflow the list";
        EXPECT_EQ(TopRow(*list), 0);
    }
    EXPECT_EQ(w.history.Num->item(0)->text(), u"1           "_s);
    EXPECT_EQ(w.history.Grade[0]->item(0)->text(), u"300      金币"_s);

    w.history.hide();
    // Each list gets a different scroll value, 3 to 7, so reopening that reset the lists or synced
    // them to each other would be caught.
    for (std::size_t k = 0; k < lists.size(); ++k)
        lists[k]->verticalScrollBar()->setValue(int(k) + 3);
    w.history.ShowOnTable();
    QCoreApplication::processEvents();
    for (std::size_t k = 0; k < lists.size(); ++k)
        EXPECT_EQ(lists[k]->verticalScrollBar()->value(), int(k) + 3) << k;
}

TEST(HandEnd, ASpectatorGetsTheBoardButNoCountdown)
{
    HandEndWorld w;
    w.state.launch.SpectatorMode = true;
    w.DrawnHand();
    EXPECT_EQ(Lines(*w.scoreBoard.State[2]), QStringList{u"      黄  庄"_s});
    EXPECT_EQ(w.RecordValue(u"count( 2 )"_s), u"1"_s);
    EXPECT_EQ(w.form.toolbar.Sysmsg[1]->item(0)->text(), u"游戏将在15秒内开始"_s);
    // The spectator still sees the start notice, but no countdown is run.
    EXPECT_FALSE(w.state.session.ReadyCountdownOn);
}

TEST(HandEnd, TheBossKeyFillsTheBoardButKeepsItHidden)
{
    HandEndWorld w;
    // With the boss key on, the record is still written while the board stays hidden.
    w.state.session.BossKey = true;
    w.DrawnHand();
    EXPECT_EQ(w.RecordValue(u"count( 0 )"_s), u"1"_s);
    EXPECT_FALSE(w.scoreBoard.isVisible());
}

TEST(HandEnd, AmountsDecodeAsSigned64BitWithTheSignByte)
{
    // With sign byte 1 the eight bytes are read as a signed 64-bit value as they stand, and with 0
    // the value is negated: all-ones gives -1 or 1, 300 gives 300 or -300, and 0x8000000000000000
    // gives the lowest 64-bit value.
    const struct {
        uint64_t bytes;
        int keepSign;
        double coins;
    } cases[] = {
        {~uint64_t(0), 1, -1},
        {~uint64_t(0), 0, 1},
        {0x8000000000000000ULL, 1, -9223372036854775808.0},
        {300, 1, 300},
        {300, 0, -300},
    };
    for (const auto& c : cases) {
        HandEndWorld w;
        w.Receive(HandResultFrame(SeatBits[2], c.keepSign, c.bytes, 0));
        EXPECT_EQ(w.state.table.custom[2].HandCoins, c.coins) << c.bytes << " " << c.keepSign;
    }
}

TEST(HandEnd, EveryFrameArmsTheHoldsAndEmptiesItsSeatsLists)
{
    HandEndWorld w;
    // A filled parked slot, old lines in seat 1's lists 1 and 5, and a line in seat 2's list 2 let
    // the test tell what a single frame clears and what it leaves.
    w.state.link.ParkedPropA.fill(7);
    w.scoreBoard.State[1]->addItem(u"old"_s);
    w.scoreBoard.State[5]->addItem(u"old"_s);
    w.scoreBoard.State[2]->addItem(u"kept"_s);
    w.state.session.HandActive = true;
    // One result frame from the seat with bit 2 is index 1; it empties lists 1 and 5, arms both
    // park flags, holds player leave and ends the active hand, while the board stays hidden until
    // every seat has reported.
    w.Receive(HandResultFrame(SeatBits[1], 1, 5, 0));

    EXPECT_TRUE(w.state.link.ParkPropA);
    EXPECT_TRUE(w.state.link.ParkPropB);
    EXPECT_EQ(w.state.link.ParkedPropA, Frame{});
    EXPECT_TRUE(w.state.session.HoldPlayerLeave);
    EXPECT_FALSE(w.state.session.HandActive);
    EXPECT_EQ(w.scoreBoard.State[1]->count(), 0);
    EXPECT_EQ(w.scoreBoard.State[5]->count(), 0);
    EXPECT_EQ(w.scoreBoard.State[2]->count(), 1);
    EXPECT_EQ(w.state.results.ResultFrameCount, 1);
    EXPECT_FALSE(w.scoreBoard.isVisible());
}

TEST(HandEnd, AWinTypeWithoutCoinsIsNoDrawnHand)
{
    HandEndWorld w;
    for (int i = 0; i < 4; ++i)
        w.Receive(HandResultFrame(SeatBits[i], 1, 0, i == 3 ? 2 : 0));
    // Win type 2 without coins on the fourth frame makes no drawn hand: nothing is shown, the hold
    // stays armed, and the frame count is back at 0 after the fourth frame.
    EXPECT_EQ(w.scoreBoard.State[0]->count(), 0);
    EXPECT_EQ(w.history.Num->count(), 0);
    EXPECT_TRUE(w.state.session.HoldPlayerLeave);
    EXPECT_EQ(w.state.results.ResultFrameCount, 0);
}

TEST(HandEnd, ALoadedPlugInGetsTheDrawnHandWithTheBoardsNamesOnly)
{
    HandEndWorld w;
    // State 1 counts as loaded: the plug-in is started for the drawn hand, only the names on the
    // board are filled, the game stays on and the hold is released.
    w.propPlugin.state = 1;
    w.DrawnHand();
    EXPECT_EQ(w.journal.count(u"StartPropHandEnd 1"_s), 1);
    EXPECT_EQ(w.scoreBoard.ID[1]->text(), u"玩家1"_s);
    EXPECT_EQ(w.scoreBoard.State[0]->count(), 0);
    EXPECT_TRUE(w.state.session.InGame);
    EXPECT_FALSE(w.state.session.HoldPlayerLeave);
}

TEST(HandEnd, AWonHandsScoreDetailsBringTheSettlementSheet)
{
    HandEndWorld w;
    w.WonHand();

    const QString dashes30(30, u'-');
    EXPECT_EQ(Lines(*w.scoreBoard.State[0]),
              (QStringList{u"   初始：0"_s, u" -------------------  "_s, u""_s, u"   房间底金： 10"_s, u" "_s,
                           u"   庄  家"_s, u" "_s, u"   基本胡：x1   "_s, u""_s, u"  "_s, u""_s, dashes30,
                           u"总分：300金币"_s, u""_s, u"    "_s, u"总分：300金币"_s}));
    for (int i = 1; i < 4; ++i) {
        const QStringList lines = Lines(*w.scoreBoard.State[i]);
        ASSERT_EQ(lines.size(), 16) << i;
        EXPECT_EQ(lines.mid(4, 4), (QStringList{u" "_s, u" "_s, u" "_s, u" "_s})) << i;
        EXPECT_EQ(lines.last(), u"总分：-100金币"_s) << i;
    }
    EXPECT_EQ(Lines(*w.scoreBoard.State[4]), QStringList{u"最终分：300金币"_s});
    EXPECT_EQ(w.form.seats.Cash[0]->text(), u"300金币"_s);
    EXPECT_EQ(Lines(*w.history.Grade[0]), QStringList{u"300      金币"_s});
    EXPECT_EQ(w.history.sumScore[1]->text(), u"-100金币"_s);
    EXPECT_EQ(w.state.results.TotalScore[0], 300);
    // WinnerSeat 0 is the own seat, the one whose frame carried win type 1.
    EXPECT_EQ(w.state.table.WinnerSeat, 0);
    EXPECT_TRUE(w.scoreBoard.isVisible());
    EXPECT_FALSE(w.state.session.HoldPlayerLeave);
    EXPECT_TRUE(w.state.session.ReadyCountdownOn);
    // The prop-score double records the end of the scoring step once for the whole hand.
    EXPECT_EQ(w.propScore.ownJournal.count(u"EndPropScoreStep"_s), 1);

    // The record comes back the same, without the blanks around each line.
    const QStringList shown = Lines(*w.scoreBoard.State[0]);
    // Clearing the list and reloading hand 1 from the record file shows that the sheet comes back
    // line for line: each line is trimmed, and a line that trims to nothing comes back as a single
    // blank.
    w.scoreBoard.State[0]->clear();
    w.records.LoadHandRecord(1);
    const QStringList loaded = Lines(*w.scoreBoard.State[0]);
    ASSERT_EQ(loaded.size(), shown.size());
    for (int line = 0; line < shown.size(); ++line) {
        const QString trimmed = shown[line].trimmed();
        EXPECT_EQ(loaded[line], trimmed.isEmpty() ? u" "_s : trimmed) << line;
    }
}

// A result text with a 0 byte in its middle shows on the score sheet only up
// to that byte; the rest of its 21 bytes never reaches a list.
TEST(HandEnd, TheScoreSheetShowsTheResultTextUpToItsFirstZero)
{
    HandEndWorld w;
    // Without a stake the sheet shows the result text, here a two-byte character, AB, a 0 byte and
    // CD.
    w.WonHand(false, QByteArray("\xD3\xAE" "AB\0CD", 7));
    ASSERT_TRUE(w.state.results.ResultNoStake);
    // ResultText keeps all 21 bytes decoded, zeros included; the two-byte character counts as one,
    // so 2 + 2 + 1 + 2 + 14 bytes give 20 characters.
    EXPECT_EQ(w.state.results.ResultText, u"赢AB"_s + QChar(0) + u"CD"_s + QString(14, QChar(0)));

    const QStringList winner = Lines(*w.scoreBoard.State[0]);
    EXPECT_EQ(winner.mid(winner.size() - 4), (QStringList{u" "_s, u"赢AB"_s, u"    "_s, u"总分：300金币"_s}));
    for (int i = 1; i < 4; ++i) {
        const QStringList lines = Lines(*w.scoreBoard.State[i]);
        EXPECT_EQ(lines.mid(lines.size() - 4, 2), (QStringList{u" "_s, u" "_s})) << i;
    }
    for (QListWidget* list : w.scoreBoard.State) {
        for (const QString& line : Lines(*list))
            EXPECT_FALSE(line.contains(QChar(0))) << line.toStdString();
    }
    // The record stores the text cut at the zero as well, at the same line index as the sheet,
    // size minus 3.
    EXPECT_EQ(w.RecordValue(u"count( 0 )( %1 )"_s.arg(winner.size() - 3)), u"赢AB"_s);
}

TEST(HandEnd, ScoreDetailFieldsAndTextDecode)
{
    HandEndWorld w;
    Frame detail = ServerFrame(CmdScoreDetail, {{FrameSeat, SeatBits[1]}, {10, 0xFF}, {11, 0xFF}, {14, 1}, {15, 1}});
    // A, a two-byte character and B are four bytes that decode to three characters; the 17 zero
    // bytes after them make up the 21.
    PutBytes(detail, 235, QByteArray("A\xB0\xA1" "B"));
    detail[106] = 9;
    detail[107] = 9;
    w.Receive(detail);
    const ResultRow& row = w.state.results.ResultData[1];
    EXPECT_EQ(row[0], -1);
    EXPECT_EQ(row[1], 257);
    EXPECT_EQ(row[92], 9);
    EXPECT_EQ(row[93], 0);
    // Bytes 10 and 11, both FF, give -1 in row[0], and bytes 14 and 15, both 1, give 257 = 0x0101
    // in row[1]; bytes 106 and 107 give 9 in row[92] while row[93] stays 0.
    EXPECT_EQ(w.state.results.ResultText, u"A啊B"_s + QString(17, QChar(0)));
    EXPECT_TRUE(w.state.results.ResultNoStake);

    // A lead byte at 255, the last of the 21 text bytes, is decoded together with byte 256, so the
    // text becomes 20 zeros followed by one character, 21 in all.
    Frame split = ServerFrame(CmdScoreDetail, {{FrameSeat, SeatBits[2]}, {13, 1}, {255, 0xB0}, {256, 0xA1}});
    w.Receive(split);
    EXPECT_EQ(w.state.results.ResultText, QString(20, QChar(0)) + u"啊"_s);
    EXPECT_FALSE(w.state.results.ResultNoStake);
    // Two score-detail frames have arrived so far, so the count is 2.
    EXPECT_EQ(w.state.results.ResultFrameCount, 2);
}

TEST(HandEnd, ALoadedPlugInGetsTheWonHandInsteadOfTheSheet)
{
    HandEndWorld w;
    // State 2 counts as loaded too: the won hand goes to the plug-in, no sheet is drawn and the
    // hold stays armed.
    w.propPlugin.state = 2;
    w.WonHand();
    EXPECT_EQ(w.journal.count(u"StartPropHandEnd 0"_s), 1);
    EXPECT_EQ(w.scoreBoard.State[0]->count(), 0);
    EXPECT_TRUE(w.state.session.HoldPlayerLeave);
}

TEST(HandEnd, TheScoreDetailWaitsForTheWinAnimationAtMostTenSeconds)
{
    // A single loop ends on its own before the bound; with endless loops the dispatcher stops
    // waiting at ten seconds on the world's clock.
    const struct {
        int loops;  // 0: endless
        bool bounded;
    } cases[] = {{1, false}, {0, true}};
    for (const auto& c : cases) {
        HandEndWorld w;
        const QByteArray gif = PictureResourceBytes(876);
        ASSERT_FALSE(gif.isEmpty());
        ucAniGIF& player = *w.form.table.bombPlayer;
        player.LoadAnimatedGIF_Array(gif, 876);
        player.setLoops(c.loops);
        player.setAction(ucAniGIF::ActionPlay);
        w.form.table.Img_bg->show();
        // Elapsed time is measured on the world's clock, not in real time.
        const qint64 start = w.clock.nowMs();

        w.Receive(ServerFrame(CmdScoreDetail, {{FrameSeat, SeatBits[0]}}));

        const qint64 waited = w.clock.nowMs() - start;
        if (c.bounded) {
            // The bounded wait must fall between 10000 and 10100 ms, so the ten-second limit is
            // checked to within a tenth of a second.
            EXPECT_GE(waited, 10000);
            EXPECT_LT(waited, 10100);
        } else {
            EXPECT_GT(waited, 0);
            EXPECT_LT(waited, 10000);
        }
        // In both cases the animation ends stopped and the background image hidden before the
        // frame is counted.
        EXPECT_EQ(player.Action(), ucAniGIF::Stopped) << c.loops;
        EXPECT_FALSE(w.form.table.Img_bg->isVisibleTo(&w.form));
        EXPECT_EQ(w.state.results.ResultFrameCount, 1);
    }
}

} // namespace
