/*
 * Reads and writes the hand's win counters and winner seat straight in TableState with no range
 * checks; ResetTableDisplay zeroes the two counters and TableSeatMelds::CountOperation raises
 * WinsThisHand.
 */
#include "table/table_hand_wins.h"

#include "table/seat_record.h"

TableHandWins::TableHandWins(TableState& table)
    : m_table(table)
{
}

int16_t TableHandWins::WinsThisHand() const
{
    return m_table.WinsThisHand;
}

int16_t TableHandWins::ExpectedWinners() const
{
    return m_table.ExpectedWinners;
}

void TableHandWins::SetExpectedWinners(int16_t count)
{
    m_table.ExpectedWinners = count;
}

int16_t TableHandWins::WinnerSeat() const
{
    return m_table.WinnerSeat;
}

void TableHandWins::SetWinnerSeat(int16_t seat)
{
    m_table.WinnerSeat = seat;
}
