#pragma once

#include "results/result_state.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// What the settlement sheet reads besides the result table. Seats are
// relative seats.
struct SettlementFacts {
    std::array<ResultRow, 4> rows{};
    std::array<double, 4> handCoins{};     // each seat's coins of the hand-result frames
    std::array<uint8_t, 4> seatBits{};     // the seat bit of each relative seat
    int16_t winnerSeat = -1;               // the first winner shown, -1 none
    int32_t wealthMultiple = 0;
    QString wealthText;                    // the wealth multiplier as text
    int16_t diceMultiple = 0;
    QString diceCaption;                   // lblDifen's caption
    bool resultNoStake = false;
    QString resultText;
    // The props plug-in's result texts and coins per seat; empty and 0 when none.
    std::array<QString, 4> propScoreName;
    std::array<double, 4> propScoreCoins{};
    int16_t handNumber = 0;
};

// The balances the settlement moves; it adds each seat's gain.
struct SettlementBalances {
    std::array<double, 4> points{};
    std::array<double, 4> ucoin{};         // coins before the hand on entry
    std::array<double, 4> totalScore{};
};

// The sheet and every text the settlement shows.
struct SettlementSheet {
    std::array<QStringList, 4> lines;      // Score.State(0..3)
    std::array<QString, 4> finalLine;      // Score.State(4..7)
    std::array<int32_t, 4> foreColor{};    // text colour of State(0..3), 0x00BBGGRR
    std::array<QString, 4> levelTitle;
    std::array<double, 4> handGain{};      // with the plug-in's coins
    int16_t winnerSeat = -1;               // as the 跑 lines took it
    QString historyNumber;                 // the row of Hero.Num
    std::array<QString, 4> historyGrade;   // the rows of Hero.Grade(0..3)
    std::array<QString, 4> sumScore;       // Hero.sumScore(0..3)
    std::array<QString, 4> cash;           // MainForm.Cash(0..3)
    std::array<bool, 4> propScoreTaken{};  // the seat's plug-in results were used
    QStringList propScoreData;             // the pieces of the last plug-in text used
};

// Builds the settlement sheet of a won hand and moves the balances.
SettlementSheet BuildSettlementSheet(const SettlementFacts& facts, SettlementBalances& balances);

// The sheet of a drawn hand whose results came from the props plug-in:
// "黄  庄" for every seat, then the seat's result pieces and its coins,
// which move the balances. Only the plug-in's coins are gained.
SettlementSheet BuildPropDrawnHandSheet(const std::array<QString, 4>& propScoreName,
                                        const std::array<double, 4>& propScoreCoins, int16_t handNumber,
                                        SettlementBalances& balances);
