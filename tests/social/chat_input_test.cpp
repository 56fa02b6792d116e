/*
 * Drives the chat input box through real key and mouse events on the shared chat world, then reads
 * back what the frame-writing sender produced. ChatBoxWorld adds player actions and decodes each
 * recorded frame into its text and whisper seat. It clears the list as it reads, so each check
 * sees only the frames sent since the previous one. The tests cover the Enter gate (one line per
 * 800 ms), the 100-character cut, spectator mode, clearing the history, whisper prefixes set by
 * avatar clicks, and the send button, which ignores the gate.
 */
#include "social/chat_input.h"

#include "chat_world.h"
#include "doubles/frame_bytes.h"
#include "doubles/key_typing.h"
#include "protocol/frame_reader.h"
#include "social/social_state.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The chat box as the player uses it: keys typed into the box, avatars clicked.
struct ChatBoxWorld : ChatWorld {
    void Type(const QString& text) { TypeInto(box, text); }
    void Key(Qt::Key key) { QTest::keyClick(&box, key); }
    void Enter() { Key(Qt::Key_Return); }
    // Tou holds one avatar per seat in the world's seat order, so seat 0 is the own player and
    // seat 1 is 李四.
    void ClickAvatar(int seat) { Click(*form.seats.Tou[seat]); }

    // The sent frames' texts and whisper targets, oldest first; taken once.
    struct Sent {
        QString text;
        int whisperSeat;
    };
    std::vector<Sent> TakeSent()
    {
        std::vector<Sent> sent;
        for (const Frame& frame : writer.frames)
            sent.push_back({FrameReader(frame).text(FramePayload, ChatTextMaxBytes), FrameReader(frame).wordBE(10)});
        writer.frames.clear();
        return sent;
    }
    QStringList SentTexts()
    {
        QStringList texts;
        for (const Sent& sent : TakeSent())
            texts.append(sent.text);
        return texts;
    }
};

TEST(ChatInput, EnterSendsTheTypedLineAsCommand19WithTheOwnNameFirst)
{
    ChatBoxWorld w;
    w.Type(u"你好"_s);
    w.Enter();

    ASSERT_EQ(w.writer.frames.size(), 1u);
    Frame expected{};
    expected[2] = 0x00;
    expected[3] = 0x13;
    expected[6] = 0x04;
    // The line sent carries the own name and "说道: " before the typed text, encoded as GBK from
    // byte 16.
    const QByteArray text = gbk::encode(u"张三说道: 你好"_s);
    for (int i = 0; i < text.size(); ++i)
        expected[16 + i] = static_cast<uint8_t>(text[i]);
    // Bytes 260 and 261 hold the writer's session stamp, 0x12 0x34.
    expected[260] = 0x12;
    expected[261] = 0x34;
    // Only nonzero bytes are compared, so zero padding in either frame does not matter.
    EXPECT_EQ(NonzeroBytes(w.writer.frames[0]), NonzeroBytes(expected));
    EXPECT_EQ(w.box.text(), QString());
    // The own line shows when the server sends it back, not before.
    EXPECT_EQ(w.history.lines, QStringList{});
}

TEST(ChatInput, OneLineIn800MsTheNextIsAnsweredAndLost)
{
    ChatBoxWorld w;
    w.Type(u"你好"_s);
    w.Enter();
    // 500 ms after an accepted line the gate is still shut. The second line is dropped with a
    // notice instead of being sent, and the box is emptied anyway.
    w.clock.advanceBy(500);
    w.Type(u"再来"_s);
    w.Enter();
    EXPECT_EQ(w.SentTexts(), QStringList{u"张三说道: 你好"_s});
    EXPECT_EQ(w.history.lines, QStringList{u"（发送消息太快！）"_s});
    EXPECT_EQ(w.box.text(), QString());

    // At 500 + 300 = 800 ms after the first line the gate is open again; the refused line did not
    // restart the wait.
    w.clock.advanceBy(300);
    w.Type(u"第三句"_s);
    w.Enter();
    EXPECT_EQ(w.SentTexts(), QStringList{u"张三说道: 第三句"_s});
}

TEST(ChatInput, EnterOnAnEmptyBoxSendsNothingButClosesTheGate)
{
    ChatBoxWorld w;
    // An Enter on an empty box sends nothing, yet it still starts the 800 ms wait, so the typed
    // line right after it is refused.
    w.Enter();
    w.Type(u"你好"_s);
    w.Enter();
    EXPECT_EQ(w.SentTexts(), QStringList{});
    EXPECT_EQ(w.history.lines, QStringList{u"（发送消息太快！）"_s});
    // A closed gate with nothing typed says nothing.
    w.Enter();
    EXPECT_EQ(w.history.lines.size(), 1);
}

