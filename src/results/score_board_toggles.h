#pragma once

#include "results/seams/score_board_windows.h"

class HandRecordFile;
class Hero;
class Score;

// Opens and closes the score sheet and the hand history for the toolbar.
class ScoreBoardToggles : public ScoreBoardWindows {
public:
    ScoreBoardToggles(Score& board, Hero& history, HandRecordFile& records);

    void ToggleScoreSheet(int16_t handNo) override;
    void ToggleHandHistory() override;
    void HideScoreBoards() override;

private:
    Score& m_board;
    Hero& m_history;
    HandRecordFile& m_records;
};
