/*
 * Checks the relay wire format from both ends. EncodeRelayMessage must turn each message into
 * exact bytes, and RelayMessageReader must rebuild the same messages from those bytes however the
 * stream is split. Each message is a type byte, then a four-byte big-endian payload length, then
 * the payload; for most types the payload starts with a one-byte name length and the name. The
 * reader is fed with append and drained with next until it yields nothing. Once error() reports a
 * failure it stays failed and gives no more messages. WireCases supplies both the encoder
 * expectations and the streams for the reader tests.
 */
#include "platform/relay_message.h"
#include "platform/relay_message_reader.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <vector>

namespace {

// fromHex skips the spaces in the table strings, so "01 00000003" is read as five bytes.
QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// Leaves every field a message type does not carry empty or zero. The tables rely on these
// defaults when comparing with what the reader returns.
RelayMessage Make(RelayMessageType type, QByteArray name = {}, QByteArray data = {}, int16_t value = 0,
                  uint8_t state = 0)
{
    return RelayMessage{type, std::move(name), std::move(data), value, state};
}

// Drains every message the reader can complete from what it holds so far. next() yields an empty
// optional once no whole message is buffered or the stream has broken.
std::vector<RelayMessage> ReadAll(RelayMessageReader& reader)
{
    std::vector<RelayMessage> messages;
    while (auto message = reader.next())
        messages.push_back(std::move(*message));
    return messages;
}

// One encoding: a label for failure traces, the message, and its bytes written as spaced hex.
struct WireCase {
    const char* what;
    RelayMessage message;
    const char* hex;
};

// Lengths count payload bytes only. The name "ab" gives 02 6162, three bytes, and the Chinese name
// is six UTF-8 bytes. A value is two bytes, big-endian, so -2 becomes fffe and 0x0102 stays 0102.
// An empty format still spends its length byte, while an empty frame is just the name.
const WireCase WireCases[] = {
    {"login", Make(RelayMessageType::Login, "ab"), "01 00000003 02 6162"},
    {"login with a Chinese name", Make(RelayMessageType::Login, "东风"), "01 00000007 06 e4b89c e9a38e"},
    {"login answer", Make(RelayMessageType::LoginAnswer, {}, {}, 0, RelayLoggedIn), "02 00000001 02"},
    {"logout", Make(RelayMessageType::Logout), "03 00000000"},
    {"connect", Make(RelayMessageType::Connect, "ab"), "04 00000003 02 6162"},
    {"disconnect", Make(RelayMessageType::Disconnect, "ab"), "05 00000003 02 6162"},
    {"peer status", Make(RelayMessageType::PeerStatus, "ab", {}, 0, RelayLinked), "06 00000004 02 6162 0e"},
    {"format", Make(RelayMessageType::Format, "ab", "BMP"), "07 00000007 02 6162 03 424d50"},
    {"empty format", Make(RelayMessageType::Format, "ab", {}), "07 00000004 02 6162 00"},
    {"negative value", Make(RelayMessageType::Value, "ab", {}, -2), "08 00000005 02 6162 fffe"},
    {"value", Make(RelayMessageType::Value, "ab", {}, 0x0102), "08 00000005 02 6162 0102"},
    {"frame", Make(RelayMessageType::Frame, "ab", Hex("010203")), "09 00000006 02 6162 010203"},
    {"empty frame", Make(RelayMessageType::Frame, "ab"), "09 00000003 02 6162"},
};

TEST(RelayMessage, EachTypeHasItsExactBytesAndReadsBack)
{
    for (const auto& c : WireCases) {
        SCOPED_TRACE(c.what);
        const QByteArray wire = EncodeRelayMessage(c.message);
        // Comparing the spaced hex of both sides makes a mismatch print readable byte lists.
        EXPECT_EQ(wire.toHex(' '), Hex(c.hex).toHex(' '));
        RelayMessageReader reader;
        reader.append(wire);
        const auto read = ReadAll(reader);
        // ASSERT ends the whole test at the first case that does not decode to exactly one
        // message, so later cases are not run.
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], c.message);
        EXPECT_EQ(reader.error(), RelayStreamError::None);
        // A correct message is consumed whole; leftover bytes would mean the reader and encoder
        // disagree on its length.
        EXPECT_EQ(reader.bufferedBytes(), 0);
    }
}

