/*
 * Checks how HandEvaluation counts a hand into per-suit tile counts with CountHand and then scores
 * one suit with ScoreSuit, read against a shared SuitMatrix of tiles already seen on the table.
 * Most cases build a fresh Evaluated, so counts from one hand never carry into the next. The later
 * tests reuse one evaluator on purpose, to show what a recount replaces, what mode 1 leaves
 * behind, and that an out-of-range tile throws RunTimeError.
 */
#include "play/hand_evaluation.h"
#include "protocol/run_time_error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr TileCode Wild = 0x49;
constexpr TileCode Indicator = 0x48;
constexpr TileCode SecondPizi = 0x47;
// The first field picks which tiles CountHand sets apart: the last test shows 0x15 dropped under
// mode 2 but counted under mode 3.
constexpr CountRules RedDragonMode{2, Wild, Indicator, SecondPizi};
constexpr CountRules SpecialTilesMode{3, Wild, Indicator, SecondPizi};

// Only the suit is read from these, so any tile of the suit would do, as the "no tiles" case
// scores Bamboo with one honour in hand.
constexpr uint8_t Honours = 0x11;
constexpr uint8_t Bamboo = 0x21;

// seen is declared before eval so it is already built when eval is given it; members initialise in
// declaration order.
struct Evaluated {
    SuitMatrix seen{};
    HandEvaluation eval{seen};

    int16_t Score(const std::vector<TileCode>& hand, int16_t mode, uint8_t tile)
    {
        // Every score recounts under RedDragonMode, so the mode argument only reaches ScoreSuit.
        eval.CountHand(hand, RedDragonMode);
        return eval.ScoreSuit(mode, tile);
    }
};

// The shape scores of one suit with nothing seen on the table; the tile only
// names the suit.
TEST(HandEvaluation, ScoresTheShapeOfASuit)
{
    const struct {
        const char* shape;
        std::vector<TileCode> hand;
        int16_t mode;
        uint8_t suit;
        int16_t score;
    } cases[] = {
        {"no tiles", {0x11, 0x42}, 0, Bamboo, 0},
        {"lone honour", {0x13}, 0, Honours, -100},
        {"honour pair", {0x13, 0x13}, 0, Honours, -30},
        {"three of an honour", {0x13, 0x13, 0x13}, 0, Honours, 1000},
        {"four of an honour", {0x13, 0x13, 0x13, 0x13}, 0, Honours, 1050},
        {"3-4-5", {0x23, 0x24, 0x25}, 0, Bamboo, 1000},
        {"3-4-5 as strength", {0x23, 0x24, 0x25}, 4, Bamboo, 0},
        {"lone 5", {0x25}, 0, Bamboo, -23},
        {"lone 1", {0x21}, 0, Bamboo, -45},
        {"1 and 9", {0x21, 0x29}, 0, Bamboo, -90},
        {"3-4", {0x23, 0x24}, 0, Bamboo, -59},
        {"3-5", {0x23, 0x25}, 0, Bamboo, -58},
        {"5-5", {0x25, 0x25}, 0, Bamboo, 28},
        {"1-1-1-2-3", {0x21, 0x21, 0x21, 0x22, 0x23}, 0, Bamboo, 983},
        {"3-4-5-6", {0x23, 0x24, 0x25, 0x26}, 0, Bamboo, 966},
        {"5-5-5-6", {0x25, 0x25, 0x25, 0x26}, 0, Bamboo, 971},
        {"2-3-4-5-5", {0x22, 0x23, 0x24, 0x25, 0x25}, 0, Bamboo, 1036},
        {"a chow in mode 2", {0x23, 0x24, 0x25}, 2, Bamboo, 1000},
        {"a pung in mode 3", {0x27, 0x27, 0x27}, 3, Bamboo, 1000},
        {"two chows as strength", {0x21, 0x22, 0x23, 0x27, 0x28, 0x29}, 4, Bamboo, 0},
        {"five melds at most", {0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x13, 0x13, 0x13, 0x14, 0x14, 0x14, 0x16, 0x16,
                                0x16, 0x17, 0x17, 0x17},
         0, Honours, 4970},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        Evaluated e;
        EXPECT_EQ(e.Score(c.hand, c.mode, c.suit), c.score);
    }
}

// Tiles already seen are charged twice each on the leftovers.
TEST(HandEvaluation, ChargesTheLeftoversForTilesSeen)
{
    Evaluated e;
    // Two seen 0x13 take a lone 0x13 from -100 to -104, and three seen 0x25 take a lone 0x25 from
    // -23 to -29: two points per seen tile of that kind.
    e.seen[0][3] = 2;
    e.seen[1][5] = 3;
    // The 4 seen 0x24 leave 3-4-5 at 1000, because a tile inside a meld is no leftover.
    e.seen[1][4] = 4;  // in a meld: not charged
    EXPECT_EQ(e.Score({0x13}, 0, Honours), -104);
    EXPECT_EQ(e.Score({0x25}, 0, Bamboo), -29);
    EXPECT_EQ(e.Score({0x23, 0x24, 0x25}, 0, Bamboo), 1000);
}

// Mode 1 scores the suit without the tile and gives the tile back; the melds
// taken out stay out.
TEST(HandEvaluation, ScoresASuitWithoutTheDiscard)
{
    Evaluated e;
    const std::vector<TileCode> hand{0x23, 0x24, 0x25, 0x25};
    // Mode 1 takes 0x25 out, scores 3-4-5 as one meld, then puts 0x25 back; the meld's tiles stay
    // in AiMeldCount and out of AiCount.
    EXPECT_EQ(e.Score(hand, 1, 0x25), 1000);
    EXPECT_EQ(e.eval.AiCount[1][5], 1);
    EXPECT_EQ(e.eval.AiCount[1][3], 0);
    EXPECT_EQ(e.eval.AiMeldCount[1][3], 1);
    EXPECT_EQ(e.Score(hand, 1, 0x23), 26);  // 4-5-5: no meld, a 2-5-8 pair

    EXPECT_THROW(e.Score(hand, 1, 0x2A), RunTimeError);
}

// Only the tiles the current mode does not set apart are counted, by their
// low byte; nothing before the mode is known.
TEST(HandEvaluation, CountsTheTilesTheModeDoesNotSetApart)
{
    // 0x121 is counted by its low byte, as 0x21 at [1][1], next to 0x22 at [1][2].
    const std::vector<TileCode> hand{0x15, Wild, Indicator, SecondPizi, 0x121, 0x3A, 0x22};
    SuitMatrix seen{};
    HandEvaluation eval(seen);

    eval.CountHand(hand, RedDragonMode);
    SuitMatrix expected{};
    expected[2][8] = 1;
    expected[2][7] = 1;
    expected[1][1] = 1;
    expected[1][2] = 1;
    EXPECT_EQ(eval.AiCount, expected);

    // A second CountHand replaces the first counts rather than adding to them, and 0x15 is now
    // counted at [0][5].
    eval.CountHand(hand, SpecialTilesMode);
    expected = {};
    expected[0][5] = 1;
    expected[1][1] = 1;
    expected[1][2] = 1;
    EXPECT_EQ(eval.AiCount, expected);

    // A planted meld count shows that mode 0 clears both matrices, and an empty suit scores 0.
    eval.AiMeldCount[1][1] = 3;
    eval.CountHand(hand, CountRules{0, Wild, Indicator, SecondPizi});
    EXPECT_EQ(eval.AiCount, SuitMatrix{});
    EXPECT_EQ(eval.AiMeldCount, SuitMatrix{});
    EXPECT_EQ(eval.ScoreSuit(0, Bamboo), 0);
}

} // namespace
