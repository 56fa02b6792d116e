/*
 * Decodes GIF LZW image data into a frame of 8-bit indices with a given stride. decode checks the
 * frame size and minimum code size and joins the sub-block payloads into m_data. run then reads
 * codes least significant bit first and grows a string table of prefix, suffix, first pixel and
 * length. It hands each string to a RowCursor, which steps through rows in plain or interlaced
 * order. Complete means the frame filled, Short that the data or an end code came first, and
 * Invalid that a code or size was impossible, in which case the frame is zeroed.
 */
#include "reference_lzw_decoder.h"

#include <algorithm>
#include <cstring>

namespace {

// Interlaced rows arrive in four passes: every 8th row from 0, every 8th
// from 4, every 4th from 2, every 2nd from 1.
constexpr int InterlaceStart[4] = {0, 4, 2, 1};
constexpr int InterlaceStep[4] = {8, 8, 4, 2};
constexpr int InterlacePasses = 4;

// Minimum code sizes the code width allows. Above 8 bits a literal beyond
// 255 has no place in the 8-bit strip and makes the data invalid.
constexpr int MinCodeSizeLow = 2;
constexpr int MinCodeSizeHigh = 11;
constexpr int MaxIndex = 255;

} // namespace

void ReferenceLzwDecoder::RowCursor::start()
{
    pass = 0;
    y = 0;
    x = 0;
    // An empty frame gets no row, so run's loop ends at once.
    row = (width > 0 && height > 0) ? out : nullptr;
}

void ReferenceLzwDecoder::RowCursor::nextRow()
{
    x = 0;
    if (!interlaced) {
        ++y;
    } else {
        y += InterlaceStep[pass];
        // Past the bottom, moves to the next pass's start, repeating while that start is past the
        // bottom too: for height 5 the rows go 0, 4, 2, 1, 3, then pass 4 ends the frame.
        while (y >= height && ++pass < InterlacePasses)
            y = InterlaceStart[pass];
        if (pass >= InterlacePasses) {
            row = nullptr;
            return;
        }
    }
    // After the last row, row is null, which stops both put and run.
    row = y < height ? out + y * stride : nullptr;
}

void ReferenceLzwDecoder::RowCursor::put(const quint8* pixels, int count)
{
    while (count > 0 && row) {
        // Copies at most what is left of the row; pixels still left once row is null are dropped.
        const int n = std::min(count, width - x);
        std::memcpy(row + x, pixels, static_cast<size_t>(n));
        x += n;
        pixels += n;
        count -= n;
        if (x == width)
            nextRow();
    }
}

void ReferenceLzwDecoder::gatherSubBlocks(QByteArrayView chain)
{
    m_data.clear();
    qsizetype pos = 0;
    while (pos < chain.size()) {
        const auto length = static_cast<quint8>(chain[pos]);
        // A zero length ends the chain; without a terminator the chain just ends at the last byte.
        if (length == 0)
            break;
        // A length running past the end keeps only the bytes there, and pos then passes the size,
        // ending the loop.
        const qsizetype available = std::min<qsizetype>(length, chain.size() - pos - 1);
        const auto* begin = reinterpret_cast<const quint8*>(chain.data()) + pos + 1;
        m_data.insert(m_data.end(), begin, begin + available);
        pos += length + 1;
    }
}

ReferenceLzwDecoder::Result ReferenceLzwDecoder::decode(QByteArrayView imageData, int width, int height, bool interlaced,
                                      quint8* out, qsizetype outStride)
{
    // Nothing is written for an empty frame, so out may be null.
    if (width <= 0 || height <= 0)
        return Result::Complete;
    if (imageData.isEmpty())
        return Result::Short;
    const int minCodeSize = static_cast<quint8>(imageData[0]);
    // Sizes 0, 1 and 12 or more are rejected before any pixel is written.
    if (minCodeSize < MinCodeSizeLow || minCodeSize > MinCodeSizeHigh)
        return Result::Invalid;
    gatherSubBlocks(imageData.sliced(1));

    RowCursor cursor;
    cursor.out = out;
    cursor.stride = outStride;
    cursor.width = width;
    cursor.height = height;
    cursor.interlaced = interlaced;
    cursor.start();
    const Result result = run(minCodeSize, cursor);
    // Zeroes each row of the frame, leaving the stride gaps between rows untouched.
    if (result == Result::Invalid) {
        for (int y = 0; y < height; ++y)
            std::memset(out + y * outStride, 0, static_cast<size_t>(width));
    }
    return result;
}

