#include "app/table_client.h"

#include "app/client_state.h"
#include "doubles/key_typing.h"
#include "doubles/player_frames.h"
#include "protocol/frame_reader.h"
#include "session_world.h"
#include "ui/picture_control.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 张三 (the login name alice) at seat bit 4, 李四 on the left (bit 2), 王五
// opposite (bit 1), 赵六 on the right (bit 8).
void SeatChatTable(Session& s)
{
    s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
    const char* accounts[] = {"bob", "carol", "alice", "dave"};
    for (int server = 0; server < 4; ++server)
        s.Arrive(ServerFrame(CmdSeatName, {{6, 1 << server}}, accounts[server]));
    const PlayerFrameFields players[] = {
        {.seat = 15, .account = "alice", .username = u"张三"_s, .faceId = "m1"},
        {.seat = 2, .account = "carol", .username = u"李四"_s, .faceId = "m2"},
        {.seat = 1, .account = "bob", .username = u"王五"_s, .faceId = "m3"},
        {.seat = 8, .account = "dave", .username = u"赵六"_s, .faceId = "m4"},
    };
    for (const PlayerFrameFields& player : players) {
        Frame frame = PlayerFrame(player);
        frame[260] = 0x12;
        frame[261] = 0x34;
        s.Arrive(frame);
    }
}

std::vector<Frame> SentChatFrames(Session& s)
{
    std::vector<Frame> chat;
    for (const QByteArray& bytes : s.TakeSent()) {
        if (bytes.size() == FrameSize && bytes[3] == CmdChat) {
            Frame frame{};
            std::copy(bytes.begin(), bytes.end(), frame.begin());
            chat.push_back(frame);
        }
    }
    return chat;
}

void ClickAvatar(PictureControl& avatar)
{
    const QPoint at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, avatar.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&avatar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, avatar.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&avatar, &release);
}

TEST(ChatFlow, ATypedLineGoesOutAsCommand19AndShowsWhenTheServerSendsItBack)
{
    Session s;
    SeatChatTable(s);
    ASSERT_EQ(s.state.table.custom[0].Seat, 4);
    ASSERT_EQ(s.state.table.Detail[0].username, u"张三"_s);
    s.TakeSent();

    QLineEdit& box = *s.form.chat.Chat;
    TypeInto(box, u"你好"_s);
    QTest::keyClick(&box, Qt::Key_Return);
    s.world.clock.advanceBy(200);
    const std::vector<Frame> sent = SentChatFrames(s);
    ASSERT_EQ(sent.size(), 1u);

    Frame expected{};
    expected[3] = 0x13;
    expected[6] = 0x04;
    const QByteArray text = gbk::encode(u"张三说道: 你好"_s);
    std::copy(text.begin(), text.end(), expected.begin() + 16);
    expected[260] = 0x12;
    expected[261] = 0x34;
    EXPECT_EQ(sent[0], expected);
    EXPECT_TRUE(s.client.chatHistory().Lines().isEmpty());

    // The server sends every line to the whole table, the sender too.
    Frame echo = sent[0];
    s.Arrive(echo);
    EXPECT_EQ(s.client.chatHistory().Lines(), QStringList{u" 你说道: 你好"_s});
    EXPECT_EQ(s.form.toolbar.SystemLine(1), u"你说道: 你好"_s);
    EXPECT_EQ(s.state.tick.ChatBlink, 0);

    // A second line within 800 ms is answered, not sent.
    TypeInto(box, u"再来"_s);
    QTest::keyClick(&box, Qt::Key_Return);
    s.world.clock.advanceBy(200);
    EXPECT_TRUE(SentChatFrames(s).empty());
    EXPECT_EQ(s.client.chatHistory().Lines().last(), u"（发送消息太快！）"_s);
    EXPECT_EQ(box.text(), QString());
    s.world.clock.advanceBy(600);
    TypeInto(box, u"第三句"_s);
    QTest::keyClick(&box, Qt::Key_Return);
    s.world.clock.advanceBy(200);
    ASSERT_EQ(SentChatFrames(s).size(), 1u);
}

