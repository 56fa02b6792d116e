/*
 * Checks FrameReader against hand-built frames. Each case puts its bytes at an offset in a frame
 * otherwise filled with a sentinel byte, builds a reader over that frame and compares what the
 * read returns. Integer reads are checked for byte order and sign. Every read is checked for its
 * range: one ending at byte 271 of the 272-byte frame succeeds, while one starting below zero,
 * ending past the frame or overflowing offset plus size throws a RunTimeError naming the offset.
 * Text reads are checked for how GBK lead and trail bytes pair up and where a zero ends the text,
 * and name reads for returning raw bytes up to the first zero.
 */
#include "protocol/frame_reader.h"

#include "protocol/run_time_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Fills every byte a read should not touch: a read that strays past its
// range, or text that runs on past its limit, picks it up.
constexpr uint8_t Sentinel = 0xA5;

// Every byte not listed keeps 0xA5, so a read that takes one byte too many sees a nonzero byte
// rather than a zero that could pass unnoticed. offset plus the byte count must stay within the
// frame, e.g. offset 268 with four bytes sets bytes 268 to 271.
Frame SentinelFrame(int offset, const std::vector<uint8_t>& bytes)
{
    Frame frame;
    frame.fill(Sentinel);
    for (size_t i = 0; i < bytes.size(); ++i)
        frame[offset + i] = bytes[i];
    return frame;
}

// The message of the RunTimeError the read throws, or "" when it reads.
template <typename Read>
std::string ErrorOf(Read read)
{
    // Only RunTimeError is caught; any other exception escapes and fails the test. An empty result
    // means the read returned normally, which is why tests compare with "" to check that nothing
    // was thrown.
    try {
        read();
    } catch (const RunTimeError& error) {
        return error.what();
    }
    return {};
}

using IntegerRead = int64_t (*)(const FrameReader&, int);

// Each wrapper gives one reader method a common signature and widens its result to int64_t, so a
// single table can drive every integer read. Unsigned 32-bit results such as 0x80000001 fit
// without turning negative.
int64_t ReadByte(const FrameReader& reader, int offset) { return reader.byte(offset); }
int64_t ReadWordBE(const FrameReader& reader, int offset) { return reader.wordBE(offset); }
int64_t ReadWord32BE(const FrameReader& reader, int offset) { return reader.word32BE(offset); }
int64_t ReadInt32LE(const FrameReader& reader, int offset) { return reader.int32LE(offset); }
int64_t ReadInt64LE(const FrameReader& reader, int offset) { return reader.int64LE(offset); }

// The bytes go at offset in a sentinel frame, and get at that same offset must return expected;
// read only labels the trace.
struct IntegerCase {
    const char* read;
    IntegerRead get;
    int offset;
    std::vector<uint8_t> bytes;
    int64_t expected;
};

