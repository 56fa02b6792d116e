#pragma once

#include "core/seams/popup_windows.h"

class ChatHistoryWindow;
class LeavingDialogs;
class PhraseWindow;
class QWidget;
class SpeechBubbles;

// The windows that float over the table, as the table's own events treat
// them: a click on the table background, minimising, dragging the window,
// coming back after a hand, and shutting down.
class TablePopups : public PopupWindows {
public:
    TablePopups(SpeechBubbles& bubbles, ChatHistoryWindow& talk, PhraseWindow& phrases, QWidget& scoreBoard,
                QWidget& history, QWidget& soundSettings, LeavingDialogs& dialogs);

    // Pic1_Click and Pic2_Click: a click on the table itself closes every
    // pop-up window.
    void TableBackground_Click();

    void HideForMinimize() override;
    void HideForWindowMove() override;
    void ResetSpeakBoxes() override;
    void UnloadFloatingWindows() override;
    void UnloadDialogs() override;

private:
    SpeechBubbles& m_bubbles;
    ChatHistoryWindow& m_talk;
    PhraseWindow& m_phrases;
    QWidget& m_scoreBoard;
    QWidget& m_history;
    QWidget& m_soundSettings;
    LeavingDialogs& m_dialogs;
};