// The euro sign and U+F8F5 have one GBK byte from 0x80 up, which a
// receiver would pair with the next byte: the line goes out with '?' in
// their place, and the table, the sender too, reads the rest of it.
TEST(ChatFlow, ALineWithTheEuroSignReachesTheTableWithAQuestionMarkInItsPlace)
{
    Session s;
    SeatChatTable(s);
    QLineEdit& box = *s.form.chat.Chat;
    for (const QString& typed : {u"\u20ACa"_s, u"\uF8F5a"_s}) {
        SCOPED_TRACE(typed.toStdString());
        s.world.clock.advanceBy(1000);
        s.TakeSent();
        TypeInto(box, typed);
        QTest::keyClick(&box, Qt::Key_Return);
        s.world.clock.advanceBy(200);
        const std::vector<Frame> sent = SentChatFrames(s);
        ASSERT_EQ(sent.size(), 1u);
        const QByteArray text = gbk::encode(u"张三说道: "_s) + "?a";
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sent[0].data()) + 16, text.size() + 1), text + '\0');
        s.Arrive(sent[0]);
        EXPECT_EQ(s.client.chatHistory().Lines().last(), u" 你说道: ?a"_s);
        EXPECT_EQ(s.form.toolbar.SystemLine(1), u"你说道: ?a"_s);
    }
}

TEST(ChatFlow, AClickOnTheLeftAvatarWhispersTheNextLineToHim)
{
    Session s;
    SeatChatTable(s);
    s.TakeSent();
    PictureControl& left = *s.form.seats.Tou[1];
    ASSERT_FALSE(left.rect().isEmpty());

    ClickAvatar(left);
    QLineEdit& box = *s.form.chat.Chat;
    EXPECT_EQ(box.text(), u"你对李四说: "_s);
    TypeInto(box, u"hi"_s);
    QTest::keyClick(&box, Qt::Key_Return);
    s.world.clock.advanceBy(200);
    const std::vector<Frame> sent = SentChatFrames(s);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(FrameReader(sent[0]).wordBE(10), 2);
    EXPECT_EQ(FrameReader(sent[0]).text(16, 200), u"张三对李四说: hi"_s);

    // 李四's client shows the whisper with his own name as 你.
    Frame fromLeft = ServerFrame(CmdChat, {{6, 2}}, gbk::encode(u"李四对张三说: 好的"_s));
    s.Arrive(fromLeft);
    EXPECT_EQ(s.client.chatHistory().Lines().last(), u" 李四对你说: 好的"_s);
    EXPECT_GT(s.state.tick.ChatBlink, 0);
}

TEST(ChatFlow, AWhisperKeepsWhatThePlayerTypedBeforeThePrefix)
{
    Session s;
    SeatChatTable(s);
    s.TakeSent();
    QLineEdit& box = *s.form.chat.Chat;
    TypeInto(box, u"hi"_s);
    ClickAvatar(*s.form.seats.Tou[1]);
    ClickAvatar(*s.form.seats.Tou[3]);
    EXPECT_EQ(box.text(), u"你对赵六说: hi"_s);
    QTest::keyClick(&box, Qt::Key_Home);
    TypeInto(box, u"嗨，"_s);
    ClickAvatar(*s.form.seats.Tou[1]);
    EXPECT_EQ(box.text(), u"你对李四说: 嗨，hi"_s);
    QTest::keyClick(&box, Qt::Key_Home);
    TypeInto(box, u"喂"_s);
    QTest::keyClick(&box, Qt::Key_Return);
    s.world.clock.advanceBy(200);
    const std::vector<Frame> sent = SentChatFrames(s);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(FrameReader(sent[0]).wordBE(10), 2);
    EXPECT_EQ(FrameReader(sent[0]).text(16, 200), u"张三对李四说: 喂嗨，hi"_s);
}

