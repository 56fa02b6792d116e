#pragma once

// What leaving the table clears in the folders above the core: the seat
// change show, the second web panel, the score and history boards and the
// chat history.
class LeaveExtras {
public:
    virtual ~LeaveExtras() = default;
    // LblShuffle and ImgShuffle hidden, TimerShuffle stopped.
    virtual void StopShuffleDisplay() = 0;
    // WebBrowser2 hidden.
    virtual void HideSecondWebPanel() = 0;
    // The Hero and Score forms emptied (portraits, names, lists, sums) and hidden.
    virtual void EmptyScoreBoards() = 0;
    // Talk.Text1 emptied.
    virtual void ClearChatHistory() = 0;
};
