#pragma once

#include <QString>

// How the chat's pieces reach each other: the received and typed lines
// (chat text), the speech bubbles, the chat history window `Talk` and the
// quick-phrase window `huifu` are built apart and meet through these.

// The speech bubbles beside the four seats (relative seat 0..3).
class SpeechBubbles {
public:
    virtual ~SpeechBubbles() = default;
    // Creates the seat's bubble window if need be (`CreateSpeakBox`), then
    // shows the phrase in it and starts its fade (`showMe` with opacity
    // limit 210, fade-in step 8, fade-out step 4, 2000 ms shown).
    virtual void ShowPhraseBubble(int seat, const QString& phrase) = 0;
    // The main window was minimised: every bubble window is hidden.
    virtual void HideBubbles() = 0;
    // The main window is shown again after a hand: every bubble stops its
    // fade, goes fully transparent, is hidden and stays top-most.
    virtual void ResetBubbles() = 0;
};

// The chat history window `Talk`.
class ChatHistory {
public:
    virtual ~ChatHistory() = default;
    // Appends a line to `Talk.Text1`, wrapped at 50 display columns, and
    // makes its last entry the top visible one.
    virtual void AddChatLine(const QString& text) = 0;
    // Appends the text as one entry, as it stands, and makes it the top
    // visible one: the chat box's own notices.
    virtual void AddNotice(const QString& text) = 0;
    // Appends a props plug-in text wrapped at 44 display columns and scrolls
    // to its last line.
    virtual void AddPropText(const QString& text) = 0;
    // The entries of `Talk.Text1`; the chat box keeps it short.
    virtual int LineCount() const = 0;
    // Empties `Talk.Text1`.
    virtual void Clear() = 0;
};

// The quick-phrase window's lists, read from chat.ini when the window is
// first needed; phrase n is list entry n - 1.
class PhraseLists {
public:
    virtual ~PhraseLists() = default;
    // An empty text for a number outside the list.
    virtual QString VoicePhrase(int number) = 0;   // huifu.List1
    virtual QString TextPhrase(int number) = 0;    // huifu.List2
};