ReferenceLzwDecoder::Result ReferenceLzwDecoder::run(int minCodeSize, RowCursor& cursor)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    // For minimum code sizes 9 to 11 only codes 0..255 are literals; codes from 256 up to the
    // clear code have no string.
    const int literals = std::min(clearCode, MaxIndex + 1);
    for (int code = 0; code < literals; ++code) {
        m_length[code] = 1;
        m_suffix[code] = static_cast<quint8>(code);
        m_first[code] = static_cast<quint8>(code);
    }

    // Code width starts one bit above the minimum: 3 bits for a 2-bit minimum, whose first free
    // code is 6.
    int codeSize = minCodeSize + 1;
    int nextCode = clearCode + 2;
    int previous = -1;
    quint32 bits = 0;
    int bitCount = 0;
    size_t pos = 0;
    const size_t size = m_data.size();
    const quint8* data = m_data.data();

    while (cursor.row) {
        while (bitCount < codeSize) {
            // Running out of bits before the frame fills gives Short.
            if (pos >= size)
                return Result::Short;
            bits |= static_cast<quint32>(data[pos++]) << bitCount;
            bitCount += 8;
        }
        const int code = static_cast<int>(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;

        if (code == clearCode) {
            codeSize = minCodeSize + 1;
            nextCode = clearCode + 2;
            previous = -1;
            continue;
        }
        // An end code before the frame is full gives Short as well.
        if (code == endCode)
            return Result::Short;

        int emitted;
        if (previous < 0) {
            // Right after a clear only a literal can stand.
            if (code >= literals)
                return Result::Invalid;
            emitted = code;
        } else if (code < nextCode) {
            if (code >= literals && code < clearCode)
                return Result::Invalid;
            emitted = code;
        } else if (code == nextCode && nextCode < MaxCodes) {
            emitted = -1; // the string being defined: previous + its own first pixel
        } else {
            return Result::Invalid;
        }

        // No entry is added right after a clear or once the table is full; codes then go on
        // against the existing table.
        if (previous >= 0 && nextCode < MaxCodes) {
            m_prefix[nextCode] = static_cast<quint16>(previous);
            m_first[nextCode] = m_first[previous];
            // The new entry's last pixel is the first pixel of the string now emitted, or of the
            // previous string when the code is the one being defined.
            m_suffix[nextCode] = m_first[emitted >= 0 ? emitted : previous];
            m_length[nextCode] = static_cast<quint16>(m_length[previous] + 1);
            if (emitted < 0)
                emitted = nextCode;
            ++nextCode;
            // Width grows when the next free code no longer fits: with a 2-bit minimum, reaching
            // code 8 moves from 3 to 4 bits; it stays at MaxCodeBits once there.
            if (nextCode == (1 << codeSize) && codeSize < MaxCodeBits)
                ++codeSize;
        }
        previous = code;

        const int length = m_length[emitted];
        if (cursor.width - cursor.x >= length) {
            // The whole string fits the row: write it in place, last pixel first.
            quint8* end = cursor.row + cursor.x + length;
            // Walking the prefix chain yields pixels last to first, so each is stored just before
            // the one written earlier.
            for (int c = emitted; end > cursor.row + cursor.x; c = m_prefix[c])
                *--end = m_suffix[c];
            cursor.x += length;
            if (cursor.x == cursor.width)
                cursor.nextRow();
        } else {
            // A string crossing a row end is built whole in m_string first, then put splits it
            // across rows and interlaced passes.
            quint8* end = m_string.data() + length;
            for (int c = emitted; end > m_string.data(); c = m_prefix[c])
                *--end = m_suffix[c];
            cursor.put(m_string.data(), length);
        }
    }
    // The frame filled; any codes after it are never read.
    return Result::Complete;
}
