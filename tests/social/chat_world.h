/*
 * Sets up a four-player table around 张三, with doubles for the chat's outlets. Bubbles and history
 * record what they are given, phrases come from plain lists, and sent commands are built into real
 * frames. The ChatWorld helpers build server chat frames, pass them to ReceivedChat the way the
 * frame reader would, and deliver clicks as real press and release events. The link's message and
 * chat text are shared by reference: the received-chat part reads the frame placed in the message,
 * and the input writes the chat text that the frame writer then encodes.
 */
#pragma once

#include "doubles/table_world.h"
#include "protocol/frame_codec.h"
#include "protocol/gbk_codec.h"
#include "social/chat_input.h"
#include "social/chat_parts.h"
#include "social/received_chat.h"
#include "ui/picture_control.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include <vector>

// The bubbles as the chat asks for them.
class RecordingBubbles : public SpeechBubbles, public Recorder {
public:
    void ShowPhraseBubble(int seat, const QString& phrase) override
    {
        // Bubble calls are noted into the shared journal in the order they are made.
        note(QStringLiteral("bubble %1 %2").arg(seat).arg(phrase));
    }
    void HideBubbles() override { note(QStringLiteral("hide bubbles")); }
    void ResetBubbles() override { note(QStringLiteral("reset bubbles")); }
};

// Phrase n is entry n - 1; none outside the lists.
class ListedPhrases : public PhraseLists {
public:
    QString VoicePhrase(int number) override { return Entry(voice, number); }
    QString TextPhrase(int number) override { return Entry(text, number); }

    QStringList voice;
    QStringList text;

private:
    static QString Entry(const QStringList& list, int number)
    {
        // Number 1 gives list[0] and the last valid number is list.size(); 0, negative numbers and
        // anything past the end give an empty string.
        return number >= 1 && number <= list.size() ? list[number - 1] : QString();
    }
};

// The lines the history was given, as they were given.
class ListChatHistory : public ChatHistory {
public:
    // All three kinds of line go into one list, so tests see them interleaved in the order they
    // arrived.
    void AddChatLine(const QString& text) override { lines.append(text); }
    void AddNotice(const QString& text) override { lines.append(text); }
    void AddPropText(const QString& text) override { lines.append(text); }
    int LineCount() const override { return static_cast<int>(lines.size()); }
    void Clear() override { lines.clear(); }

    QStringList lines;
};

// Writes each command as the link does, so the frame's bytes can be read.
class FrameWritingSender : public FrameSender {
public:
    explicit FrameWritingSender(QString& chatText)
        : m_chatText(chatText)
    {
    }
    bool SendCommand(const CommandInfo& record) override
    {
        // The frame is built with the fixed stamp and with the chat text as it stands at send
        // time.
        const std::optional<Frame> frame = BuildCommandFrame(record, Stamp, m_chatText);
        if (frame)
            frames.push_back(*frame);
        // A command that cannot be built is not recorded, and the send reports failure.
        return frame.has_value();
    }
    // Raw frames are refused.
    bool QueueRawFrame(Frame&) override { return false; }
    int UnsentFrames() const override { return 0; }

    static constexpr SessionStampBytes Stamp{0x12, 0x34};
    std::vector<Frame> frames;

private:
    QString& m_chatText;
};

// 张三 at seat bit 4; 李四 on his left (bit 2), 王五 opposite (bit 1) and
// 赵六 on his right (bit 8), each with a voice of his own.
struct ChatWorld : TableWorld {
    ChatWorld()
    {
        const char* names[] = {"张三", "李四", "王五", "赵六"};
        const uint8_t bits[] = {4, 2, 1, 8};
        for (int seat = 0; seat < 4; ++seat) {
            state.table.Detail[seat].username = QString::fromUtf8(names[seat]);
            // Every seat has dialect 27. VoiceCode runs 30 to 33 by seat, Sex alternates 0, 1, 0,
            // 1, and VoiceSet equals the seat index.
            state.table.Detail[seat].Dialect = QStringLiteral("27");
            state.table.Detail[seat].VoiceCode = QStringLiteral("3%1").arg(seat);
            state.table.Detail[seat].Sex = static_cast<uint8_t>(seat % 2);
            state.table.Detail[seat].VoiceSet = static_cast<uint8_t>(seat);
            state.table.custom[seat].Seat = bits[seat];
            // A 40 by 40 avatar receives the click at (2, 2) that Click sends.
            form.seats.Tou[seat]->resize(40, 40);
        }
        state.sound.VoicePath = QStringLiteral("/voices/");
        // Logged in, because an avatar click prepares a whisper only while logged in.
        state.session.LoggedIn = true;
        bubbles.journal = &journal;
    }

    // A chat frame from the server: header, then the text's bytes from byte 16.
    static Frame ChatFrame(int kind, int seatBit, int number, const QByteArray& text)
    {
        Frame frame{};
        frame[FrameCommandLow] = CmdChat;
        frame[FrameSeat] = static_cast<uint8_t>(seatBit);
        frame[FrameValues + 1] = static_cast<uint8_t>(kind);
        frame[FrameValues + 7] = static_cast<uint8_t>(number);
        // Text longer than the space after FramePayload is cut at the end of the frame.
        for (int i = 0; i < text.size() && FramePayload + i < FrameSize; ++i)
            frame[FramePayload + i] = static_cast<uint8_t>(text[i]);
        return frame;
    }
    // The frame reader's hand-over: the frame in the link, its header decoded.
    CommandInfo Receive(const Frame& frame)
    {
        // The message must hold the frame before ShowReceivedChat runs, because the received-chat
        // part reads the frame from there.
        state.link.Msg = frame;
        CommandInfo info = DecodeHeader(frame);
        received.ShowReceivedChat(info);
        return info;
    }
    CommandInfo Receive(int kind, int seatBit, int number, const QString& text)
    {
        return Receive(ChatFrame(kind, seatBit, number, gbk::encode(text)));
    }

    QStringList SystemLines() const
    {
        QStringList shown;
        for (QListWidget* line : form.toolbar.Sysmsg)
            shown.append(line->count() > 0 ? line->item(0)->text() : QString());
        return shown;
    }

    static void Click(QWidget& target)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const QPoint at(2, 2);
            // The press reports the left button held; the release reports no button held.
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, at, target.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(&target, &event);
        }
    }

    RecordingBubbles bubbles;
    ListedPhrases phrases;
    ListChatHistory history;
    ReceivedChat received{ReceivedChatParts{.msg = state.link.Msg,
                                            .custom = state.table.custom,
                                            .Detail = state.table.Detail,
                                            .sound = state.sound,
                                            .player = soundPlayer,
                                            .tick = state.tick,
                                            .toolbar = form.toolbar,
                                            .mainWindow = form,
                                            .bubbles = bubbles,
                                            .phrases = phrases,
                                            .history = history}};
    // Shares the link's chat text with the input, which fills it before each send.
    FrameWritingSender writer{state.link.ChatText};
    // Tests may change this after construction; the input sees the change through this field.
    bool spectatorMode = false;
    QLineEdit& box = *form.chat.Chat;
    ChatInput input{ChatInputParts{.box = box,
                                   .avatars = form.seats.Tou,
                                   .session = state.session,
                                   .social = state.social,
                                   .chatText = state.link.ChatText,
                                   .custom = state.table.custom,
                                   .Detail = state.table.Detail,
                                   .spectatorMode = spectatorMode,
                                   .sender = writer,
                                   .history = history,
                                   .clock = clock,
                                   .guard = fatal}};
};
