/*
 * Drives the chat box: a filter on the line edit turns key and focus events into handler calls run
 * through the HandlerGuard, before the box itself sees the key. Enter sends the filtered line as a
 * CmdChat record through FrameSender, its text handed over in the shared chatText, while
 * session.ChatAllowed and the one-shot TimerChat let one line through per 800 ms. A click on
 * another seat's avatar prepares a whisper by putting a prefix with that player's name in front of
 * the typed text, keeping prefix and target seat in SocialState. A Backspace into that prefix is
 * noted in Chat_KeyPress and completed in Chat_Change once the box's text changes.
 */
#include "social/chat_input.h"

#include "core/frame_sender.h"
#include "core/session_state.h"
#include "platform/handler_guard.h"
#include "protocol/frame.h"
#include "social/chat_parts.h"
#include "social/chat_word_filter.h"
#include "social/social_state.h"
#include "ui/picture_control.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr char FloodNotice[] = "（发送消息太快！）";
constexpr char SaysToTable[] = "说道: ";
// Tou_Click puts these around the target's name; SendTypedLine keeps all but the first character
// of the result.
constexpr char WhisperOpening[] = "你对";
constexpr char WhisperClosing[] = "说: ";

// Blanks only, as the comparison with the prefix has always trimmed.
QString TrimBlanks(const QString& text)
{
    // Only U+0020 counts; tabs and other blanks stay.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

// The code a key press gives the box: Enter 13, Backspace 8, else its first
// character; 0 for keys that give none (arrows, shift).
int KeyAscii(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return ChatInput::KeyEnter;
    if (key.key() == Qt::Key_Backspace)
        return ChatInput::KeyBackspace;
    return key.text().isEmpty() ? 0 : key.text()[0].unicode();
}

} // namespace

ChatInput::ChatInput(const ChatInputParts& parts)
    : TimerChat(parts.clock, ChatGateMs, [this] { TimerChat_Timer(); })
    , m_parts(parts)
{
    QLineEdit& box = m_parts.box;
    // The limit covers the whisper prefix as well, since Tou_Click sets prefix and text together.
    box.setMaxLength(ChatBoxMaxChars);
    box.installEventFilter(this);
    HandlerGuard& guard = m_parts.guard;
    // textChanged also fires for setText, so Chat_Change runs after the code's own changes too;
    // PrefixBackspaced keeps those from acting.
    connect(&box, &QLineEdit::textChanged, this, [this, &guard] { guard.RunHandler([this] { Chat_Change(); }); });
    // Index i is the relative seat; Tou_Click ignores 0, the player's own.
    for (int i = 0; i < static_cast<int>(m_parts.avatars.size()); ++i) {
        PictureControl& avatar = *m_parts.avatars[i];
        // A click on an avatar is no click on the table under it.
        avatar.setAttribute(Qt::WA_NoMousePropagation);
        connect(&avatar, &PictureControl::clicked, this,
                [this, &guard, i] { guard.RunHandler([this, i] { Tou_Click(i); }); });
    }
}

bool ChatInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_parts.box)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int keyAscii = KeyAscii(*static_cast<QKeyEvent*>(event));
        // Keys without a character reach the box with no handler run.
        if (keyAscii == 0)
            return false;
        // Runs before the box applies the key, so Chat_KeyPress sees the text and caret as they
        // were before a Backspace.
        m_parts.guard.RunHandler([this, keyAscii] { Chat_KeyPress(keyAscii); });
        // The box has nothing to do with Enter; the rest it types.
        return keyAscii == KeyEnter;
    }
    case QEvent::FocusIn:
        m_parts.guard.RunHandler([this] { Chat_GotFocus(); });
        return false;
    case QEvent::FocusOut:
        m_parts.guard.RunHandler([this] { Chat_LostFocus(); });
        return false;
    default:
        return false;
    }
}

void ChatInput::Chat_KeyPress(int keyAscii)
{
    // Checked on any character key, not only Enter.
    if (m_parts.history.LineCount() > HistoryMaxLines)
        m_parts.history.Clear();
    // A spectator's Enter sends nothing, but is still kept from the box.
    if (keyAscii == KeyEnter && !m_parts.spectatorMode) {
        if (!m_parts.session.ChatAllowed) {
            // With the gate shut, typed text is thrown away with a notice; an empty box gets no
            // notice.
            if (!m_parts.box.text().isEmpty()) {
                qInfo("chat: %s", FloodNotice);
                m_parts.history.AddNotice(QString::fromUtf8(FloodNotice));
                m_parts.box.clear();
            }
        } else {
            // The gate shuts before the send and stays shut for 800 ms even when SendTypedLine
            // finds nothing to send.
            m_parts.session.ChatAllowed = false;
            TimerChat.setEnabled(true);
            SendTypedLine();
        }
    }
    SocialState& social = m_parts.social;
    if (!social.WhisperPrefix.isEmpty() && keyAscii == KeyBackspace) {
        BackspaceText = m_parts.box.text();
        // -1 once the player's edits have broken the prefix; then no Backspace ends the whisper.
        const qsizetype prefixAt = BackspaceText.indexOf(social.WhisperPrefix);
        if (BackspaceIntoPrefix(prefixAt)) {
            PrefixBackspaced = true;
            BackspacePrefixAt = prefixAt;
        }
    }
}

