/*
 * Checks RewardsOfHand, which maps a hand number and a winner seat to each seat's coins, prop and
 * prop count. Also checks HandRewardsFrame, which packs those four rewards into a frame.
 */
#include "prop_plugin/prop_payload.h"
#include "table_server/hand_rewards.h"

#include "doubles/frame_bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace prop_payload;

TEST(HandRewards, TheWinnerGetsCoinsAndAPropOfTheHandAndADrawnHandCoinsForAll)
{
    const SeatReward loser = {10, 0, 0};
    const SeatReward drawn = {30, 0, 0};
    struct Case {
        int hand;
        int winner;
        SeatRewards expected;
    };
    // The prop cycles with the hand number: 1 Flowers, 2 Egg, 3 Applause, then 4 Flowers again and
    // 8 Egg. Hands 0 and -4 follow the same cycle, and a winner of 4 pays out as a drawn hand.
    const Case cases[] = {
        {1, 0, {{{50, Flowers, 2}, loser, loser, loser}}},
        {2, 1, {{loser, {50, Egg, 2}, loser, loser}}},
        {3, 2, {{loser, loser, {50, Applause, 2}, loser}}},
        {4, 3, {{loser, loser, loser, {50, Flowers, 2}}}},
        {8, 2, {{loser, loser, {50, Egg, 2}, loser}}},
        {1, NoWinner, {{drawn, drawn, drawn, drawn}}},
        {5, NoWinner, {{drawn, drawn, drawn, drawn}}},
        // What no game gives still gives a prop and nobody more than a drawn hand's share.
        {0, 1, {{loser, {50, Applause, 2}, loser, loser}}},
        {-4, 0, {{{50, Egg, 2}, loser, loser, loser}}},
        {3, 4, {{drawn, drawn, drawn, drawn}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardsOfHand(c.hand, c.winner), c.expected) << "hand " << c.hand << " winner " << c.winner;
}

TEST(HandRewards, TheFrameCarriesEachSeatsCoinsPropAndCountHighByteFirst)
{
    // Each seat takes 8 bytes: 4 for coins, 2 for the prop and 2 for the count, all high byte
    // first. For example, -1 coins for the fourth seat fills bytes 40 to 43 with 0xff.
    const SeatRewards rewards = {{{10, 0, 0}, {0x01020304, Egg, 2}, {0, 0, 0}, {-1, Applause, 0x0102}}};
    EXPECT_EQ(NonzeroBytes(HandRewardsFrame(rewards)),
              (FrameBytes{{3, 46},
                          {9, HandRewards},
                          {19, 10},
                          {24, 1}, {25, 2}, {26, 3}, {27, 4}, {29, Egg}, {31, 2},
                          {40, 0xff}, {41, 0xff}, {42, 0xff}, {43, 0xff}, {45, Applause}, {46, 1}, {47, 2},
                          {260, 0x12}, {261, 0x34}}));
}

} // namespace
