#pragma once

#include "protocol/frame.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// Typed reads of a received frame at wire offsets. Every read checks that all
// of its bytes lie inside the frame and throws RunTimeError naming the offset
// otherwise, so a bad offset or length computed from the frame takes the
// caller's error path instead of reading past the buffer.
class FrameReader {
public:
    explicit FrameReader(const Frame& frame);

    uint8_t byte(int offset) const;
    // High byte first.
    uint16_t wordBE(int offset) const;
    uint32_t word32BE(int offset) const;
    // Least significant byte first, two's complement.
    int32_t int32LE(int offset) const;
    int64_t int64LE(int offset) const;

    // GBK text of at most maxBytes bytes. A byte of 0x80 or more and the byte
    // after it are one character (a stand-in character when GBK has none for
    // the pair); the text ends at the first 0 byte where a character starts,
    // and a lead byte in the last of the maxBytes is a character of its own.
    QString text(int offset, int maxBytes) const;
    // GBK text of the characters that start before limit: a lead byte just
    // before it takes its trail byte from limit itself.
    QString textStartingBefore(int offset, int limit) const;
    // The same characters as raw bytes, for names compared as bytes.
    QByteArray textBytesStartingBefore(int offset, int limit) const;
    // The raw bytes up to the first 0, at most maxBytes: names taken one byte
    // per character and compared as bytes.
    QByteArray name(int offset, int maxBytes) const;

private:
    uint64_t littleEndian(int offset, int size) const;
    // End of the text from offset: its first 0 byte where a character starts,
    // or the first character that may not be taken.
    int TextEnd(int offset, int limit, bool pairMayCrossLimit) const;
    QString DecodeText(int offset, int end) const;

    // A copy, so that a reader made from a temporary frame stays valid.
    Frame m_frame;
};