TEST(ChatInput, ALineOfAHundredCharactersIsCutWithTheNameToAHundred)
{
    ChatBoxWorld w;
    // The box keeps only 100 of the 101 characters typed.
    w.Type(QString(101, u'a'));
    EXPECT_EQ(w.box.text().size(), 100);
    w.Enter();
    // The name part "张三说道: " takes 6 of the 100 characters, leaving room for 94 of the typed ones.
    EXPECT_EQ(w.SentTexts(), QStringList{u"张三说道: "_s + QString(94, u'a')});
}

TEST(ChatInput, ASpectatorsEnterSendsNothingAndTheTextStays)
{
    ChatBoxWorld w;
    // The input reads this flag through the world's field, so setting it after construction still
    // takes effect.
    w.spectatorMode = true;
    w.Type(u"你好"_s);
    w.Enter();
    EXPECT_EQ(w.SentTexts(), QStringList{});
    EXPECT_EQ(w.box.text(), u"你好"_s);
    // Unlike an empty Enter, a spectator's Enter leaves the gate open.
    EXPECT_TRUE(w.state.session.ChatAllowed);
}

TEST(ChatInput, TheNextKeyEmptiesAHistoryOfMoreThanAHundredLines)
{
    for (bool spectator : {false, true}) {
        ChatBoxWorld w;
        w.spectatorMode = spectator;
        for (int i = 0; i < 100; ++i)
            w.history.lines.append(QString::number(i));
        w.Type(u"a"_s);
        // Exactly 100 lines are kept; only a count above 100 empties the history on the next key,
        // in both modes.
        EXPECT_EQ(w.history.LineCount(), 100) << spectator;
        w.history.lines.append(u"101"_s);
        EXPECT_EQ(w.history.LineCount(), 101) << spectator;
        w.Type(u"b"_s);
        EXPECT_EQ(w.history.LineCount(), 0) << spectator;
        EXPECT_EQ(w.box.text(), u"ab"_s) << spectator;
    }
}

TEST(ChatInput, AClickOnAnAvatarWhispersTheNextLineToThatPlayerOnly)
{
    ChatBoxWorld w;
    w.ClickAvatar(1);
    // Clicking 李四, seat bit 2, puts the whisper prefix into the box.
    EXPECT_EQ(w.box.text(), u"你对李四说: "_s);
    w.Type(u"hi"_s);
    w.Enter();
    const auto whisper = w.TakeSent();
    ASSERT_EQ(whisper.size(), 1u);
    EXPECT_EQ(whisper[0].text, u"张三对李四说: hi"_s);
    EXPECT_EQ(whisper[0].whisperSeat, 2);

    w.clock.advanceBy(800);
    w.Type(u"大家好"_s);
    w.Enter();
    const auto toTable = w.TakeSent();
    ASSERT_EQ(toTable.size(), 1u);
    EXPECT_EQ(toTable[0].text, u"张三说道: 大家好"_s);
    // A line without the prefix goes to the table, with 0 in the whisper word.
    EXPECT_EQ(toTable[0].whisperSeat, 0);
    // The target is remembered, but only a prefix sends to it.
    EXPECT_EQ(w.state.social.WhisperSeat, 2);
}

TEST(ChatInput, ABoxHoldingOnlyTheWhisperPrefixSendsNothing)
{
    for (const QString& extra : {QString(), u"  "_s}) {
        ChatBoxWorld w;
        w.ClickAvatar(3);
        w.Type(extra);
        w.Enter();
        EXPECT_EQ(w.SentTexts(), QStringList{});
        EXPECT_EQ(w.box.text(), u"你对赵六说: "_s + extra);
        // The prefix alone, or with only spaces after it, counts as empty: nothing goes out and
        // the box stays as it is, but the gate still closes.
        EXPECT_FALSE(w.state.session.ChatAllowed);
    }
}

TEST(ChatInput, BackspaceIntoTheWhisperPrefixLeavesTheTypedTextAndEndsTheWhisper)
{
    ChatBoxWorld w;
    w.ClickAvatar(1);
    w.Type(u"hi"_s);
    w.Key(Qt::Key_Backspace);
    EXPECT_EQ(w.box.text(), u"你对李四说: h"_s);
    EXPECT_EQ(w.state.social.WhisperSeat, 2);

    // Backspace with the cursor just past the prefix removes the whole prefix at once and ends the
    // whisper, clearing both prefix and seat.
    w.box.setCursorPosition(w.state.social.WhisperPrefix.size());
    w.Key(Qt::Key_Backspace);
    EXPECT_EQ(w.box.text(), u"h"_s);
    EXPECT_EQ(w.box.cursorPosition(), 1);
    EXPECT_EQ(w.state.social.WhisperPrefix, QString());
    EXPECT_EQ(w.state.social.WhisperSeat, 0);
    w.Type(u"ello"_s);
    w.Enter();
    const auto sent = w.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, u"张三说道: hello"_s);
    EXPECT_EQ(sent[0].whisperSeat, 0);
}

