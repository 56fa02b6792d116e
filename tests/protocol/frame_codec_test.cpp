/*
 * These tests check the protocol frame codec. BuildCommandFrame lays a CommandInfo into a Frame:
 * command in bytes 2–3, seat in byte 6, four big-endian value words at 8–15, and chat text from
 * byte 16. The text is GBK-encoded, capped at 100 characters and consumed from the caller's
 * string, and the two-byte stamp goes to bytes 260–261. DecodeHeader reads a received frame back
 * into a CommandInfo, and BuildLoginFrame places a name and a credential, refusing what cannot be
 * sent. NonzeroOffsets lets a test pin every byte that was written.
 */
#include "protocol/frame_codec.h"
#include "protocol/frame_reader.h"

#include <gtest/gtest.h>

namespace {

// Lists every nonzero byte index, so a test can prove nothing else was written.
std::vector<int> NonzeroOffsets(const Frame& frame)
{
    std::vector<int> offsets;
    for (int i = 0; i < FrameSize; ++i) {
        if (frame[i] != 0)
            offsets.push_back(i);
    }
    return offsets;
}

Frame ReceivedFrame(int command, std::initializer_list<std::pair<int, uint8_t>> bytes)
{
    Frame frame{};
    // Only the command's low byte is set, as DecodeHeader reads only that one.
    frame[FrameCommandLow] = static_cast<uint8_t>(command);
    for (auto [offset, value] : bytes)
        frame[offset] = value;
    return frame;
}

QString Repeat(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(BuildCommandFrame, KeepAliveHasOnlyCommandSeatAndStamp)
{
    CommandInfo record;
    record.cmd = CmdKeepAlive;
    record.Seat = 4;
    QString chat;
    const auto frame = BuildCommandFrame(record, {0x12, 0x34}, chat);
    ASSERT_TRUE(frame);
    EXPECT_EQ(NonzeroOffsets(*frame), (std::vector<int>{3, 6, 260, 261}));
    EXPECT_EQ((*frame)[3], 24);
    EXPECT_EQ((*frame)[6], 4);
    EXPECT_EQ((*frame)[260], 0x12);
    EXPECT_EQ((*frame)[261], 0x34);
}

TEST(BuildCommandFrame, ValueWordsAreSixteenBitBigEndian)
{
    CommandInfo record;
    record.cmd = 300;  // the high byte of the command goes into byte 2
    // -2 becomes FF FE, and DiscardTileFlag shows up as 0x40 in the high byte.
    record.value = {-2, 0x7FFF, static_cast<int16_t>(0x2000 | 0x15), static_cast<int16_t>(DiscardTileFlag | 0x15)};
    QString chat;
    const auto frame = BuildCommandFrame(record, {0, 0}, chat);
    ASSERT_TRUE(frame);
    // 300 is 0x012C, so byte 2 gets 1 and byte 3 gets 44.
    EXPECT_EQ((*frame)[2], 1);
    EXPECT_EQ((*frame)[3], 44);
    const std::vector<int> words((*frame).begin() + 8, (*frame).begin() + 16);
    EXPECT_EQ(words, (std::vector<int>{0xFF, 0xFE, 0x7F, 0xFF, 0x20, 0x15, 0x40, 0x15}));
}

TEST(BuildCommandFrame, ChatTextIsEncodedAndConsumed)
{
    CommandInfo record;
    record.cmd = CmdChat;
    record.value = {2, 8, 0, 5};
    QString chat = QStringLiteral("a中b");
    const auto frame = BuildCommandFrame(record, {7, 9}, chat);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(chat.isEmpty());
    // The value words {2, 8, 0, 5} leave nonzero low bytes at 9, 11 and 15. The text takes bytes
    // 16–19, with 中 as two bytes.
    EXPECT_EQ(NonzeroOffsets(*frame), (std::vector<int>{3, 9, 11, 15, 16, 17, 18, 19, 260, 261}));
    EXPECT_EQ((*frame)[16], 'a');
    EXPECT_EQ((*frame)[17], 0xD6);
    EXPECT_EQ((*frame)[18], 0xD0);
    EXPECT_EQ((*frame)[19], 'b');
}

TEST(BuildCommandFrame, EmptyChatGivesNoFrame)
{
    CommandInfo record;
    record.cmd = CmdChat;
    QString chat;
    EXPECT_FALSE(BuildCommandFrame(record, {0, 0}, chat));
}

TEST(BuildCommandFrame, ChatTextStopsAtOneHundredCharacters)
{
    CommandInfo record;
    record.cmd = CmdChat;

    QString doubleByte = Repeat(QStringLiteral("中"), 101);
    auto frame = BuildCommandFrame(record, {0xAA, 0xBB}, doubleByte);
    ASSERT_TRUE(frame);
    // Of the 101 characters only 100 go out, 200 bytes from 16 to 215, and everything up to the
    // stamp stays 0.
    for (int i = 16; i < 216; i += 2) {
        ASSERT_EQ((*frame)[i], 0xD6) << i;
        ASSERT_EQ((*frame)[i + 1], 0xD0) << i;
    }
    for (int i = 216; i < 260; ++i)
        ASSERT_EQ((*frame)[i], 0) << i;
    EXPECT_EQ((*frame)[260], 0xAA);

    QString ascii = Repeat(QStringLiteral("x"), 150);
    frame = BuildCommandFrame(record, {0, 0}, ascii);
    ASSERT_TRUE(frame);
    // The cap counts characters, not bytes: 100 ASCII characters end at byte 115.
    EXPECT_EQ((*frame)[115], 'x');
    EXPECT_EQ((*frame)[116], 0);
}

TEST(BuildCommandFrame, UnmappableCharacterBecomesQuestionMark)
{
    CommandInfo record;
    record.cmd = CmdChat;
    QString chat = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character outside GBK, two UTF-16 units
    const auto frame = BuildCommandFrame(record, {0, 0}, chat);
    ASSERT_TRUE(frame);
    // The character is two UTF-16 units and each one becomes its own '?', so the text takes two
    // bytes.
    EXPECT_EQ((*frame)[16], '?');
    EXPECT_EQ((*frame)[17], '?');
    EXPECT_EQ((*frame)[18], 0);
}

// The euro sign and U+F8F5 are single GBK bytes from 0x80 up, which every
// receiver takes as a lead byte: they go out as '?', and the character
// after them arrives whole.
TEST(BuildCommandFrame, ALoneHighByteCharacterGoesOutAsQuestionMark)
{
    for (const QString& line : {QStringLiteral("\u20ACa"), QStringLiteral("\uF8F5a")}) {
        SCOPED_TRACE(line.toStdString());
        CommandInfo record;
        record.cmd = CmdChat;
        QString chat = line;
        const auto frame = BuildCommandFrame(record, {0, 0}, chat);
        ASSERT_TRUE(frame);
        EXPECT_EQ((*frame)[16], '?');
        EXPECT_EQ((*frame)[17], 'a');
        EXPECT_EQ((*frame)[18], 0);
        // Reading the frame back gives "?a", so the 'a' was not taken as a trail byte.
        EXPECT_EQ(FrameReader(*frame).text(FramePayload, ChatTextMaxBytes), QStringLiteral("?a"));
    }
}

TEST(DecodeHeader, OnlyLowBytesExceptInCommand17)
{
    struct Case {
        int command;
        uint8_t high;
        uint8_t low;
        int16_t expected;
    };
    // Outside CmdScoreDetail only the low byte counts, so 0xFF 0xFE gives 254. CmdScoreDetail
    // reads the full signed word, so the same bytes give -2, and 0x80 0x00 gives -32768.
    const Case cases[] = {
        {CmdDiscard, 0x40, 0x15, 0x15},
        {CmdScoreDetail, 0x40, 0x15, 0x4015},
        {CmdDrawTile, 0xFF, 0xFE, 254},
        {CmdScoreDetail, 0xFF, 0xFE, -2},
        {CmdScoreDetail, 0x80, 0x00, -32768},
        {CmdScoreDetail, 0x7F, 0xFF, 32767},
    };
    for (const Case& c : cases) {
        // The same two bytes go into word 0 (bytes 8–9) and word 3 (bytes 14–15), so both words
        // are checked to decode alike.
        const Frame frame = ReceivedFrame(c.command, {{14, c.high}, {15, c.low}, {8, c.high}, {9, c.low}});
        const CommandInfo info = DecodeHeader(frame);
        EXPECT_EQ(info.value[3], c.expected) << c.command << " " << int(c.high) << " " << int(c.low);
        EXPECT_EQ(info.value[0], c.expected);
    }
}

TEST(DecodeHeader, ReadsCommandLowByteAndSeatNibble)
{
    // The 0x55 in byte 2 is ignored. Byte 5 gives Reserved, the low nibble of byte 6 gives the
    // seat (0xF4 gives 4), and byte 7 gives Count.
    const Frame frame = ReceivedFrame(CmdOperation, {{2, 0x55}, {5, 9}, {6, 0xF4}, {7, 3}});
    const CommandInfo info = DecodeHeader(frame);
    EXPECT_EQ(info.cmd, CmdOperation);
    EXPECT_EQ(info.Reserved, 9);
    EXPECT_EQ(info.Seat, 4);
    EXPECT_EQ(info.Count, 3);
}

TEST(BuildLoginFrame, NameAndCredentialAtTheirOffsets)
{
    const auto frame = BuildLoginFrame(u"alice", u"k3y");
    ASSERT_TRUE(frame);
    // Command 18 goes to byte 3 and a 1 to byte 14; the name starts at 16 and the credential at
    // 32.
    EXPECT_EQ(NonzeroOffsets(*frame), (std::vector<int>{3, 14, 16, 17, 18, 19, 20, 32, 33, 34}));
    EXPECT_EQ((*frame)[3], 18);
    EXPECT_EQ((*frame)[14], 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&(*frame)[16]), 5), "alice");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&(*frame)[32]), 3), "k3y");
}

TEST(BuildLoginFrame, LongNameIsOverwrittenByTheCredential)
{
    const auto frame = BuildLoginFrame(u"abcdefghijklmnopqrst", u"XY");
    ASSERT_TRUE(frame);
    // The 20-byte name runs past byte 32, and the credential written afterwards replaces bytes
    // 32–33: "abcdefghijklmnop" + "XY" + "st".
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&(*frame)[16]), 20), "abcdefghijklmnopXYst");
}

TEST(BuildLoginFrame, RefusesWhatCannotTravel)
{
    // Names and credentials must be ASCII; a single Chinese character in either one refuses the
    // frame.
    EXPECT_FALSE(BuildLoginFrame(u"中文", u"key"));
    EXPECT_FALSE(BuildLoginFrame(u"name", u"中"));
    // The credential may reach the last byte of the frame but not beyond it.
    EXPECT_TRUE(BuildLoginFrame(u"n", QString(240, 'k')));
    EXPECT_FALSE(BuildLoginFrame(u"n", QString(241, 'k')));
}

} // namespace
