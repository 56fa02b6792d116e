/*
 * Checks that resetting a hand's results zeroes field 16 of every result row, the per-seat hand
 * gains and the frame count, but keeps the other row fields and the total score.
 */
#include "results/hand_results.h"

#include "results/result_state.h"

#include <gtest/gtest.h>

namespace {

// A row that no frame rewrites keeps the last hand's values but field 16.
TEST(HandResults, TheHandResetClearsFieldSixteenTheGainsAndTheCount)
{
    ResultState state;
    // Every cell starts at 5, so a cleared field and a kept one can be told apart.
    for (ResultRow& row : state.ResultData)
        row.fill(5);
    state.HandGain = {1, 2, 3, 4};
    state.TotalScore = {9, 9, 9, 9};
    state.ResultFrameCount = 3;

    HandResults(state).ResetHandResults();

    for (const ResultRow& row : state.ResultData) {
        EXPECT_EQ(row[16], 0);
        EXPECT_EQ(row[15], 5);
        EXPECT_EQ(row[17], 5);
    }
    EXPECT_EQ(state.HandGain, (std::array<double, 4>{}));
    EXPECT_EQ(state.ResultFrameCount, 0);
    EXPECT_EQ(state.TotalScore, (std::array<double, 4>{9, 9, 9, 9}));
}

} // namespace
