#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Fields of a row of the hand result table; a score-detail frame writes 0..92.
constexpr int ResultFields = 101;
using ResultRow = std::array<int16_t, ResultFields>;

// The hand's result as the server reports it, and the table's results across
// hands. Rows and seats are relative seats (0 = own or watched seat).
struct ResultState {
    std::array<ResultRow, 4> ResultData{};
    QString ResultText;            // the text of the hand's last score-detail frame
    bool ResultNoStake = false;    // the coin-cap lines are written
    // Hand-result frames, then score-detail frames, counted 1..3 and back to
    // 0 at the fourth.
    int16_t ResultFrameCount = 0;
    std::array<int16_t, 4> HandWinType{};  // as each seat's hand-result frame carried it
    std::array<double, 4> HandGain{};      // the seat's signed gain of the hand
    std::array<double, 4> TotalScore{};    // running points by relative seat
};