TEST(ChatInput, AWhisperKeepsTextTypedBeforeItsPrefix)
{
    ChatBoxWorld w;
    w.ClickAvatar(1);
    w.Type(u"hi"_s);
    w.Key(Qt::Key_Home);
    w.Type(u"嗨，"_s);
    // Text typed before the prefix stays in the box and is joined in front of the text after the
    // prefix when sent.
    ASSERT_EQ(w.box.text(), u"嗨，你对李四说: hi"_s);
    w.Enter();
    const auto sent = w.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, u"张三对李四说: 嗨，hi"_s);
    EXPECT_EQ(sent[0].whisperSeat, 2);
}

TEST(ChatInput, AnotherAvatarReplacesThePrefixWhereItStandsAndKeepsTheTypedText)
{
    ChatBoxWorld w;
    w.ClickAvatar(1);
    w.Type(u"hi"_s);
    w.ClickAvatar(2);
    EXPECT_EQ(w.box.text(), u"你对王五说: hi"_s);
    EXPECT_EQ(w.state.social.WhisperSeat, 1);

    w.Key(Qt::Key_Home);
    w.Type(u"嗨"_s);
    w.ClickAvatar(3);
    // On a new avatar click the text before the old prefix moves after the new prefix and the
    // cursor goes to the end; 赵六 has seat bit 8.
    EXPECT_EQ(w.box.text(), u"你对赵六说: 嗨hi"_s);
    EXPECT_EQ(w.box.cursorPosition(), w.box.text().size());
    EXPECT_EQ(w.state.social.WhisperSeat, 8);
}

TEST(ChatInput, AvatarClicksThatPrepareNoWhisper)
{
    {
        ChatBoxWorld w;
        w.Type(u"hi"_s);
        // Clicking the own avatar at seat 0 leaves the box as it was typed.
        w.ClickAvatar(0);
        EXPECT_EQ(w.box.text(), u"hi"_s);
    }
    {
        ChatBoxWorld w;
        w.state.table.Detail[2].username.clear();
        w.ClickAvatar(2);
        EXPECT_EQ(w.box.text(), QString());
    }
    {
        ChatBoxWorld w;
        w.state.session.LoggedIn = false;
        w.ClickAvatar(1);
        EXPECT_EQ(w.box.text(), QString());
        EXPECT_EQ(w.state.social.WhisperSeat, 0);
    }
}

TEST(ChatInput, ATargetNameTheFilterAltersSendsTheLineToTheTable)
{
    ChatBoxWorld w;
    // The word filter removes 白痴 from this name, so the whisper no longer matches its target and
    // the line goes to the table with the prefix as plain text.
    w.state.table.Detail[1].username = u"白痴王"_s;
    w.ClickAvatar(1);
    w.Type(u"hi"_s);
    w.Enter();
    const auto sent = w.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, u"张三说道: 你对王说: hi"_s);
    EXPECT_EQ(sent[0].whisperSeat, 0);
}

TEST(ChatInput, TheSendButtonSendsWithoutTheGateAndLeavesItAsItIs)
{
    ChatBoxWorld w;
    w.Type(u"你好"_s);
    w.Enter();
    w.Type(u"还在吗"_s);
    // SendTypedLine sends even though the Enter just before it closed the gate.
    w.input.SendTypedLine();
    EXPECT_EQ(w.SentTexts(), (QStringList{u"张三说道: 你好"_s, u"张三说道: 还在吗"_s}));
    w.clock.advanceBy(800);
    EXPECT_TRUE(w.state.session.ChatAllowed);
    w.Type(u"再见"_s);
    w.input.SendTypedLine();
    EXPECT_TRUE(w.state.session.ChatAllowed);
    EXPECT_EQ(w.SentTexts(), QStringList{u"张三说道: 再见"_s});
}

TEST(ChatInput, TheFocusOfTheBoxIsKnownToTheKeys)
{
    ChatBoxWorld w;
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&w.box, &in);
    // ChatHasFocus follows the focus events sent to the box.
    EXPECT_TRUE(w.state.social.ChatHasFocus);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&w.box, &out);
    EXPECT_FALSE(w.state.social.ChatHasFocus);
}

} // namespace
