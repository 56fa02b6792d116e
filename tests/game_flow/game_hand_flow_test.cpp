#include "game_flow/clicked_game.h"

#include "protocol/ini_file.h"
#include "results/hand_history.h"

#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// A whole hand played by clicks: every frame the client sends goes to the
// game, which must refuse none; the board is kept in info.cb and listed in
// the history.
TEST(GameHandFlow, AHandPlayedByClicksIsAcceptedAndRecorded)
{
    // Both drawn: with two claims, and with none (the opponents claim too).
    const struct {
        uint32_t seed;
        int discards;
        int claims;
    } cases[] = {{13, 19, 2}, {7, 18, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        ClickedGame game(c.seed);
        ASSERT_TRUE(game.Login());
        ASSERT_TRUE(game.PlayHand()) << "the hand did not end with the ready reply";
        EXPECT_TRUE(game.refusals.isEmpty()) << game.refusals.join('\n').toStdString();
        EXPECT_EQ(game.unanswered, 0);
        const auto count = [&](auto predicate) { return std::count_if(game.received.begin(), game.received.end(), predicate); };
        EXPECT_EQ(count([](const Frame& f) { return f[3] == CmdDiscard; }), c.discards);
        EXPECT_EQ(count([](const Frame& f) { return f[3] == CmdOperation && f[9] != 1; }), c.claims);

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

} // namespace
