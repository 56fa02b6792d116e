#pragma once

#include <QObject>

class ChatHistoryWindow;
class HandlerGuard;
class MainForm;
class PhraseWindow;
class TablePopups;

// Hands the table's clicks for the chat windows on, each run through the
// guard: the chat label and the two system message lines open and close the
// chat history, the word pictures the phrase window, and a click on the
// table itself closes the pop-up windows. The connections end with it.
class ChatWindowEvents : public QObject {
public:
    ChatWindowEvents(HandlerGuard& guard, MainForm& form, ChatHistoryWindow& talk, PhraseWindow& phrases,
                     TablePopups& popups);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A press with the left button on the control and its release inside it.
    bool IsClick(QObject* watched, QEvent* event);

    HandlerGuard& m_guard;
    MainForm& m_form;
    ChatHistoryWindow& m_talk;
    QObject* m_pressedOn = nullptr;
};
