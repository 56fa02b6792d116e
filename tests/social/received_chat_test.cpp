/*
 * Checks how a received chat frame appears at the table: its relative seat, the history line, the
 * two system lines, the journal of bubbles and sounds, and the chat blink. Each case builds a new
 * ChatWorld, fills its phrase lists, sets the own seat bit in custom[0], and passes one frame
 * through Receive. Typed lines, voice phrases and text phrases are checked from every seat, and so
 * are phrase numbers outside the list and malformed raw frames. The system lines keep only the
 * last two lines, cut to 50 characters, while the history keeps each line whole.
 */
#include "social/received_chat.h"

#include "chat_world.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ShownCase {
    const char* name;
    // The frame's kind: the case names use 0 for a typed line or notice, 1 for a voice phrase and
    // 2 for a text phrase.
    int kind;
    // The sender as a single seat bit; 0 is the seatless system notice.
    int seatBit;
    // Phrase numbers count from 1: number 3 picks the third voice phrase and number 1 the first
    // text phrase.
    int number;
    QString text;
    // Stored in custom[0].Seat before the frame arrives; 0 leaves the own seat unknown.
    uint8_t ownBit;
    int relativeSeat;    // info.Seat as the dispatcher gets it
    QString line;        // in the history and the newest system line
    QStringList journal; // bubbles and sound
    // 8 when another seat speaks; 0 for the echo of the own line and for a seatless notice.
    int chatBlink;
};

TEST(ReceivedChat, ShowsEachKindFromEachSeatAsTheTableSeesIt)
{
    const QString voice3 = u"v2732020203.wav"_s;  // 王五's voice, phrase 3
    // With own bit 4, sender bit 2 is relative seat 1, bit 1 is seat 2, bit 8 is seat 3 and bit 4
    // is the own seat 0. With own bit 0, the raw bit comes back as the seat, and neither a bubble
    // nor a voice follows.
    const ShownCase cases[] = {
        {"typed line from the left", 0, 2, 0, u"李四说道: 张三你好"_s, 4, 1, u"李四说道: 你你好"_s, {}, 8},
        {"voice phrase from opposite", 1, 1, 3, u"王五说道: 快点吧"_s, 4, 2, u"王五说道: 快点吧"_s,
         {u"bubble 2 快点吧，我等到花儿都谢了"_s, u"effect "_s + voice3 + u" 2"_s, u"stop sound"_s,
          u"play "_s + voice3, u"sound volume 3000"_s},
         8},
        {"text phrase from the right", 2, 8, 1, u"赵六说道: 大家好"_s, 4, 3, u"赵六说道: 大家好"_s,
         {u"bubble 3 大家好，很高兴见到各位！"_s}, 8},
        {"own voice phrase echoed", 1, 4, 3, u"张三说道: 快点吧"_s, 4, 0, u"你说道: 快点吧"_s,
         {u"bubble 0 快点吧，我等到花儿都谢了"_s}, 0},
        {"system notice keeps the name", 0, 0, 0, u"系统提示：张三获得了宝箱"_s, 4, 0,
         u"系统提示：张三获得了宝箱"_s, {}, 0},
        {"filtered after the name", 0, 2, 0, u"李四说道: 张三是傻逼"_s, 4, 1, u"李四说道: 你是"_s, {}, 8},
        {"own seat not known yet", 2, 2, 1, u"李四说道: 大家好"_s, 0, 2, u"李四说道: 大家好"_s, {}, 8},
        // Bits 4 and 8 name no seat record while the own seat is unknown: no voice.
        {"voice phrase from bit 4, own seat not known yet", 1, 4, 3, u"王五说道: 快点吧"_s, 0, 4,
         u"王五说道: 快点吧"_s, {}, 8},
        {"voice phrase from bit 8, own seat not known yet", 1, 8, 3, u"王五说道: 快点吧"_s, 0, 8,
         u"王五说道: 快点吧"_s, {}, 8},
    };
    for (const ShownCase& c : cases) {
        // A new world per case, so the journal, history and system lines start empty.
        ChatWorld w;
        w.phrases.voice = QStringList{u"大家好"_s, u"再见"_s, u"快点吧，我等到花儿都谢了"_s};
        w.phrases.text = QStringList{u"大家好，很高兴见到各位！"_s};
        w.state.table.custom[0].Seat = c.ownBit;
        const CommandInfo info = w.Receive(c.kind, c.seatBit, c.number, c.text);
        EXPECT_EQ(info.Seat, c.relativeSeat) << c.name;
        EXPECT_EQ(w.history.lines, QStringList{c.line}) << c.name;
        // After one line, the system lines are that line followed by an empty second line.
        EXPECT_EQ(w.SystemLines(), (QStringList{c.line, QString()})) << c.name;
        EXPECT_EQ(w.journal, c.journal) << c.name;
        EXPECT_EQ(w.state.tick.ChatBlink, c.chatBlink) << c.name;
    }
}

TEST(ReceivedChat, APhraseVoiceFileNamesItsNumberInFourDigits)
{
    for (const auto& [number, ending] : {std::pair{3, "0203"}, {12, "0212"}}) {
        ChatWorld w;
        w.Receive(1, 1, number, u"王五说道: 快点"_s);
        // Number 3 gives the ending 0203 and 12 gives 0212, so the name changes only in the
        // number's own digits.
        const QString file = u"v273202"_s + QString::fromLatin1(ending) + u".wav"_s;
        EXPECT_EQ(w.journal,
                  (QStringList{u"effect "_s + file + u" 2"_s, u"stop sound"_s, u"play "_s + file,
                               u"sound volume 3000"_s}))
            << number;
    }
}

