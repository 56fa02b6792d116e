#include "anigif/lzw_decoder.h"

#include <QtEndian>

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
constexpr int MaxLiterals = 256;

// Strings are copied in blocks of this many bytes: a block may write past
// the string's end (never past the output) and read past its source.
constexpr size_t CopyBlock = 16;

// The strings of the literal codes, with room for a block read past the last.
constexpr std::array<quint8, MaxLiterals + CopyBlock> Literals = [] {
    std::array<quint8, MaxLiterals + CopyBlock> literals{};
    for (int i = 0; i < MaxLiterals; ++i)
        literals[size_t(i)] = static_cast<quint8>(i);
    return literals;
}();

// Source and destination may overlap when a short string was written just
// before; the whole block is read before any of it is written.
inline void copyBlock(quint8* to, const quint8* from)
{
    quint8 block[CopyBlock];
    std::memcpy(block, from, CopyBlock);
    std::memcpy(to, block, CopyBlock);
}

} // namespace

void LzwDecoder::gatherSubBlocks(QByteArrayView chain)
{
    m_data.clear();
    qsizetype pos = 0;
    while (pos < chain.size()) {
        const auto length = static_cast<quint8>(chain[pos]);
        if (length == 0)
            break;
        const qsizetype available = std::min<qsizetype>(length, chain.size() - pos - 1);
        const auto* begin = reinterpret_cast<const quint8*>(chain.data()) + pos + 1;
        m_data.insert(m_data.end(), begin, begin + available);
        pos += length + 1;
    }
}

LzwDecoder::Result LzwDecoder::decode(QByteArrayView imageData, int width, int height, bool interlaced,
                                      quint8* out, qsizetype outStride)
{
    if (width <= 0 || height <= 0)
        return Result::Complete;
    if (imageData.isEmpty())
        return Result::Short;
    const int minCodeSize = static_cast<quint8>(imageData[0]);
    if (minCodeSize < MinCodeSizeLow || minCodeSize > MinCodeSizeHigh)
        return Result::Invalid;
    gatherSubBlocks(imageData.sliced(1));

    // Rows that follow each other in the output in stream order take the
    // pixels in place; any other frame goes through the scratch buffer.
    const size_t count = size_t(width) * size_t(height);
    const bool inPlace = !interlaced && (height == 1 || outStride == width);
    quint8* pixels = out;
    if (!inPlace) {
        if (m_scratch.size() < count)
            m_scratch.resize(count);
        pixels = m_scratch.data();
    }
    size_t decoded = 0;
    const Result result = run(minCodeSize, pixels, count, decoded);
    if (result == Result::Invalid) {
        for (int y = 0; y < height; ++y)
            std::memset(out + y * outStride, 0, static_cast<size_t>(width));
    } else if (!inPlace) {
        placeRows(pixels, decoded, width, height, interlaced, out, outStride);
    } else if (decoded < count) {
        // The pixels not reached stay 0, block copies left over or not.
        std::memset(out + decoded, 0, std::min(count - decoded, CopyBlock - 1));
    }
    return result;
}

void LzwDecoder::placeRows(const quint8* pixels, size_t decoded, int width, int height, bool interlaced,
                           quint8* out, qsizetype outStride)
{
    const auto rowWidth = static_cast<size_t>(width);
    const int passes = interlaced ? InterlacePasses : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = interlaced ? InterlaceStart[pass] : 0;
        const int step = interlaced ? InterlaceStep[pass] : 1;
        for (int y = start; y < height; y += step) {
            if (decoded == 0)
                return;
            const size_t n = std::min(rowWidth, decoded);
            std::memcpy(out + y * outStride, pixels, n);
            pixels += n;
            decoded -= n;
        }
    }
}

LzwDecoder::Result LzwDecoder::run(int minCodeSize, quint8* pixels, size_t count, size_t& decoded)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    const int literals = std::min(clearCode, MaxLiterals);
    for (int code = 0; code < literals; ++code) {
        m_start[size_t(code)] = &Literals[size_t(code)];
        m_length[size_t(code)] = 1;
    }

    int codeSize = minCodeSize + 1;
    quint64 codeMask = (quint64(1) << codeSize) - 1;
    int nextCode = clearCode + 2;
    // Where the previous code's string was written; null right after a clear.
    const quint8* previous = nullptr;
    int previousLength = 0;
    quint64 bits = 0;
    int bitCount = 0;
    size_t pos = 0;
    const size_t size = m_data.size();
    const quint8* data = m_data.data();
    quint8* next = pixels;
    quint8* const end = pixels + count;
    const auto stop = [&](Result result) {
        decoded = size_t(next - pixels);
        return result;
    };

    while (next < end) {
        if (bitCount < codeSize) {
            if (size - pos >= sizeof(quint64)) {
                // Whole bytes that fit are taken; the bits of a byte only
                // partly taken are its own low bits, read again next time.
                bits |= qFromLittleEndian<quint64>(data + pos) << bitCount;
                const int taken = (64 - bitCount) >> 3;
                pos += size_t(taken);
                bitCount += taken * 8;
            } else {
                while (bitCount < codeSize) {
                    if (pos >= size)
                        return stop(Result::Short);
                    bits |= quint64(data[pos++]) << bitCount;
                    bitCount += 8;
                }
            }
        }
        const int code = static_cast<int>(bits & codeMask);
        bits >>= codeSize;
        bitCount -= codeSize;

        if (code == clearCode) {
            codeSize = minCodeSize + 1;
            codeMask = (quint64(1) << codeSize) - 1;
            nextCode = clearCode + 2;
            previous = nullptr;
            continue;
        }
        if (code == endCode)
            return stop(Result::Short);

        const quint8* source;
        int length;
        bool endsWithFirst = false;
        if (!previous) {
            // Right after a clear only a literal can stand.
            if (code >= literals)
                return stop(Result::Invalid);
            source = &Literals[size_t(code)];
            length = 1;
        } else {
            if (code < nextCode) {
                if (code >= literals && code < clearCode)
                    return stop(Result::Invalid);
                source = m_start[size_t(code)];
                length = m_length[size_t(code)];
            } else if (code == nextCode && nextCode < MaxCodes) {
                // The string being defined: the previous one and its own
                // first pixel, which lands where this copy starts writing.
                source = previous;
                length = previousLength + 1;
                endsWithFirst = true;
            } else {
                return stop(Result::Invalid);
            }
            if (nextCode < MaxCodes) {
                m_start[size_t(nextCode)] = previous;
                m_length[size_t(nextCode)] = static_cast<quint16>(previousLength + 1);
                ++nextCode;
                if (nextCode == (1 << codeSize) && codeSize < MaxCodeBits) {
                    ++codeSize;
                    codeMask = (quint64(1) << codeSize) - 1;
                }
            }
        }

        const auto room = static_cast<size_t>(end - next);
        if (room >= size_t(length) + CopyBlock) {
            // A string ends at or before where it is copied to, so each block
            // reads only pixels final before the copy began.
            const int copied = endsWithFirst ? length - 1 : length;
            for (int done = 0; done < copied; done += int(CopyBlock))
                copyBlock(next + done, source + done);
            if (endsWithFirst)
                next[length - 1] = source[0];
            previous = next;
            next += length;
        } else {
            // Near the end of the frame: exactly what fits, one pixel at a
            // time (which also repeats the first pixel of a string being
            // defined).
            const size_t n = std::min(size_t(length), room);
            for (size_t i = 0; i < n; ++i)
                next[i] = source[i];
            previous = next;
            next += n;
        }
        previousLength = length;
    }
    return stop(Result::Complete);
}
