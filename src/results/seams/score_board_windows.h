#pragma once

#include <cstdint>

// The score sheet (Score) and the hand history (Hero) as the toolbar opens
// and closes them.
class ScoreBoardWindows {
public:
    virtual ~ScoreBoardWindows() = default;
    // The sheet of hand handNo, centred on the table; hidden when it is up.
    virtual void ToggleScoreSheet(int16_t handNo) = 0;
    // The history of all hands, centred on the table; hidden when it is up.
    virtual void ToggleHandHistory() = 0;
    virtual void HideScoreBoards() = 0;
};
