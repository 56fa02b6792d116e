/*
 * Writes one frame's indices as a standalone GIF89a file. It has a screen the size of the frame, a
 * 256-entry global table, a graphic control extension only when the frame has a transparent index,
 * a descriptor at 0,0, and LZW data. compress finds codes with a hashed string table and passes
 * them to CopyFrameBits, which packs them LSB first into length-prefixed sub-blocks at the shared
 * m_codeSize.
 */
#include "anigif/gif_frame_writer.h"

#include "anigif/frame_store.h"

#include <algorithm>

namespace {

constexpr char Signature[] = "GIF89a";
// Global colour table of 256 entries.
constexpr char ScreenPacked = char(0x87);
constexpr int MinCodeSize = 8;
// The string table's hash: slot = (pixel << HashShift) xor prefix.
constexpr int HashShift = 4;

void appendWord(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray GifFrameWriter::GetFramePicture(const FrameView& pixels, const GifFrameRecord& frame,
                                           const GifPalette& palette)
{
    if (pixels.isEmpty() || pixels.width != frame.Width || pixels.height != frame.Height)
        return {};

    GifFrameWriter writer;
    QByteArray& out = writer.m_out;
    out.reserve(static_cast<qsizetype>(frame.Width) * frame.Height + 801);
    out.append(Signature, 6);
    appendWord(out, frame.Width);
    appendWord(out, frame.Height);
    out.append(ScreenPacked);
    out.append('\0'); // background colour
    out.append('\0'); // aspect ratio
    for (int i = 0; i < 256; ++i) {
        // Entries past colorCount are written as black, so the table always has the 256 entries
        // the screen's packed byte declares.
        const quint32 color = i < palette.colorCount ? palette.colors[i] : 0;
        out.append(char((color >> 16) & 0xFF));
        out.append(char((color >> 8) & 0xFF));
        out.append(char(color & 0xFF));
    }
    if (frame.HasTransparency) {
        // Label 0xF9 with 4 data bytes: flags 1 marks the index valid, then a zero delay, the
        // index and the block terminator.
        const char control[] = {0x21, char(0xF9), 4, 1, 0, 0, char(frame.TransparentIndex), 0};
        out.append(control, sizeof control);
    }
    out.append(char(0x2C));
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, frame.Width);
    appendWord(out, frame.Height);
    out.append('\0'); // no local colour table, not interlaced
    out.append(char(MinCodeSize));
    writer.compress(pixels);
    out.append('\0'); // end of the image data
    out.append(char(0x3B));
    return out;
}

void GifFrameWriter::resetTable()
{
    std::fill(m_hash.begin(), m_hash.end(), -1);
    m_codeSize = StartCodeSize;
    m_maxCode = (1 << StartCodeSize) - 1;
    m_nextCode = FirstFreeCode;
}

void GifFrameWriter::compress(const FrameView& pixels)
{
    m_hash.assign(HashSize, -1);
    m_codes.assign(HashSize, 0);
    resetTable();
    CopyFrameBits(ClearCode);

    // The first pixel starts the current string, so the scan begins at column 1 of row 0.
    // GetFramePicture has already refused an empty view.
    int prefix = pixels.row(0)[0];
    for (int y = 0; y < pixels.height; ++y) {
        const quint8* row = pixels.row(y);
        for (int x = (y == 0 ? 1 : 0); x < pixels.width; ++x) {
            const int pixel = row[x];
            // The key packs the pair (prefix code, pixel) into one value, which is unique while
            // prefix stays below MaxCodes.
            const qint32 key = pixel * MaxCodes + prefix;
            int slot = (pixel << HashShift) ^ prefix;
            if (m_hash[slot] != key && m_hash[slot] != -1) {
                // Open addressing with the secondary probe HashSize - slot.
                const int step = slot == 0 ? 1 : HashSize - slot;
                do {
                    slot -= step;
                    if (slot < 0)
                        slot += HashSize;
                } while (m_hash[slot] != key && m_hash[slot] != -1);
            }
            // String plus pixel is already in the table, so the string grows and nothing is
            // emitted.
            if (m_hash[slot] == key) {
                prefix = m_codes[slot];
                continue;
            }
            // Otherwise the string's code is emitted, the pixel starts a new string, and the pair
            // takes the next free code.
            CopyFrameBits(prefix);
            prefix = pixel;
            m_hash[slot] = key;
            m_codes[slot] = m_nextCode;
            if (m_nextCode > m_maxCode) {
                // When the codes run out, a clear code is emitted at the current width and the
                // table restarts.
                if (m_nextCode == MaxCodes) {
                    CopyFrameBits(ClearCode);
                    resetTable();
                    continue;
                }
                ++m_codeSize;
                m_maxCode = (1 << m_codeSize) - 1;
            }
            ++m_nextCode;
        }
    }
    // The last string is emitted, then the end code; -1 then flushes the partial byte and packet.
    CopyFrameBits(prefix);
    CopyFrameBits(EndCode);
    CopyFrameBits(-1);
}

void GifFrameWriter::CopyFrameBits(int code)
{
    if (code >= 0) {
        m_accumulator |= static_cast<quint32>(code) << m_bitCount;
        m_bitCount += m_codeSize;
        while (m_bitCount >= 8) {
            // Data bytes fill m_packet from index 1; index 0 takes the length once the packet is
            // full.
            m_packet[m_packetCount] = static_cast<quint8>(m_accumulator & 0xFF);
            m_accumulator >>= 8;
            m_bitCount -= 8;
            if (m_packetCount == PacketDataBytes) {
                m_packet[0] = PacketDataBytes;
                m_out.append(reinterpret_cast<const char*>(m_packet.data()), PacketDataBytes + 1);
                m_packetCount = 0;
            }
            ++m_packetCount;
        }
        return;
    }
    if (m_bitCount > 0) {
        m_packet[m_packetCount++] = static_cast<quint8>(m_accumulator & 0xFF);
        m_accumulator = 0;
        m_bitCount = 0;
    }
    if (m_packetCount > 1) {
        m_packet[0] = static_cast<quint8>(m_packetCount - 1);
        m_out.append(reinterpret_cast<const char*>(m_packet.data()), m_packetCount);
        m_packetCount = 1;
    }
}