// Backspace in a whisper box: into the prefix it ends the whisper and keeps
// what the player typed around the prefix; elsewhere it deletes one
// character and the whisper stays.
TEST(ChatFlow, BackspaceEndsAWhisperOnlyWhenItTakesACharacterOfThePrefix)
{
    const QString prefix = u"你对李四说: "_s;
    struct Case {
        const char* name;
        QString typedBefore;  // typed at the box's start, before the prefix
        int caret;            // where Backspace is pressed
        QString left;
        bool whisperStays;
        QString sent;
    };
    const Case cases[] = {
        {"before the prefix", u"ab"_s, 2, u"a"_s + prefix + u"hi"_s, true, u"张三对李四说: ahi"_s},
        {"at the prefix's end, text before it", u"ab"_s, 2 + int(prefix.size()), u"abhi"_s, false, u"张三说道: abhi"_s},
        {"inside the prefix, text before it", u"ab"_s, 3, u"abhi"_s, false, u"张三说道: abhi"_s},
        {"in the text after the prefix", u"ab"_s, 3 + int(prefix.size()), u"ab"_s + prefix + u"i"_s, true,
         u"张三对李四说: abi"_s},
        {"at the prefix's end, prefix at the start", {}, int(prefix.size()), u"hi"_s, false, u"张三说道: hi"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        SeatChatTable(s);
        s.TakeSent();
        QLineEdit& box = *s.form.chat.Chat;
        ClickAvatar(*s.form.seats.Tou[1]);
        TypeInto(box, u"hi"_s);
        QTest::keyClick(&box, Qt::Key_Home);
        TypeInto(box, c.typedBefore);
        QTest::keyClick(&box, Qt::Key_Home);
        for (int i = 0; i < c.caret; ++i)
            QTest::keyClick(&box, Qt::Key_Right);
        QTest::keyClick(&box, Qt::Key_Backspace);

        EXPECT_EQ(box.text(), c.left);
        EXPECT_EQ(!s.state.social.WhisperPrefix.isEmpty(), c.whisperStays);
        QTest::keyClick(&box, Qt::Key_Return);
        s.world.clock.advanceBy(200);
        const std::vector<Frame> sent = SentChatFrames(s);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(FrameReader(sent[0]).text(16, 200), c.sent);
        EXPECT_EQ(FrameReader(sent[0]).wordBE(10), c.whisperStays ? 2 : 0);
    }
}

TEST(ChatFlow, AChatFrameWithBrokenTextOrNoSeatIsShownAsFarAsItReadsAndTheTableGoesOn)
{
    Session s;
    SeatChatTable(s);
    // Its last text byte is a lead byte; the byte after the text would pair
    // with it into a character that was never sent.
    Frame cut = ServerFrame(CmdChat, {{6, 2}, {9, 1}, {15, 1}}, QByteArray(199, 'a') + "\xB0\xA1");
    s.world.journal.clear();
    s.Arrive(cut);
    EXPECT_EQ(s.client.chatHistory().Lines().join(QString()).remove(u' '), QString(199, u'a') + QChar(0xFFFD));
    // The left player's voice phrase 1, on his channel and the main buffer.
    EXPECT_EQ(s.world.journal.filter(u"0201.wav"_s).filter(u"play "_s).size(), 2)
        << s.world.journal.join(u'\n').toStdString();

    // Seat bits 3 name nobody: no voice from a seat that is not his.
    s.Arrive(ServerFrame(CmdChat, {{6, 3}, {9, 1}, {15, 2}}, "hello"));
    EXPECT_EQ(s.client.chatHistory().Lines().last(), u" hello"_s);
    EXPECT_TRUE(s.world.journal.filter(u"0202.wav"_s).isEmpty()) << s.world.journal.join(u'\n').toStdString();
    EXPECT_FALSE(s.world.exit.ended());

    TypeInto(*s.form.chat.Chat, u"还在"_s);
    QTest::keyClick(s.form.chat.Chat, Qt::Key_Return);
    s.world.clock.advanceBy(200);
    EXPECT_EQ(SentChatFrames(s).size(), 1u);
}

} // namespace
