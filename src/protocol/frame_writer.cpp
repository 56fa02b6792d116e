/*
 * Builds a frame in its own copy. The header setters and value words go through byte and wordBE,
 * the sized little-endian writes through littleEndian, and text through bytes; each checks its
 * range before any byte changes.
 */
#include "protocol/frame_writer.h"

#include "protocol/frame_range.h"
#include "protocol/gbk_codec.h"
#include "protocol/run_time_error.h"

#include <QByteArray>

#include <algorithm>
#include <string>

namespace {

// Value word i lands at byte 8 + 2i: 8, 10, 12 and 14.
constexpr int ValueWordCount = 4;

} // namespace

FrameWriter::FrameWriter(const Frame& frame)
    : m_frame(frame)
{
}

FrameWriter& FrameWriter::command(int16_t cmd)
{
    // Command 7 becomes bytes 00 07 at offsets 2 and 3.
    return wordBE(FrameCommandHigh, static_cast<uint16_t>(cmd));
}

FrameWriter& FrameWriter::reserved(uint8_t value)
{
    return byte(FrameReserved, value);
}

FrameWriter& FrameWriter::seat(uint8_t value)
{
    return byte(FrameSeat, value);
}

FrameWriter& FrameWriter::count(uint8_t value)
{
    return byte(FrameCount, value);
}

FrameWriter& FrameWriter::value(int index, int16_t word)
{
    // Checked here, so a bad index throws naming the word rather than an offset.
    if (index < 0 || index >= ValueWordCount)
        throw RunTimeError("frame value word " + std::to_string(index) + " does not exist");
    return wordBE(FrameValues + 2 * index, static_cast<uint16_t>(word));
}

FrameWriter& FrameWriter::stamp(SessionStampBytes stamp)
{
    // Written without a range check; offsets 260 and 261 lie inside the frame.
    m_frame[FrameStamp] = stamp[0];
    m_frame[FrameStamp + 1] = stamp[1];
    return *this;
}

FrameWriter& FrameWriter::byte(int offset, uint8_t value)
{
    CheckFrameRange(offset, 1, "write");
    m_frame[offset] = value;
    return *this;
}

FrameWriter& FrameWriter::wordBE(int offset, uint16_t value)
{
    CheckFrameRange(offset, 2, "write");
    m_frame[offset] = static_cast<uint8_t>(value >> 8);
    m_frame[offset + 1] = static_cast<uint8_t>(value & 0xFF);
    return *this;
}

FrameWriter& FrameWriter::int32LE(int offset, int32_t value)
{
    // A negative value keeps its two's complement bits through the cast: -1 writes FF FF FF FF.
    return littleEndian(offset, 4, static_cast<uint32_t>(value));
}

FrameWriter& FrameWriter::int64LE(int offset, int64_t value)
{
    return littleEndian(offset, 8, static_cast<uint64_t>(value));
}

FrameWriter& FrameWriter::littleEndian(int offset, int size, uint64_t value)
{
    CheckFrameRange(offset, size, "write");
    // Shifts the value after each byte, so 0x01020304 over four bytes writes 04 03 02 01.
    for (int i = 0; i < size; ++i, value >>= 8)
        m_frame[offset + i] = static_cast<uint8_t>(value & 0xFF);
    return *this;
}

FrameWriter& FrameWriter::bytes(int offset, QByteArrayView run)
{
    CheckFrameRange(offset, run.size(), "write");
    std::copy(run.begin(), run.end(), m_frame.begin() + offset);
    return *this;
}

FrameWriter& FrameWriter::text(int offset, QStringView text)
{
    // Written with no terminator; text running past the frame's last byte throws before anything
    // is copied.
    return bytes(offset, gbk::encodeForFrame(text));
}
