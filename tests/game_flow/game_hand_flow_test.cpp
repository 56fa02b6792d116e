#include "game_flow/clicked_game.h"

#include "protocol/ini_file.h"
#include "results/hand_history.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// A whole hand played by clicks: every frame the client sends goes to the
// game, which must refuse none; the board is kept in info.cb and listed in
// the history.
TEST(GameHandFlow, AHandPlayedByClicksIsAcceptedAndRecorded)
{
    // Both drawn, every hand shown at the end: with four claims, and with
    // none (the opponents pung and chow too).
    const struct {
        uint32_t seed;
        int discards;
        int claims;
        int opponentChows;
        int reveals;
    } cases[] = {{13, 20, 4, 3, 9}, {7, 18, 0, 3, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        ClickedGame game(c.seed);
        int opponentChows = 0;
        int reveals = 0;
        // The other seats' hidden tiles left when the results begin.
        std::vector<int> hiddenAtEnd;
        game.beforeFrame = [&](const Frame& frame) {
            opponentChows += frame[3] == CmdOperation && frame[9] == 4 ? 1 : 0;
            reveals += frame[3] == CmdRevealTiles ? 1 : 0;
            if (frame[3] == CmdHandResult && hiddenAtEnd.empty()) {
                for (int seat = 1; seat <= 3; ++seat)
                    hiddenAtEnd.push_back(game.s.state.table.custom[seat].ConcealedCount);
            }
        };
        ASSERT_TRUE(game.Login());
        ASSERT_TRUE(game.PlayHand()) << "the hand did not end with the ready reply";
        EXPECT_TRUE(game.refusals.isEmpty()) << game.refusals.join('\n').toStdString();
        EXPECT_EQ(game.unanswered, 0);
        const auto count = [&](auto predicate) {
            return std::count_if(game.received.begin(), game.received.end(), predicate);
        };
        EXPECT_EQ(count([](const Frame& f) { return f[3] == CmdDiscard; }), c.discards);
        EXPECT_EQ(count([](const Frame& f) { return f[3] == CmdOperation && f[9] != 1; }), c.claims);
        EXPECT_EQ(opponentChows, c.opponentChows);
        EXPECT_EQ(reveals, c.reveals) << "up to four hidden tiles a frame";
        // Every hidden tile of the other seats was shown before the results.
        EXPECT_EQ(hiddenAtEnd, (std::vector<int>{0, 0, 0}));

        classIniFile records;
        records.setINIFileName(QDir(game.s.world.folder.path()).filePath(u"info.cb"_s));
        EXPECT_EQ(records.GetIniKey("juNum:1", "count( 0 )"), u"1"_s);
        EXPECT_EQ(records.GetIniKey("juNum:1", "count( 3 )( 0 )"), u"黄  庄"_s) << "a drawn hand";
        Hero& history = game.s.client.history();
        history.ShowOnTable();
        EXPECT_EQ(history.Num->count(), 1);
        EXPECT_FALSE(game.s.world.exit.ended());
    }
}

// Fifty hands in a row: each one's board is a section of info.cb and a row
// of the history, in order, and no hand stalls.
TEST(GameHandFlow, FiftyHandsFillTheHistoryAndTheRecords)
{
    constexpr int Hands = 50;
    ClickedGame game(3);
    ASSERT_TRUE(game.Login());
    for (int hand = 1; hand <= Hands; ++hand)
        ASSERT_TRUE(game.PlayHand()) << "hand " << hand << " did not end";
    EXPECT_TRUE(game.refusals.isEmpty()) << game.refusals.join('\n').toStdString();
    EXPECT_EQ(game.unanswered, 0);

    QFile file(QDir(game.s.world.folder.path()).filePath(u"info.cb"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression section(u"^\\[juNum:(\\d+)\\]\\r?$"_s, QRegularExpression::MultilineOption);
    QList<int> sections;
    for (const QRegularExpressionMatch& match : section.globalMatch(text))
        sections << match.captured(1).toInt();
    QList<int> expected;
    for (int hand = 1; hand <= Hands; ++hand)
        expected << hand;
    EXPECT_EQ(sections, expected);

    Hero& history = game.s.client.history();
    history.ShowOnTable();
    ASSERT_EQ(history.Num->count(), Hands);
    EXPECT_EQ(history.Num->item(Hands - 1)->text().trimmed(), u"50"_s);
    EXPECT_FALSE(game.s.world.exit.ended());
}

} // namespace