// Each limit is tried at its exact size and at one byte over. The longest Login, for example, is
// the header plus one length byte plus RelayMaxNameSize name bytes. An unknown type value is
// refused by the encoder as well.
TEST(RelayMessage, LimitsAreKeptByTheEncoderToTheByte)
{
    const QByteArray longestName(RelayMaxNameSize, 'n');
    // Header, name length byte, the two-byte name "ab": what the frame may not take.
    const qsizetype frameRoom = RelayMaxMessageSize - RelayHeaderSize - 3;
    struct Case {
        const char* what;
        RelayMessage message;
        qsizetype size;  // 0: refused
    } cases[] = {
        {"longest name", Make(RelayMessageType::Login, longestName), RelayHeaderSize + 1 + RelayMaxNameSize},
        {"name a byte too long", Make(RelayMessageType::Connect, longestName + "n"), 0},
        {"empty name", Make(RelayMessageType::Login, ""), 0},
        {"empty peer name of a frame", Make(RelayMessageType::Frame, "", "x"), 0},
        {"longest format", Make(RelayMessageType::Format, "ab", QByteArray(RelayMaxFormatSize, 'f')),
         RelayHeaderSize + 3 + 1 + RelayMaxFormatSize},
        {"format a byte too long", Make(RelayMessageType::Format, "ab", QByteArray(RelayMaxFormatSize + 1, 'f')), 0},
        {"frame filling a message", Make(RelayMessageType::Frame, "ab", QByteArray(frameRoom, 'p')),
         RelayMaxMessageSize},
        {"frame a byte too long", Make(RelayMessageType::Frame, "ab", QByteArray(frameRoom + 1, 'p')), 0},
        {"unknown type", Make(static_cast<RelayMessageType>(10), "ab"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray wire = EncodeRelayMessage(c.message);
        EXPECT_EQ(wire.size(), c.size);
        // Refused encodings have nothing to read back. Accepted ones must decode to the same
        // message, including the one exactly RelayMaxMessageSize long.
        if (wire.isEmpty())
            continue;
        RelayMessageReader reader;
        reader.append(wire);
        const auto read = reader.next();
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.message);
    }
}

// Every message, back to back, as one stream.
QByteArray AllWireCases()
{
    QByteArray stream;
    for (const auto& c : WireCases)
        stream += Hex(c.hex);
    return stream;
}

// Feeds the stream one byte at a time. A message must appear exactly when the byte just added
// completes it, so the reader neither waits past a complete message nor yields one early.
TEST(RelayMessageReader, GivesEachMessageExactlyWhenItsLastByteArrives)
{
    const QByteArray stream = AllWireCases();
    std::vector<qsizetype> ends;
    qsizetype end = 0;
    // Running totals of the encoded sizes give each message's end offset; the first two are 8 and
    // 20, for the two logins.
    for (const auto& c : WireCases)
        ends.push_back(end += Hex(c.hex).size());

    RelayMessageReader reader;
    std::vector<RelayMessage> read;
    for (qsizetype i = 0; i < stream.size(); ++i) {
        reader.append(stream.sliced(i, 1));
        const auto got = ReadAll(reader);
        const bool completes = std::find(ends.begin(), ends.end(), i + 1) != ends.end();
        ASSERT_EQ(got.size(), completes ? 1u : 0u) << "after byte " << i;
        read.insert(read.end(), got.begin(), got.end());
        // Buffering never grows past one message, even mid-stream.
        EXPECT_LE(reader.bufferedBytes(), RelayMaxMessageSize);
    }
    ASSERT_EQ(read.size(), std::size(WireCases));
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], WireCases[i].message) << WireCases[i].what;
}

// Two copies of the stream are fed in chunks of 2, 5, 7 and 64 bytes and then all at once. Chunks
// thus cut headers and payloads at varying points and often hold several messages.
TEST(RelayMessageReader, PipelinedAndOddlySplitInputGivesTheSameMessages)
{
    const QByteArray stream = AllWireCases() + AllWireCases();
    for (const qsizetype chunk : {qsizetype{2}, qsizetype{5}, qsizetype{7}, qsizetype{64}, stream.size()}) {
        SCOPED_TRACE(chunk);
        RelayMessageReader reader;
        std::vector<RelayMessage> read;
        for (qsizetype at = 0; at < stream.size(); at += chunk) {
            // min trims the last chunk when the stream size is not a multiple of the chunk size.
            reader.append(stream.sliced(at, std::min(chunk, stream.size() - at)));
            const auto got = ReadAll(reader);
            read.insert(read.end(), got.begin(), got.end());
        }
        ASSERT_EQ(read.size(), 2 * std::size(WireCases));
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i], WireCases[i % std::size(WireCases)].message);
        EXPECT_EQ(reader.bufferedBytes(), 0);
    }
}

// A stream that must fail: its bytes and the error the reader must report.
struct BrokenCase {
    const char* what;
    const char* hex;
    RelayStreamError error;
};

