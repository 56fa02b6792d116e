/*
 * Checks FrameWriter, a chainable builder: each setter writes bytes at a fixed or given offset of
 * a 272-byte frame and returns the writer, and frame() yields the result. Most cases compare the
 * built frame's nonzero bytes as offset-value pairs, so a case lists only what it expects written
 * and any stray byte shows up. Further tests check that a writer started from an existing frame
 * keeps the bytes it does not set, and that writes outside the frame throw and change nothing.
 * They also check that FrameReader reads back what FrameWriter wrote.
 */
#include "protocol/frame_writer.h"

#include "doubles/frame_bytes.h"
#include "protocol/frame_reader.h"
#include "protocol/run_time_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace {

using Bytes = FrameBytes;

// bytes lists the offset and value of each byte expected to be nonzero in frame; every other byte
// must be zero.
struct WriteCase {
    const char* what;
    Frame frame;
    Bytes bytes;
};

TEST(FrameWriter, WritesExactBytes)
{
    // command is a big-endian word at bytes 2..3, so 300 = 0x012C gives 1 and 44, and -1 gives FF
    // FF. Value word i is big-endian at 8 + 2i, so -2 gives FF FE at 8..9. text writes only the
    // encoded bytes, with no zero after them, so the 0x55 set at byte 20 survives.
    const WriteCase cases[] = {
        {"nothing", FrameWriter().frame(), {}},
        {"keep-alive header", FrameWriter().command(CmdKeepAlive).seat(4).stamp({0x12, 0x34}).frame(),
         {{3, 24}, {6, 4}, {260, 0x12}, {261, 0x34}}},
        {"command high byte, reserved, count", FrameWriter().command(300).reserved(3).count(2).frame(),
         {{2, 1}, {3, 44}, {5, 3}, {7, 2}}},
        {"negative command", FrameWriter().command(-1).frame(), {{2, 0xFF}, {3, 0xFF}}},
        {"value words high byte first",
         FrameWriter().value(0, -2).value(1, 0x7FFF).value(2, INT16_MIN).value(3, DiscardTileFlag | 0x15).frame(),
         {{8, 0xFF}, {9, 0xFE}, {10, 0x7F}, {11, 0xFF}, {12, 0x80}, {14, 0x40}, {15, 0x15}}},
        {"wordBE at the last two bytes", FrameWriter().wordBE(270, 0xABCD).frame(), {{270, 0xAB}, {271, 0xCD}}},
        {"int32LE", FrameWriter().int32LE(16, 0x12345678).frame(), {{16, 0x78}, {17, 0x56}, {18, 0x34}, {19, 0x12}}},
        {"negative int32LE at the reconnect ticket", FrameWriter().int32LE(FrameReconnectTicket, -2).frame(),
         {{268, 0xFE}, {269, 0xFF}, {270, 0xFF}, {271, 0xFF}}},
        {"int32LE minimum", FrameWriter().int32LE(16, INT32_MIN).frame(), {{19, 0x80}}},
        {"int64LE", FrameWriter().int64LE(264, 0x0807060504030201).frame(),
         {{264, 1}, {265, 2}, {266, 3}, {267, 4}, {268, 5}, {269, 6}, {270, 7}, {271, 8}}},
        {"int64LE minimum", FrameWriter().int64LE(16, INT64_MIN).frame(), {{23, 0x80}}},
        {"raw bytes, zeros included", FrameWriter().bytes(262, QByteArray("\x01\x00\x02", 3)).frame(),
         {{262, 1}, {264, 2}}},
        {"GBK text without a terminating zero", FrameWriter().byte(20, 0x55).text(16, u"a中b").frame(),
         {{16, 'a'}, {17, 0xD6}, {18, 0xD0}, {19, 'b'}, {20, 0x55}}},
        {"character GBK lacks", FrameWriter().text(16, u"a\u20A9").frame(), {{16, 'a'}, {17, '?'}}},
        {"later writes over earlier", FrameWriter().text(16, u"abc").bytes(17, QByteArray("\x00\x01", 2)).frame(),
         {{16, 'a'}, {18, 1}}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NonzeroBytes(c.frame), c.bytes);
    }
}

