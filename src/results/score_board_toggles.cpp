/*
 * Toggles the score sheet and the hand history for the toolbar: a visible window is hidden, and a
 * hidden one is shown centred on the table.
 */
#include "results/score_board_toggles.h"

#include "results/hand_history.h"
#include "results/hand_record_file.h"
#include "results/score_board.h"

ScoreBoardToggles::ScoreBoardToggles(Score& board, Hero& history, HandRecordFile& records)
    : m_board(board)
    , m_history(history)
    , m_records(records)
{
}

void ScoreBoardToggles::ToggleScoreSheet(int16_t handNo)
{
    if (m_board.isVisible()) {
        m_board.hide();
        return;
    }
    // Loads the hand's record before showing, so the board opens with that hand's lines.
    m_records.LoadHandRecord(handNo);
    m_board.ShowOnTable();
}

void ScoreBoardToggles::ToggleHandHistory()
{
    if (m_history.isVisible()) {
        m_history.hide();
        return;
    }
    m_history.ShowOnTable();
}

void ScoreBoardToggles::HideScoreBoards()
{
    m_history.hide();
    m_board.hide();
}