// Unknown types are refused from the type byte alone, as "00" and "ff" show with no length
// following. Oversized comes from the length field before any payload arrives. BadFields needs the
// whole payload, for example a name length of 5 with only three payload bytes, or a name length
// byte of 0x41, which is 65.
const BrokenCase BrokenCases[] = {
    {"type 0", "00", RelayStreamError::UnknownType},
    {"type 10", "0a 00000000", RelayStreamError::UnknownType},
    {"type 255", "ff", RelayStreamError::UnknownType},
    // Announced, not sent: refused on the header alone.
    {"payload a byte over the limit", "09 0003fffc", RelayStreamError::Oversized},
    {"largest length", "09 ffffffff", RelayStreamError::Oversized},
    {"login name of length 0", "01 00000001 00", RelayStreamError::BadFields},
    {"name running past the payload", "04 00000003 05 6162", RelayStreamError::BadFields},
    {"name length above 64",
     "04 00000042 41 414141414141414141414141414141414141414141414141414141414141414141414141414141414141414141414141"
     "4141414141414141414141414141414141",
     RelayStreamError::BadFields},
    {"connect without a name", "04 00000000", RelayStreamError::BadFields},
    {"login with a byte left over", "01 00000004 02 6162 00", RelayStreamError::BadFields},
    {"logout with a byte", "03 00000001 00", RelayStreamError::BadFields},
    {"login answer without its state", "02 00000000", RelayStreamError::BadFields},
    {"login answer with two bytes", "02 00000002 0202", RelayStreamError::BadFields},
    {"peer status without its status", "06 00000003 02 6162", RelayStreamError::BadFields},
    {"format running past the payload", "07 00000005 02 6162 05 41", RelayStreamError::BadFields},
    {"format with a byte left over", "07 00000006 02 6162 01 41 42", RelayStreamError::BadFields},
    {"value of one byte", "08 00000004 02 6162 ff", RelayStreamError::BadFields},
    {"value of three bytes", "08 00000006 02 6162 ffffff", RelayStreamError::BadFields},
    {"frame without a name", "09 00000000", RelayStreamError::BadFields},
};

// A valid Logout precedes each broken message and must still come out. After the error, a valid
// Connect appended later is not read and the error does not change.
TEST(RelayMessageReader, BrokenStreamGivesWhatCameBeforeThenItsErrorAndNothingMore)
{
    const QByteArray before = Hex("03 00000000");
    const QByteArray after = Hex("04 00000003 02 6162");
    for (const auto& c : BrokenCases) {
        SCOPED_TRACE(c.what);
        const QByteArray broken = Hex(c.hex);
        RelayMessageReader reader;
        reader.append(before);
        reader.append(broken);
        const auto read = ReadAll(reader);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].type, RelayMessageType::Logout);
        EXPECT_EQ(reader.error(), c.error);
        reader.append(after);
        EXPECT_FALSE(reader.next().has_value());
        EXPECT_EQ(reader.error(), c.error);
    }
}

// Only the BadFields cases are fed here. Their error cannot be known until the whole payload is
// in, so the reader must stay error-free until the last byte and report the error on it. Unknown
// types and oversized lengths fail earlier and are skipped.
TEST(RelayMessageReader, WholeBrokenMessageFedByteByByteBreaksOnlyAtItsLastByte)
{
    for (const auto& c : BrokenCases) {
        if (c.error != RelayStreamError::BadFields)
            continue;
        SCOPED_TRACE(c.what);
        const QByteArray broken = Hex(c.hex);
        RelayMessageReader reader;
        for (qsizetype i = 0; i < broken.size(); ++i) {
            EXPECT_EQ(reader.error(), RelayStreamError::None) << "before byte " << i;
            reader.append(broken.sliced(i, 1));
            EXPECT_FALSE(reader.next().has_value());
        }
        EXPECT_EQ(reader.error(), RelayStreamError::BadFields);
    }
}

TEST(RelayMessageReader, OversizedLengthIsRefusedBeforeAnyPayloadIsHeld)
{
    RelayMessageReader reader;
    reader.append(Hex("09 0003fffc"));
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_EQ(reader.error(), RelayStreamError::Oversized);
    // A megabyte arriving after the refused header must not be buffered.
    reader.append(QByteArray(1 << 20, 'x'));
    EXPECT_LE(reader.bufferedBytes(), RelayHeaderSize) << "a broken stream keeps nothing that follows";

    // The largest payload allowed is waited for, not refused.
    RelayMessageReader largest;
    // 0x3fffb is one below the length refused above.
    largest.append(Hex("09 0003fffb"));
    EXPECT_FALSE(largest.next().has_value());
    EXPECT_EQ(largest.error(), RelayStreamError::None);
}

} // namespace
