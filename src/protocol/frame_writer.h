#pragma once

#include "protocol/frame.h"

#include <QByteArrayView>
#include <QStringView>

#include <cstdint>

// Builds a frame: the header fields by name and typed writes at wire offsets,
// each returning the writer so that a frame reads as one chain. A write that
// would reach outside the frame throws RunTimeError naming the offset and
// leaves the frame as it was.
class FrameWriter {
public:
    // Starts from a zeroed frame.
    FrameWriter() = default;
    // Starts from a copy of frame.
    explicit FrameWriter(const Frame& frame);

    // Bytes 2-3, high byte first.
    FrameWriter& command(int16_t cmd);
    FrameWriter& reserved(uint8_t value);
    FrameWriter& seat(uint8_t value);
    FrameWriter& count(uint8_t value);
    // Value word 0..3 at byte 8 + 2 * index, high byte first.
    FrameWriter& value(int index, int16_t word);
    FrameWriter& stamp(SessionStampBytes stamp);

    FrameWriter& byte(int offset, uint8_t value);
    FrameWriter& wordBE(int offset, uint16_t value);
    FrameWriter& int32LE(int offset, int32_t value);
    FrameWriter& int64LE(int offset, int64_t value);
    FrameWriter& bytes(int offset, QByteArrayView run);
    // GBK, without a terminating zero; a character GBK lacks, or writes as a
    // lone byte from 0x80 up, becomes '?'.
    FrameWriter& text(int offset, QStringView text);

    const Frame& frame() const { return m_frame; }

private:
    FrameWriter& littleEndian(int offset, int size, uint64_t value);

    Frame m_frame{};
};
