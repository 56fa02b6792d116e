#pragma once

#include "platform/timer.h"
#include "table/seams/seat_players.h"
#include "table/seams/seat_slots.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class ChatHistory;
class Clock;
class FrameSender;
class HandlerGuard;
class PictureControl;
class QLineEdit;
struct SessionState;
struct SocialState;

// What the chat box reaches.
struct ChatInputParts {
    QLineEdit& box;                           // `Chat`
    std::array<PictureControl*, 4>& avatars;  // `Tou`, by relative seat
    SessionState& session;
    SocialState& social;
    QString& chatText;   // the link's ChatText, taken by SendCommand
    const std::array<SeatRecord, 4>& custom;
    const std::array<PlayerDetail, 4>& Detail;
    const bool& spectatorMode;
    FrameSender& sender;
    ChatHistory& history;
    Clock& clock;
    HandlerGuard& guard;
};

// The chat box: Enter sends the typed line as command 19 to the table, or to
// one player after a click on that player's avatar; one line per 800 ms.
class ChatInput : public QObject {
public:
    static constexpr int ChatBoxMaxChars = 100;
    static constexpr int ChatGateMs = 800;
    // More entries than this in the history and the next key empties it.
    static constexpr int HistoryMaxLines = 100;
    static constexpr int KeyBackspace = 8;
    static constexpr int KeyEnter = 13;

    explicit ChatInput(const ChatInputParts& parts);

    // A key that gives a character (Enter and Backspace too), before the box
    // takes it.
    void Chat_KeyPress(int keyAscii);
    void Chat_Change();
    // Relative seat 1..3 becomes the whisper target.
    void Tou_Click(int index);
    void TimerChat_Timer();
    void Chat_GotFocus();
    void Chat_LostFocus();

    // The send button: the typed line is sent as Enter sends it, without the
    // gate.
    void SendTypedLine();

    Timer TimerChat;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a Backspace now ends the prepared whisper; the prefix stands
    // at prefixAt in the box (-1: not whole any more).
    bool BackspaceIntoPrefix(qsizetype prefixAt) const;

    ChatInputParts m_parts;
    // The box's text when Backspace went into the whisper prefix; the next
    // change of the box finishes that Backspace.
    QString BackspaceText;
    bool PrefixBackspaced = false;
    // Where the prefix stood in BackspaceText: the player may have typed
    // before it.
    qsizetype BackspacePrefixAt = 0;
};
