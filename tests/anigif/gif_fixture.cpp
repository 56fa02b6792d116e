/*
 * Builds GIF byte streams for tests by appending blocks to one growing buffer, and finds the image
 * descriptors in them again. The constructor writes the signature, the logical screen descriptor
 * and any global table. Each chained call then appends one block in call order, so a control()
 * meant for an image must come directly before it, and trailer() comes last. Image data comes from
 * lzwData, which writes only literal codes, and subBlocks wraps any payload in length-prefixed
 * chunks. imageOffsets walks a finished file by the same layout to report where each image starts.
 */
#include "gif_fixture.h"

namespace {

// Writes the low 16 bits little endian, the way GIF stores sizes and counts; 300 gives 0x2C then
// 0x01, and values above 65,535 lose their high bits.
void appendWord(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

GifBuilder::GifBuilder(int screenWidth, int screenHeight, std::vector<quint32> globalColors, const QByteArray& signature)
{
    m_bytes = signature;
    appendWord(m_bytes, screenWidth);
    appendWord(m_bytes, screenHeight);
    if (globalColors.empty()) {
        m_bytes.append('\0');
    } else {
        // Bit 7 marks the global table, 0x70 sets the colour resolution bits and the low three
        // bits give the table size as 2^(n+1); four colours give tableBits 2 and so 0xF1.
        m_bytes.append(char(0x80 | 0x70 | (tableBits(globalColors.size()) - 1)));
    }
    // Background colour index and pixel aspect ratio, both zero.
    m_bytes.append('\0');
    m_bytes.append('\0');
    if (!globalColors.empty())
        colorTable(globalColors);
}

int GifBuilder::tableBits(size_t colorCount)
{
    int bits = 1;
    // Smallest exponent of at least 1 whose power of two holds every colour: 1 or 2 colours give
    // 1, 4 give 2, 5 give 3 and 16 give 4.
    while ((size_t(1) << bits) < colorCount)
        ++bits;
    return bits;
}

void GifBuilder::colorTable(const std::vector<quint32>& colors)
{
    const size_t count = size_t(1) << tableBits(colors.size());
    for (size_t i = 0; i < count; ++i) {
        // Entries past the given colours are black, so the table fills the size declared in the
        // packed byte; each 0xRRGGBB value is written red, green, blue.
        const quint32 color = i < colors.size() ? colors[i] : 0;
        m_bytes.append(char((color >> 16) & 0xFF));
        m_bytes.append(char((color >> 8) & 0xFF));
        m_bytes.append(char(color & 0xFF));
    }
}

GifBuilder& GifBuilder::netscape(int loops, const QByteArray& name)
{
    m_bytes.append(char(0x21));
    m_bytes.append(char(0xFF));
    // The name's own length is the block size, 11 for the default name; a 3-byte sub-block of id 1
    // and the loop count follows, then the terminator.
    m_bytes.append(char(name.size()));
    m_bytes.append(name);
    m_bytes.append(char(3));
    m_bytes.append(char(1));
    appendWord(m_bytes, loops);
    m_bytes.append('\0');
    return *this;
}

GifBuilder& GifBuilder::control(int delay, int disposal, int transparentIndex)
{
    m_bytes.append(char(0x21));
    m_bytes.append(char(0xF9));
    m_bytes.append(char(4));
    // Disposal goes to bits 2 to 4 and bit 0 flags transparency, so control(10, 1, 2) writes 0x05;
    // without transparency the index byte is 0.
    m_bytes.append(char(((disposal & 7) << 2) | (transparentIndex >= 0 ? 1 : 0)));
    appendWord(m_bytes, delay);
    m_bytes.append(char(transparentIndex >= 0 ? transparentIndex : 0));
    m_bytes.append('\0');
    return *this;
}

GifBuilder& GifBuilder::image(int left, int top, int width, int height, const std::vector<quint8>& indices,
                              const std::vector<quint32>& localColors, bool interlaced)
{
    m_bytes.append(char(0x2C));
    appendWord(m_bytes, left);
    appendWord(m_bytes, top);
    appendWord(m_bytes, width);
    appendWord(m_bytes, height);
    // Only the interlace flag is set; the indices are encoded in the order given.
    int packed = interlaced ? 0x40 : 0;
    if (!localColors.empty())
        packed |= 0x80 | (tableBits(localColors.size()) - 1);
    m_bytes.append(char(packed));
    if (!localColors.empty())
        colorTable(localColors);
    m_bytes.append(lzwData(indices, 8));
    return *this;
}

GifBuilder& GifBuilder::solid(int left, int top, int width, int height, quint8 index,
                              const std::vector<quint32>& localColors)
{
    return image(left, top, width, height, std::vector<quint8>(size_t(width) * height, index), localColors);
}

GifBuilder& GifBuilder::comment(const QByteArray& text)
{
    m_bytes.append(char(0x21));
    m_bytes.append(char(0xFE));
    m_bytes.append(subBlocks(text));
    return *this;
}

GifBuilder& GifBuilder::raw(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}

GifBuilder& GifBuilder::trailer()
{
    m_bytes.append(char(0x3B));
    return *this;
}

QByteArray GifBuilder::subBlocks(const QByteArray& data)
{
    QByteArray out;
    // Chunks of at most 255 bytes, each behind its length byte; 600 bytes give 255, 255 and 90,
    // and empty data gives only the zero terminator.
    for (qsizetype pos = 0; pos < data.size(); pos += 255) {
        const qsizetype length = std::min<qsizetype>(255, data.size() - pos);
        out.append(char(length));
        out.append(data.mid(pos, length));
    }
    out.append('\0');
    return out;
}

QByteArray GifBuilder::lzwData(const std::vector<quint8>& indices, int minCodeSize)
{
    const int clear = 1 << minCodeSize;
    // One code width throughout, 9 bits for minimum size 8, because the clear codes keep the table
    // from reaching the next width.
    const int codeSize = minCodeSize + 1;
    // Literals per clear that keep the decoder's table below the next code size.
    const size_t run = size_t(clear) - 2;
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    auto put = [&](int code) {
        // Codes are packed least significant bit first; at most 7 bits wait between calls, so
        // 9-bit codes never need more than 16 bits here.
        bits |= quint32(code) << count;
        count += codeSize;
        while (count >= 8) {
            codes.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (size_t i = 0; i < indices.size(); ++i) {
        // After a clear the next table code is clear + 2, and each literal but the first adds one
        // entry, so 254 literals end at 258 + 253 = 511, still below 512.
        if (i % run == 0)
            put(clear);
        put(indices[i]);
    }
    // End-of-information code, then any partial byte; the codes 256, 2, 257 give the bytes 00 05
    // 04 04.
    put(clear + 1);
    if (count > 0)
        codes.append(char(bits & 0xFF));
    QByteArray out;
    out.append(char(minCodeSize));
    out.append(subBlocks(codes));
    return out;
}

std::vector<qsizetype> imageOffsets(const QByteArray& gif)
{
    std::vector<qsizetype> offsets;
    // Skips the 6-byte signature and the 7-byte screen descriptor, then a global table of 3 *
    // 2^(n+1) bytes when flag 0x80 of byte 10 is set.
    qsizetype pos = 13;
    if (quint8(gif[10]) & 0x80)
        pos += 3 * (qsizetype(1) << ((quint8(gif[10]) & 7) + 1));
    auto skipBlocks = [&gif](qsizetype p) {
        // Follows length bytes up to a zero one and returns the position just past it.
        while (p < gif.size() && gif[p] != 0)
            p += quint8(gif[p]) + 1;
        return p + 1;
    };
    while (pos < gif.size()) {
        const auto introducer = quint8(gif[pos]);
        if (introducer == 0x21) {
            pos = skipBlocks(pos + 2);
        } else if (introducer == 0x2C) {
            offsets.push_back(pos);
            const auto packed = quint8(gif[pos + 9]);
            pos += 10;
            if (packed & 0x80)
                pos += 3 * (qsizetype(1) << ((packed & 7) + 1));
            // Past the 10-byte descriptor and any local table, the +1 skips the minimum code size
            // byte ahead of the data sub-blocks.
            pos = skipBlocks(pos + 1);
        } else {
            // The trailer or any other byte ends the walk.
            break;
        }
    }
    return offsets;
}