bool ChatInput::BackspaceIntoPrefix(qsizetype prefixAt) const
{
    const qsizetype caret = m_parts.box.cursorPosition();
    const qsizetype prefixSize = m_parts.social.WhisperPrefix.size();
    // Example: a 7-character prefix at 0 and the caret at 7: Backspace takes the prefix's last
    // character, so the whisper ends.
    if (prefixAt == 0)
        return caret <= prefixSize;
    // Text typed before the prefix: only a Backspace that takes one of the
    // prefix's characters ends the whisper, and the text around it stays.
    return prefixAt > 0 && caret > prefixAt && caret <= prefixAt + prefixSize;
}

void ChatInput::SendTypedLine()
{
    SocialState& social = m_parts.social;
    CommandInfo record;
    record.cmd = CmdChat;
    record.Seat = m_parts.custom[0].Seat;

    // Filtered first: a line made only of filtered words comes out empty and is not sent.
    QString text = FilterChatText(m_parts.box.text());
    // The prefix alone, blanks aside, sends nothing and keeps the whisper prepared.
    if (text.isEmpty() || TrimBlanks(text) == TrimBlanks(social.WhisperPrefix))
        return;
    const QString& ownName = m_parts.Detail[0].username;
    // The prefix is taken out where it stands: the player may have typed
    // before it.
    const qsizetype prefixAt = social.WhisperPrefix.isEmpty() ? -1 : text.indexOf(social.WhisperPrefix);
    if (prefixAt >= 0) {
        text.remove(prefixAt, social.WhisperPrefix.size());
        record.value[1] = social.WhisperSeat;
        // Example: own name A, prefix "你对B说: " and text "hi" give "A对B说: hi".
        text = ownName + social.WhisperPrefix.mid(1) + text;
    } else {
        text = ownName + QString::fromUtf8(SaysToTable) + text;
    }
    // A sent whisper ends it; the next line goes to the table unless an avatar is clicked again.
    social.WhisperPrefix.clear();
    m_parts.box.clear();
    m_parts.chatText = text;
    m_parts.sender.SendCommand(record);
}

void ChatInput::Chat_Change()
{
    if (!PrefixBackspaced)
        return;
    PrefixBackspaced = false;
    SocialState& social = m_parts.social;
    // The prefix is cut from the text saved before the Backspace, so the whole prefix goes, not
    // one character: "ab" before it and "cd" after it give "abcd".
    const QString typed =
        BackspaceText.left(BackspacePrefixAt) + BackspaceText.mid(BackspacePrefixAt + social.WhisperPrefix.size());
    social.WhisperPrefix.clear();
    social.WhisperText.clear();
    social.WhisperSeat = 0;
    // setText fires textChanged and re-enters here; the flag was cleared first, so that call
    // returns at once.
    m_parts.box.setText(typed);
    m_parts.box.end(false);
}

void ChatInput::Tou_Click(int index)
{
    // Only seats 1 to 3, and only when logged in; 0 is the player's own avatar.
    if (!m_parts.session.LoggedIn || index <= 0 || index >= static_cast<int>(m_parts.Detail.size()))
        return;
    const QString& name = m_parts.Detail[index].username;
    // An empty seat has no name to whisper to.
    if (name.isEmpty())
        return;
    SocialState& social = m_parts.social;
    social.WhisperText = m_parts.box.text();
    social.WhisperSeat = m_parts.custom[index].Seat;
    // An earlier target's prefix goes from where it stands; the typed text stays.
    const qsizetype earlierAt = social.WhisperPrefix.isEmpty() ? -1 : social.WhisperText.indexOf(social.WhisperPrefix);
    // A second avatar click swaps the name: the old prefix leaves the saved text before the new
    // one goes in front.
    if (earlierAt >= 0)
        social.WhisperText.remove(earlierAt, social.WhisperPrefix.size());
    social.WhisperPrefix = QString::fromUtf8(WhisperOpening) + name + QString::fromUtf8(WhisperClosing);
    m_parts.box.setText(social.WhisperPrefix + social.WhisperText);
    m_parts.box.end(false);
    m_parts.box.setFocus();
}

void ChatInput::TimerChat_Timer()
{
    // One-shot: the first tick stops the timer and reopens the gate.
    TimerChat.setEnabled(false);
    m_parts.session.ChatAllowed = true;
}

void ChatInput::Chat_GotFocus()
{
    m_parts.social.ChatHasFocus = true;
}

void ChatInput::Chat_LostFocus()
{
    m_parts.social.ChatHasFocus = false;
}