TEST(FrameReader, IntegersInTheirByteOrderAndSign)
{
    // Cases sit at the first and the last offsets each read may use (268 for four bytes, 264 for
    // eight), so the frame's last byte is read too. wordBE and word32BE come back unsigned,
    // int32LE and int64LE signed: int32LE of FE FF FF FF assembles 0xFFFFFFFE, which as a signed
    // value is -2.
    const IntegerCase cases[] = {
        {"byte", ReadByte, 0, {0xFF}, 255},
        {"byte", ReadByte, 271, {0x00}, 0},
        {"wordBE", ReadWordBE, 8, {0x12, 0x34}, 0x1234},
        {"wordBE", ReadWordBE, 270, {0xFF, 0xFE}, 0xFFFE},
        {"word32BE", ReadWord32BE, 236, {0x80, 0x00, 0x00, 0x01}, 0x80000001},
        {"word32BE", ReadWord32BE, 268, {0x01, 0x02, 0x03, 0x04}, 0x01020304},
        {"int32LE", ReadInt32LE, 16, {0x01, 0x02, 0x03, 0x04}, 0x04030201},
        {"int32LE", ReadInt32LE, 268, {0x78, 0x56, 0x34, 0x12}, 0x12345678},
        {"int32LE", ReadInt32LE, 16, {0xFF, 0xFF, 0xFF, 0x7F}, INT32_MAX},
        {"int32LE", ReadInt32LE, 16, {0x00, 0x00, 0x00, 0x80}, INT32_MIN},
        {"int32LE", ReadInt32LE, 16, {0xFE, 0xFF, 0xFF, 0xFF}, -2},
        {"int32LE", ReadInt32LE, 16, {0x00, 0x00, 0x00, 0x00}, 0},
        {"int64LE", ReadInt64LE, 264, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, 0x0807060504030201},
        {"int64LE", ReadInt64LE, 16, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, INT64_MAX},
        {"int64LE", ReadInt64LE, 16, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, INT64_MIN},
        {"int64LE", ReadInt64LE, 16, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
        // A 32-bit value with its top bit set stays positive in 64 bits.
        {"int64LE", ReadInt64LE, 16, {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00}, 0x80000000},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(std::string(c.read) + " at " + std::to_string(c.offset));
        // A fresh frame per case keeps one case's bytes out of the next.
        const FrameReader reader(SentinelFrame(c.offset, c.bytes));
        EXPECT_EQ(c.get(reader, c.offset), c.expected);
    }
}

struct RangeCase {
    const char* read;
    IntegerRead get;
    int size;
};

TEST(FrameReader, IntegerReadsEndAtTheLastByte)
{
    // A read's last legal offset is FrameSize minus its width, e.g. 271 for byte and 264 for
    // int64LE. The offsets tried beyond it are: one byte over, the frame size itself, -1, minus
    // the width (so the read would end at byte -1), and the int extremes, where offset plus size
    // overflows.
    const RangeCase reads[] = {
        {"byte", ReadByte, 1},
        {"wordBE", ReadWordBE, 2},
        {"word32BE", ReadWord32BE, 4},
        {"int32LE", ReadInt32LE, 4},
        {"int64LE", ReadInt64LE, 8},
    };
    const FrameReader reader(SentinelFrame(0, {}));
    for (const RangeCase& r : reads) {
        SCOPED_TRACE(r.read);
        const int last = FrameSize - r.size;
        EXPECT_EQ(ErrorOf([&] { r.get(reader, 0); }), "");
        EXPECT_EQ(ErrorOf([&] { r.get(reader, last); }), "");
        for (const int offset : {last + 1, FrameSize, -1, -r.size, INT_MAX, INT_MIN}) {
            // The blank after the number keeps the match exact, so "at offset -1 " is not
            // satisfied by a message that names -16.
            EXPECT_THAT(ErrorOf([&] { r.get(reader, offset); }),
                        ::testing::HasSubstr("at offset " + std::to_string(offset) + " "))
                << offset;
        }
    }
}

struct StringRangeCase {
    int offset;
    int maxBytes;
    bool inside;
};

TEST(FrameReader, TextAndNameRangeMustLieInsideTheFrame)
{
    // Both reads must refuse a negative offset or maxBytes and any end past 272, without
    // overflowing on the way. An empty range starting at 272 counts as inside. For example, 16 +
    // 256 = 272 ends at byte 271, while 16 + 257 reaches one byte past.
    const StringRangeCase cases[] = {
        {16, 256, true}, // ends exactly at byte 271
        {16, 257, false},
        {0, FrameSize, true},
        {0, FrameSize + 1, false},
        {FrameSize, 0, true},
        {FrameSize + 1, 0, false},
        {271, 1, true},
        {271, 2, false},
        {-1, 1, false},
        {-1, 0, false},
        {16, -1, false},
        {16, INT_MAX, false}, // would overflow offset + maxBytes
        {INT_MAX, INT_MAX, false},
        {INT_MIN, 16, false},
    };
    // No zero anywhere: both reads run to their limit.
    const FrameReader reader(SentinelFrame(0, {}));
    for (const StringRangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.maxBytes));
        const std::string where = "at offset " + std::to_string(c.offset) + " ";
        const std::string textError = ErrorOf([&] { reader.text(c.offset, c.maxBytes); });
        const std::string nameError = ErrorOf([&] { reader.name(c.offset, c.maxBytes); });
        if (c.inside) {
            EXPECT_EQ(textError, "");
            EXPECT_EQ(nameError, "");
            // With no zero in the frame, name returns exactly maxBytes bytes, showing the reader
            // used the whole range it checked.
            EXPECT_EQ(reader.name(c.offset, c.maxBytes).size(), c.maxBytes);
        } else {
            EXPECT_THAT(textError, ::testing::HasSubstr(where));
            EXPECT_THAT(nameError, ::testing::HasSubstr(where));
        }
    }
}

TEST(FrameReader, ErrorTellsTheWholeRange)
{
    const FrameReader reader(Frame{});
    // The message carries the width, the offset and the frame size. Here 270 + 4 = 274, which
    // passes 272.
    EXPECT_EQ(ErrorOf([&] { reader.int32LE(270); }),
              "frame read of 4 bytes at offset 270 lies outside the 272-byte frame");
}

struct TextCase {
    const char* what;
    int offset;
    std::vector<uint8_t> bytes;
    int maxBytes;
    QString expected;
};

