/*
 * Adapts TableState to the HandWins interface; each override forwards to one field of the state
 * held by reference, which must outlive this object.
 */
#pragma once

#include "table/seams/hand_wins.h"

struct TableState;

// The table's side of the hand's win counters.
class TableHandWins : public HandWins {
public:
    explicit TableHandWins(TableState& table);

    int16_t WinsThisHand() const override;
    int16_t ExpectedWinners() const override;
    void SetExpectedWinners(int16_t count) override;
    int16_t WinnerSeat() const override;
    void SetWinnerSeat(int16_t seat) override;

private:
    TableState& m_table;
};
