#pragma once

#include "core/seams/received_chat_sink.h"
#include "protocol/frame.h"
#include "table/seams/seat_players.h"
#include "table/seams/seat_slots.h"

#include <QString>

#include <array>

class ChatHistory;
class PhraseLists;
class QWidget;
class SoundPlayer;
class SpeechBubbles;
struct SoundState;
struct TickState;
struct ToolbarControls;

// What a received chat line reaches.
struct ReceivedChatParts {
    const Frame& msg;   // the frame being read; its text lies from byte 16
    const std::array<SeatRecord, 4>& custom;
    const std::array<PlayerDetail, 4>& Detail;
    const SoundState& sound;
    SoundPlayer& player;
    TickState& tick;
    ToolbarControls& toolbar;
    const QWidget& mainWindow;
    SpeechBubbles& bubbles;
    PhraseLists& phrases;
    ChatHistory& history;
};

// Kinds of chat line (value(0) of a command-19 frame).
enum class ChatKind : int16_t { Typed = 0, VoicePhrase = 1, TextPhrase = 2 };

// A chat frame as the frame reader shows it before dispatching it: the
// phrase's bubble and voice, then the line in the chat history and the
// system message lines, and the chat button's blink.
class ReceivedChat : public ReceivedChatSink {
public:
    static constexpr int ChatButtonBlinks = 8;
    static constexpr int SystemLineChars = 50;

    explicit ReceivedChat(const ReceivedChatParts& parts);

    void ShowReceivedChat(CommandInfo& info) override;

private:
    void ShowPhraseBubble(const CommandInfo& info);
    void PlayPhraseVoice(const CommandInfo& info);
    QString OwnNameAsYou(const QString& text) const;

    ReceivedChatParts m_parts;
};