TEST(FrameWriter, WrappedFrameKeepsWhatIsNotWritten)
{
    // The writer starts from this frame and overwrites only what the chain sets. seat replaces 1
    // with 8 at byte 6, and the stamp's zero first byte clears the 7 at byte 260. Byte 100 keeps
    // 0x5A.
    Frame start{};
    start[FrameSeat] = 1;
    start[100] = 0x5A;
    start[FrameStamp] = 7;
    const Frame frame = FrameWriter(start).seat(8).stamp({0, 9}).frame();
    EXPECT_EQ(NonzeroBytes(frame), (Bytes{{6, 8}, {100, 0x5A}, {261, 9}}));
}

// A write outside the frame throws and leaves every byte as it was; one that
// ends exactly at the last byte is written.
struct BoundCase {
    const char* what;
    // write applies one setter to the writer. A non-null error is a piece of text the RunTimeError
    // message must contain.
    std::function<void(FrameWriter&)> write;
    const char* error; // nullptr: the write fits
};

TEST(FrameWriter, WritesOutsideTheFrameThrowAndChangeNothing)
{
    // whole fills the frame exactly; whole + 'x' is one byte over and must be refused as a
    // 273-byte write.
    const QByteArray whole(FrameSize, 'x');
    // Each setter is tried at the last offset where it fits and at one past it. value takes a word
    // index from 0 to 3 and reports that index rather than a byte offset.
    const BoundCase cases[] = {
        {"byte at the last byte", [](FrameWriter& w) { w.byte(271, 1); }, nullptr},
        {"byte past the end", [](FrameWriter& w) { w.byte(272, 1); }, "write of 1 bytes at offset 272 "},
        {"byte before the start", [](FrameWriter& w) { w.byte(-1, 1); }, "at offset -1 "},
        {"byte at the lowest offset", [](FrameWriter& w) { w.byte(INT_MIN, 1); }, "at offset -2147483648 "},
        {"wordBE ending at the last byte", [](FrameWriter& w) { w.wordBE(270, 1); }, nullptr},
        {"wordBE one byte past", [](FrameWriter& w) { w.wordBE(271, 1); }, "write of 2 bytes at offset 271 "},
        {"int32LE ending at the last byte", [](FrameWriter& w) { w.int32LE(268, -1); }, nullptr},
        {"int32LE one byte past", [](FrameWriter& w) { w.int32LE(269, -1); }, "at offset 269 "},
        {"int64LE ending at the last byte", [](FrameWriter& w) { w.int64LE(264, -1); }, nullptr},
        {"int64LE one byte past", [](FrameWriter& w) { w.int64LE(265, -1); }, "at offset 265 "},
        {"int64LE at the highest offset", [](FrameWriter& w) { w.int64LE(INT_MAX, -1); }, "at offset 2147483647 "},
        {"bytes filling the frame", [&](FrameWriter& w) { w.bytes(0, whole); }, nullptr},
        {"bytes one more than the frame", [&](FrameWriter& w) { w.bytes(0, whole + 'x'); },
         "write of 273 bytes at offset 0 "},
        {"bytes one byte past", [](FrameWriter& w) { w.bytes(270, "abc"); }, "at offset 270 "},
        {"no bytes at the end", [](FrameWriter& w) { w.bytes(272, ""); }, nullptr},
        {"double-byte text ending at the last byte", [](FrameWriter& w) { w.text(270, u"中"); }, nullptr},
        {"double-byte text one byte past", [](FrameWriter& w) { w.text(271, u"中"); },
         "write of 2 bytes at offset 271 "},
        {"value word 3", [](FrameWriter& w) { w.value(3, 1); }, nullptr},
        {"value word 4", [](FrameWriter& w) { w.value(4, 1); }, "value word 4 "},
        {"value word -1", [](FrameWriter& w) { w.value(-1, 1); }, "value word -1 "},
    };
    Frame start;
    // A frame of 0xA5 shows any byte that a refused write changed before throwing.
    start.fill(0xA5);
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        FrameWriter writer(start);
        if (c.error) {
            try {
                c.write(writer);
                // Reached only when the write returned instead of throwing.
                ADD_FAILURE() << "no RunTimeError";
            } catch (const RunTimeError& error) {
                EXPECT_THAT(error.what(), ::testing::HasSubstr(c.error));
            }
            // Even after the throw, every byte must still equal start.
            EXPECT_EQ(writer.frame(), start);
        } else {
            EXPECT_NO_THROW(c.write(writer));
        }
    }
}

