#include "social/received_chat.h"

#include "core/sound_player.h"
#include "core/sound_state.h"
#include "core/tick_state.h"
#include "protocol/frame_reader.h"
#include "protocol/tiles.h"
#include "protocol/voice_names.h"
#include "social/chat_parts.h"
#include "social/chat_word_filter.h"
#include "ui/toolbar_controls.h"

#include <QWidget>

namespace {

// Lines the server writes itself keep the player's name as it is.
constexpr char SystemNoticePrefix[] = "系统提示";
constexpr char You[] = "你";

bool IsSeatBit(uint8_t bit)
{
    return bit == 1 || bit == 2 || bit == 4 || bit == 8;
}

bool InNormalState(const QWidget& window)
{
    return !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

// The log holds the table's talk.
void AddLoggedChatLine(ChatHistory& history, const QString& line)
{
    qInfo("chat: %s", qUtf8Printable(line));
    history.AddChatLine(line);
}

} // namespace

ReceivedChat::ReceivedChat(const ReceivedChatParts& parts)
    : m_parts(parts)
{
}

void ReceivedChat::ShowReceivedChat(CommandInfo& info)
{
    // Up to its first zero; a text with none ends after the 200 bytes, a lead
    // byte with no trail and a pair GBK does not know show as U+FFFD.
    QString text = FrameReader(m_parts.msg).text(FramePayload, ChatTextMaxBytes);

    info.Seat &= 0x0F;
    const uint8_t ownBit = m_parts.custom[0].Seat;
    // A sender that is no single seat is nobody's seat: its line is shown as
    // it comes, without bubble, voice or a relative seat.
    const bool senderKnown = info.Seat == 0 || IsSeatBit(info.Seat);
    if (!senderKnown)
        qWarning("chat line from seat bits %d: shown without seat", info.Seat);
    if (senderKnown && ownBit != 0 && info.Seat != 0 && IsSeatBit(ownBit)) {
        info.Seat = static_cast<uint8_t>(RelativeSeat(ownBit, info.Seat));
        ShowPhraseBubble(info);
    }
    // Before the own seat is known the sender's bit stands in for its seat;
    // only bits that name a seat record have a voice.
    if (senderKnown && info.Seat != 0 && info.Seat < m_parts.Detail.size())
        PlayPhraseVoice(info);

    text = FilterChatText(OwnNameAsYou(text));
    AddLoggedChatLine(m_parts.history, text);
    m_parts.toolbar.AddSystemMessage(text.left(SystemLineChars));
    if (info.Seat > 0)
        m_parts.tick.ChatBlink = ChatButtonBlinks;
}

void ReceivedChat::ShowPhraseBubble(const CommandInfo& info)
{
    const auto kind = static_cast<ChatKind>(info.value[0]);
    if (kind != ChatKind::VoicePhrase && kind != ChatKind::TextPhrase)
        return;
    const int number = info.value[3];
    const QString phrase =
        kind == ChatKind::TextPhrase ? m_parts.phrases.TextPhrase(number) : m_parts.phrases.VoicePhrase(number);
    if (phrase.isEmpty() || !InNormalState(m_parts.mainWindow))
        return;
    m_parts.bubbles.ShowPhraseBubble(info.Seat, phrase);
}

void ReceivedChat::PlayPhraseVoice(const CommandInfo& info)
{
    if (static_cast<ChatKind>(info.value[0]) != ChatKind::VoicePhrase)
        return;
    const PlayerDetail& sender = m_parts.Detail[info.Seat];
    const VoiceFields voice{sender.Dialect, sender.VoiceCode, sender.Sex, sender.VoiceSet};
    const QString file = VoiceFileName(m_parts.sound.VoicePath, voice, PhraseVoiceEnding(info.value[3]));
    m_parts.player.PlayEffectOnChannel(file, info.Seat);
    m_parts.player.StopSound();
    m_parts.player.PlaySoundFile(file, false);
    m_parts.player.SetSoundVolume(SoundPlayer::FullVolume);
}

QString ReceivedChat::OwnNameAsYou(const QString& text) const
{
    const QString& ownName = m_parts.Detail[0].username;
    if (ownName.isEmpty() || text.startsWith(QString::fromUtf8(SystemNoticePrefix)))
        return text;
    QString shown = text;
    return shown.replace(ownName, QString::fromUtf8(You));
}