TEST(ReceivedChat, NoBubbleOutsideTheNormalWindowStateButTheLineStillShows)
{
    // Both non-normal states suppress the bubble, but the history and system line are still
    // written.
    for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        ChatWorld w;
        w.phrases.text = QStringList{u"大家好"_s};
        w.form.setWindowState(state);
        w.Receive(2, 2, 1, u"李四说道: 大家好"_s);
        EXPECT_EQ(w.journal, QStringList{}) << state;
        EXPECT_EQ(w.history.lines, QStringList{u"李四说道: 大家好"_s}) << state;
        EXPECT_EQ(w.SystemLines()[0], u"李四说道: 大家好"_s) << state;
    }
}

TEST(ReceivedChat, TheSystemLinesKeepTheLastTwoLinesCutToFiftyCharacters)
{
    ChatWorld w;
    w.Receive(0, 2, 0, u"一"_s);
    EXPECT_EQ(w.SystemLines(), (QStringList{u"一"_s, QString()}));
    w.Receive(0, 2, 0, u"二"_s);
    EXPECT_EQ(w.SystemLines(), (QStringList{u"一"_s, u"二"_s}));
    // A 61-character line: the system lines drop the oldest line, 一, and keep 三 plus 49 x's, 50
    // characters in all.
    w.Receive(0, 2, 0, u"三"_s + QString(60, u'x'));
    EXPECT_EQ(w.SystemLines(), (QStringList{u"二"_s, u"三"_s + QString(49, u'x')}));
    // The history is not cut, so it keeps all 61 characters.
    EXPECT_EQ(w.history.lines.last(), u"三"_s + QString(60, u'x'));
}

// Text bytes from byte 16, as a server might send them.
struct MalformedCase {
    const char* name;
    QByteArray bytes;
    int seatBit;
    QString line;
    int relativeSeat;
};

TEST(ReceivedChat, AMalformedChatFrameShowsWhatDecodesAndTheTableGoesOn)
{
    // The text field holds 200 bytes, so a frame with no terminator still ends at byte 200.
    const QByteArray twoHundred(200, 'a');
    const MalformedCase cases[] = {
        // The text runs to the end of its 200 bytes; what follows is not text.
        {"no terminator", twoHundred + QByteArray(40, 'b'), 2, QString(200, u'a'), 1},
        // The 200th byte is a lead byte: its trail would lie outside the text.
        {"lone lead byte at the end", QByteArray(199, 'a') + "\xB0\xA1", 2, QString(199, u'a') + QChar(0xFFFD), 1},
        {"lone lead byte before the zero", QByteArray("ab\xB0"), 2, u"ab\uFFFD"_s, 1},
        {"bytes that are not GBK", QByteArray("x\xFF\xFFy"), 2, u"x\uFFFDy"_s, 1},
        // A sender naming no single seat: shown, without a seat of its own.
        {"seat bits 3", QByteArray("hi"), 3, u"hi"_s, 3},
        {"seat bits 15", QByteArray("hi"), 15, u"hi"_s, 15},
        {"seat bits beyond the nibble", QByteArray("hi"), 0xF2, u"hi"_s, 1},
    };
    for (const MalformedCase& c : cases) {
        ChatWorld w;
        w.phrases.voice = QStringList{u"大家好"_s};
        // ChatFrame builds the raw frame bytes; kind 1 with number 1 asks for the voice phrase
        // 大家好.
        const CommandInfo info = w.Receive(ChatWorld::ChatFrame(1, c.seatBit, 1, c.bytes));
        // No malformed frame may shut the table down.
        EXPECT_EQ(w.exit.count(), 0) << c.name;
        EXPECT_EQ(w.history.lines, QStringList{c.line}) << c.name;
        // Only the system line is cut to 50 characters; the 200-a case shows 50 there and 200 in
        // the history.
        EXPECT_EQ(w.SystemLines()[0], c.line.left(50)) << c.name;
        EXPECT_EQ(info.Seat, c.relativeSeat) << c.name;
        // A bubble and one play happen only when the bits name a seat; bits 3 and 15 give neither,
        // and 0xF2 acts as bit 2.
        const bool seatNamed = c.relativeSeat == 1;
        EXPECT_EQ(w.journal.contains(u"bubble 1 大家好"_s), seatNamed) << c.name;
        EXPECT_EQ(w.journal.filter(u"play "_s).size(), seatNamed ? 1 : 0) << c.name;
    }
}

TEST(ReceivedChat, APhraseNumberOutsideTheListGivesNoBubbleButItsVoiceIsTried)
{
    // 0 lies below the 1-based list, 4 is one past the three phrases, and 200 is far beyond them.
    for (int number : {0, 4, 200}) {
        ChatWorld w;
        w.phrases.voice = QStringList{u"大家好"_s, u"再见"_s, u"快点吧"_s};
        w.Receive(1, 2, number, u"李四说道: 什么"_s);
        EXPECT_TRUE(w.journal.filter(u"bubble"_s).isEmpty()) << number;
        // 李四's voice: dialect 27, code 31, sex 1, set 1.
        const QString file = u"v273111"_s + (number < 10 ? u"020"_s : u"02"_s) + QString::number(number) + u".wav"_s;
        EXPECT_TRUE(w.journal.contains(u"play "_s + file)) << number << w.journal.join(u'|').toStdString();
        EXPECT_EQ(w.history.lines, QStringList{u"李四说道: 什么"_s}) << number;
    }
}

} // namespace