TEST(FrameWriter, ReaderGetsBackWhatWasWritten)
{
    // 0x80 and 0xFF set the low byte's top bit, and 0x100 carries into the second byte. So a sign
    // or carry error in either direction shows up.
    for (const int32_t value : {0, 1, -1, 0x7F, 0x80, 0xFF, 0x100, INT32_MAX, INT32_MIN, -123456789}) {
        SCOPED_TRACE(value);
        const FrameReader reader(FrameWriter().int32LE(FrameReconnectTicket, value).frame());
        EXPECT_EQ(reader.int32LE(FrameReconnectTicket), value);
    }
    for (const int64_t value : {int64_t{0}, int64_t{-1}, int64_t{INT32_MIN}, int64_t{0x80000000}, INT64_MAX,
                                INT64_MIN, int64_t{-9876543210123}}) {
        SCOPED_TRACE(value);
        const FrameReader reader(FrameWriter().int64LE(264, value).frame());
        EXPECT_EQ(reader.int64LE(264), value);
    }
    for (const uint16_t value : {uint16_t{0}, uint16_t{0x00FF}, uint16_t{0xFF00}, uint16_t{0xFFFF}}) {
        SCOPED_TRACE(value);
        const FrameReader reader(FrameWriter().wordBE(270, value).frame());
        EXPECT_EQ(reader.wordBE(270), value);
    }
    for (const int16_t word : {int16_t{0}, int16_t{-2}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
        SCOPED_TRACE(word);
        const FrameReader reader(FrameWriter().value(2, word).frame());
        // wordBE returns the word unsigned. Casting to int16_t recovers negatives: -2 is stored as
        // FF FE and reads as 0xFFFE.
        EXPECT_EQ(static_cast<int16_t>(reader.wordBE(FrameValues + 4)), word);
    }
    // A mark whose first byte is 0x80 checks that word32BE stays unsigned, giving 0x80010203
    // rather than a negative value.
    const FrameReader mark(FrameWriter().bytes(FramePropMark, QByteArray("\x80\x01\x02\x03", 4)).frame());
    EXPECT_EQ(mark.word32BE(FramePropMark), 0x80010203u);
}

TEST(FrameWriter, TextReadsBackUpToItsLimit)
{
    // The last two texts fill ChatTextMaxBytes exactly: that many 'x', or half as many two-byte
    // '中'.
    const QString texts[] = {
        QStringLiteral("a"),
        QStringLiteral("中文，混合 text 123"),
        QString(ChatTextMaxBytes, u'x'),
        QString(ChatTextMaxBytes / 2, u'中'),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const FrameReader reader(FrameWriter().text(FramePayload, text).frame());
        EXPECT_EQ(reader.text(FramePayload, ChatTextMaxBytes), text);
        // The zero after the text ends it, whatever the limit.
        EXPECT_EQ(reader.text(FramePayload, FrameSize - FramePayload), text);
    }
    // A character GBK writes as one byte from 0x80 up would read as a lead
    // byte and take the next character with it.
    for (const QString& text : {QStringLiteral("\u20ACa"), QStringLiteral("\uF8F5a")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(FrameReader(FrameWriter().text(FramePayload, text).frame()).text(FramePayload, ChatTextMaxBytes),
                  QStringLiteral("?a"));
    }
    // A limit inside the last character leaves its lead byte standing alone.
    const FrameReader reader(FrameWriter().text(FramePayload, u"ab中").frame());
    // Limit 3 stops between the two bytes of '中'. text shows the lone lead byte as U+FFFD, and
    // name returns it raw as D6.
    EXPECT_EQ(reader.text(FramePayload, 3), QStringLiteral("ab") + QChar(QChar::ReplacementCharacter));
    EXPECT_EQ(reader.name(FramePayload, 3), QByteArray("ab\xD6"));
}

} // namespace
