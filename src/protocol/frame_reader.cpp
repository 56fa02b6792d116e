/*
 * Reads typed values and GBK text from its own copy of a frame, with every access range-checked
 * first. The text readers share TextEnd, which finds where a field's characters stop. DecodeText
 * then turns those bytes into characters one at a time.
 */
#include "protocol/frame_reader.h"

#include "protocol/frame_range.h"
#include "protocol/gbk_codec.h"

#include <QByteArrayView>

#include <algorithm>

namespace {

// Any byte from this value up starts a two-byte character.
constexpr uint8_t LeadByteMin = 0x80;

} // namespace

FrameReader::FrameReader(const Frame& frame)
    : m_frame(frame)
{
}

uint8_t FrameReader::byte(int offset) const
{
    CheckFrameRange(offset, 1, "read");
    return m_frame[offset];
}

uint16_t FrameReader::wordBE(int offset) const
{
    CheckFrameRange(offset, 2, "read");
    // Bytes 0x12, 0x34 give 0x1234.
    return static_cast<uint16_t>((m_frame[offset] << 8) | m_frame[offset + 1]);
}

uint32_t FrameReader::word32BE(int offset) const
{
    CheckFrameRange(offset, 4, "read");
    return (uint32_t{m_frame[offset]} << 24) | (uint32_t{m_frame[offset + 1]} << 16)
        | (uint32_t{m_frame[offset + 2]} << 8) | uint32_t{m_frame[offset + 3]};
}

int32_t FrameReader::int32LE(int offset) const
{
    // Goes through uint32_t so that bit 31 becomes the sign: bytes FF FF FF FF give -1.
    return static_cast<int32_t>(static_cast<uint32_t>(littleEndian(offset, 4)));
}

int64_t FrameReader::int64LE(int offset) const
{
    return static_cast<int64_t>(littleEndian(offset, 8));
}

uint64_t FrameReader::littleEndian(int offset, int size) const
{
    CheckFrameRange(offset, size, "read");
    uint64_t value = 0;
    // Walks from the last byte down, so bytes 01 02 03 04 give 0x04030201.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | m_frame[offset + i];
    return value;
}

QString FrameReader::text(int offset, int maxBytes) const
{
    // The whole field must lie inside the frame, even when its text ends early.
    CheckFrameRange(offset, maxBytes, "read");
    return DecodeText(offset, TextEnd(offset, offset + maxBytes, false));
}

QString FrameReader::textStartingBefore(int offset, int limit) const
{
    // The range check happens in TextEnd, over offset to limit. The trail byte a pair takes from
    // limit is kept inside the frame by the FrameSize stop there.
    return DecodeText(offset, TextEnd(offset, limit, true));
}

QByteArray FrameReader::textBytesStartingBefore(int offset, int limit) const
{
    const int end = TextEnd(offset, limit, true);
    // The raw bytes over the same span that TextEnd gives the text readers, with no decoding.
    return QByteArray(reinterpret_cast<const char*>(m_frame.data() + offset), end - offset);
}

int FrameReader::TextEnd(int offset, int limit, bool pairMayCrossLimit) const
{
    CheckFrameRange(offset, limit - offset, "read");
    int at = offset;
    // A 0 is looked for only where a character starts, so a 0 trail byte does not end the text.
    while (at < limit && m_frame[at] != 0) {
        int size = m_frame[at] >= LeadByteMin ? 2 : 1;
        // A field's text never takes a byte beyond the field: its last byte
        // stands alone, whatever it is.
        if (!pairMayCrossLimit && at + size > limit)
            size = 1;
        // A lead byte in the frame's last byte is left out rather than read past the end.
        if (at + size > FrameSize)
            break;
        at += size;
    }
    return at;
}

QString FrameReader::DecodeText(int offset, int end) const
{
    QString text;
    for (int at = offset; at < end;) {
        // Clamped so that a lead byte at end is decoded alone.
        const int size = std::min(m_frame[at] >= LeadByteMin ? 2 : 1, end - at);
        // Decoded one character at a time: the decoder would split a pair
        // with an invalid trail byte into two characters, or keep a 0 trail
        // byte as a character of its own.
        const QString ch = gbk::decode(QByteArrayView(m_frame.data() + at, size));
        // Anything that does not decode to exactly one character becomes U+FFFD. This includes a
        // lone lead byte, which the decoder drops.
        text += ch.size() == 1 ? ch[0] : QChar(QChar::ReplacementCharacter);
        at += size;
    }
    return text;
}

QByteArray FrameReader::name(int offset, int maxBytes) const
{
    CheckFrameRange(offset, maxBytes, "read");
    const uint8_t* begin = m_frame.data() + offset;
    // Unlike text, every byte up to the 0 is kept as it is, with no lead-byte pairing.
    const uint8_t* stop = std::find(begin, begin + maxBytes, uint8_t{0});
    return QByteArray(reinterpret_cast<const char*>(begin), stop - begin);
}
