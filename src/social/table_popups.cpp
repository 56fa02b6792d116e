/*
 * Answers the table's events by hiding or unloading the windows that float over it, each event
 * with its own set. A background click closes the chat history, phrases, score board, history,
 * sound settings and the exit dialog. A window move hides the same pop-ups except the exit dialog.
 * Minimising and unloading floating windows touch only the speech bubbles.
 */
#include "social/table_popups.h"

#include "core/leaving_dialogs.h"
#include "social/chat_history_window.h"
#include "social/chat_parts.h"
#include "social/phrase_window.h"

#include <QWidget>

TablePopups::TablePopups(SpeechBubbles& bubbles, ChatHistoryWindow& talk, PhraseWindow& phrases,
                         QWidget& scoreBoard, QWidget& history, QWidget& soundSettings, LeavingDialogs& dialogs)
    : m_bubbles(bubbles)
    , m_talk(talk)
    , m_phrases(phrases)
    , m_scoreBoard(scoreBoard)
    , m_history(history)
    , m_soundSettings(soundSettings)
    , m_dialogs(dialogs)
{
}

void TablePopups::TableBackground_Click()
{
    m_talk.Hide();
    m_phrases.Hide();
    m_scoreBoard.hide();
    m_history.hide();
    m_soundSettings.hide();
    m_dialogs.HideExitDialog();
}

void TablePopups::HideForMinimize()
{
    m_bubbles.HideBubbles();
}

void TablePopups::HideForWindowMove()
{
    // Nothing is built for this: windows never opened stay unbuilt.
    if (m_talk.IsVisible())
        m_talk.Hide();
    if (m_phrases.IsVisible())
        m_phrases.Hide();
    m_scoreBoard.hide();
    m_history.hide();
    m_soundSettings.hide();
}

void TablePopups::ResetSpeakBoxes()
{
    m_bubbles.ResetBubbles();
}

void TablePopups::UnloadFloatingWindows()
{
    m_bubbles.HideBubbles();
}

// Unloads the chat history and phrase windows, where the other handlers only hide them.
void TablePopups::UnloadDialogs()
{
    m_talk.Unload();
    m_phrases.Unload();
    m_scoreBoard.hide();
    m_history.hide();
    m_soundSettings.hide();
}