TEST(FrameReader, TextJoinsLeadAndTrailBytesAndEndsAtAZeroWhereACharacterStarts)
{
    // U+FFFD is what a lone lead byte or an undefined pair decodes to.
    const QString standIn(QChar::ReplacementCharacter);
    // A byte of 0x80 or more leads a pair and takes the next byte as its trail, even a zero. A
    // zero only ends the text where a character starts. A lead byte whose trail would fall at or
    // past maxBytes stands alone as U+FFFD. An undefined pair such as 81 20 becomes a single
    // U+FFFD, so the byte after it is kept.
    const TextCase cases[] = {
        {"ends at zero", 16, {'a', 'b', 'c', 0, 'x'}, 10, QStringLiteral("abc")},
        {"double-byte", 16, {'a', 0xD6, 0xD0, 'b', 0}, 10, QStringLiteral("a中b")},
        {"zero first", 16, {0, 'a'}, 10, QString()},
        {"no zero: stops at the limit", 16, {'a', 'b', 'c', 'd'}, 3, QStringLiteral("abc")},
        {"no bytes asked for", 16, {'a'}, 0, QString()},
        {"zero trail byte is part of its character", 16, {0xD6, 0x00, 'b', 0}, 10, standIn + QStringLiteral("b")},
        {"zero right after a character ends it", 16, {0xD6, 0xD0, 0x00, 'b'}, 10, QStringLiteral("中")},
        {"lead byte at the limit stands alone", 16, {'a', 0xD6, 0xD0}, 2, QStringLiteral("a") + standIn},
        {"lead byte alone at the limit", 16, {0xD6, 0xD0, 0xD6}, 3, QStringLiteral("中") + standIn},
        {"invalid pair is one character", 16, {0x81, 0x20, 'x', 0}, 10, standIn + QStringLiteral("x")},
        {"0x80 leads a pair too", 16, {0x80, 'A', 'x', 0}, 10, standIn + QStringLiteral("x")},
        {"0xFF leads a pair too", 16, {0xFF, 'A', 0}, 10, standIn},
        {"ends at the last byte", 268, {'a', 'b', 0xD6, 0xD0}, 4, QStringLiteral("ab中")},
        {"lead byte at the last byte", 270, {'a', 0xD6}, 2, QStringLiteral("a") + standIn},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameReader reader(SentinelFrame(c.offset, c.bytes));
        EXPECT_EQ(reader.text(c.offset, c.maxBytes), c.expected);
    }
}

// Notices and names whose characters may start up to a limit: a pair that
// starts just before it keeps its trail byte.
TEST(FrameReader, TextStartingBeforeALimitKeepsAPairThatStartsJustBeforeIt)
{
    // raw holds the same bytes textBytesStartingBefore returns, before decoding, with a zero trail
    // byte kept in place.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int limit;
        QString text;
        QByteArray raw;
    } cases[] = {
        {"pair across the limit", {'a', 'b', 0xD6, 0xD0, 'c'}, 19, QStringLiteral("ab中"), "ab\xD6\xD0"},
        {"single byte at the limit is not taken", {'a', 'b', 'c', 'd'}, 19, QStringLiteral("abc"), "abc"},
        {"ends at zero", {'a', 0, 'b'}, 19, QStringLiteral("a"), "a"},
        {"zero trail byte stays in its character", {0xD6, 0x00, 'x', 0}, 30, QString(QChar::ReplacementCharacter) + "x",
         QByteArray("\xD6\x00x", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameReader reader(SentinelFrame(16, c.bytes));
        // Characters are taken if they start before limit. In the first case the pair at 18..19
        // starts before 19 and is kept whole, and 'c' at 20 is not taken. In the second, 'd' at 19
        // is not taken.
        EXPECT_EQ(reader.textStartingBefore(16, c.limit), c.text);
        EXPECT_EQ(reader.textBytesStartingBefore(16, c.limit), c.raw);
    }
    // A pair may not cross the end of the frame.
    const FrameReader last(SentinelFrame(270, {'a', 0xD6}));
    // The lead byte at 271 starts before the limit, but its pair would end past the frame, so it
    // is dropped rather than shown as U+FFFD. Limit 273 lies outside the frame and throws.
    EXPECT_EQ(last.textStartingBefore(270, 272), QStringLiteral("a"));
    EXPECT_NE(ErrorOf([&] { last.textStartingBefore(270, 273); }), "");
}

struct NameCase {
    const char* what;
    std::vector<uint8_t> bytes;
    int maxBytes;
    QByteArray expected;
};

TEST(FrameReader, NameIsTheRawBytesUpToTheFirstZero)
{
    // name works one byte at a time and does not decode: the first zero ends it even right after a
    // high byte, unlike text, where that zero would be a trail byte.
    const NameCase cases[] = {
        {"ends at zero", {'a', 'l', 'i', 0, 'x'}, 10, "ali"},
        {"bytes of 0x80 and more stay as they are", {0xD6, 0xD0, 'z', 0}, 10, "\xD6\xD0z"},
        // One byte per character: a zero after a high byte still ends it.
        {"zero after a high byte", {0xD6, 0x00, 'x'}, 10, "\xD6"},
        {"no zero: stops at the limit", {'a', 'b', 'c'}, 2, "ab"},
        {"zero first", {0, 'a'}, 10, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameReader reader(SentinelFrame(FramePayload, c.bytes));
        EXPECT_EQ(reader.name(FramePayload, c.maxBytes), c.expected);
    }
}

} // namespace
