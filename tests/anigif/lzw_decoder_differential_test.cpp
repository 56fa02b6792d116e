// The decoder against the one it replaced (reference_lzw_decoder), over
// generated streams: valid ones of every shape an encoder makes, and the same
// streams cut short, bit-flipped, with impossible codes, with a bad minimum
// code size or a sub-block length running past the end. Both must give the
// same result and leave the same bytes everywhere in the buffer, the
// sentinels around the frame included.

#include "anigif/lzw_decoder.h"

#include "reference_lzw_decoder.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

constexpr int MaxCodes = 4096;
constexpr int MaxCodeBits = 12;
constexpr quint8 Sentinel = 0xAA;
constexpr int GuardBytes = 40;

enum class Clears {
    WhenFull, // a clear code as soon as the table is full
    Never,    // the table stays full and codes go on without new entries
    Often,    // clear codes at random places as well
};

enum class Pixels {
    Noise, // every index drawn at random from the colours
    Runs,  // long runs of one index: long strings and codes used as they are defined
    Mixed, // runs broken by noise
};

enum class Damage {
    None,
    Truncated,     // the bytes end at a random place
    FlippedBits,   // a few random bits of the data changed
    BadCode,       // one code beyond the next free one
    MinCodeSize,   // the minimum code size byte replaced by 0..15
    LongSubBlock,  // one sub-block length running past the bytes given
    NoTerminator,  // the chain simply stops after its last sub-block
};

struct Shape {
    int minCodeSize;
    Clears clears;
    Pixels pixels;
    int colors;
    bool interlaced;
    int maxWidth;
    int maxHeight;
};

std::vector<quint8> MakePixels(size_t count, const Shape& shape, std::mt19937& random)
{
    std::vector<quint8> pixels(count);
    quint8 run = 0;
    for (size_t i = 0; i < count; ++i) {
        const bool fresh = shape.pixels == Pixels::Noise || (shape.pixels == Pixels::Runs && random() % 97 == 0)
                           || (shape.pixels == Pixels::Mixed && random() % 5 == 0);
        if (fresh)
            run = static_cast<quint8>(random() % unsigned(shape.colors));
        pixels[i] = run;
    }
    return pixels;
}

// An LZW encoder written for this test alone. `codeSize` follows the
// decoder's table, one entry behind the encoder's.
class TestEncoder {
public:
    TestEncoder(int minCodeSize, Clears clears, std::mt19937& random)
        : m_minCodeSize(minCodeSize), m_clear(1 << minCodeSize), m_clears(clears), m_random(random)
    {
    }

    // `badCodeAt` >= 0 puts an impossible code in place of that code.
    QByteArray encode(const std::vector<quint8>& pixels, bool endCode, int badCodeAt)
    {
        if (m_random() % 4 != 0)
            clear();
        else
            reset();
        int prefix = -1;
        for (quint8 pixel : pixels) {
            if (prefix < 0) {
                prefix = pixel;
                continue;
            }
            const auto found = m_table.find(key(prefix, pixel));
            if (found != m_table.end()) {
                prefix = found->second;
                continue;
            }
            if (m_written == badCodeAt)
                putBadCode();
            put(prefix);
            if (m_next < MaxCodes)
                m_table[key(prefix, pixel)] = m_next++;
            else if (m_clears == Clears::WhenFull)
                clear();
            if (m_clears == Clears::Often && m_random() % 300 == 0)
                clear();
            prefix = pixel;
        }
        if (prefix >= 0)
            put(prefix);
        if (endCode)
            putRaw(m_clear + 1);
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xFF));
        return m_bytes;
    }

private:
    static quint32 key(int prefix, quint8 pixel) { return quint32(prefix) << 8 | pixel; }

    int codeSize() const
    {
        int size = m_minCodeSize + 1;
        while (size < MaxCodeBits && m_decoderNext >= (1 << size))
            ++size;
        return size;
    }

    void reset()
    {
        m_table.clear();
        m_next = m_clear + 2;
        m_decoderNext = m_clear + 2;
        m_afterClear = true;
    }

    void clear()
    {
        putRaw(m_clear);
        reset();
    }

    void putRaw(int code)
    {
        m_bits |= quint64(code) << m_count;
        m_count += codeSize();
        while (m_count >= 8) {
            m_bytes.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    void put(int code)
    {
        putRaw(code);
        ++m_written;
        if (!m_afterClear && m_decoderNext < MaxCodes)
            ++m_decoderNext;
        m_afterClear = false;
    }

    void putBadCode()
    {
        const int limit = 1 << codeSize();
        const int beyond = m_afterClear ? m_clear + 2 : m_decoderNext + 1;
        putRaw(beyond < limit ? beyond + int(m_random() % unsigned(limit - beyond)) : limit - 1);
    }

    int m_minCodeSize;
    int m_clear;
    Clears m_clears;
    std::mt19937& m_random;
    std::unordered_map<quint32, int> m_table;
    int m_next = 0;
    int m_decoderNext = 0;
    bool m_afterClear = true;
    int m_written = 0;
    QByteArray m_bytes;
    quint64 m_bits = 0;
    int m_count = 0;
};

// Sub-blocks of random lengths, so codes straddle block boundaries anywhere.
QByteArray SubBlocks(const QByteArray& codes, bool terminator, std::mt19937& random)
{
    QByteArray out;
    const int longest = 1 + int(random() % 255);
    for (qsizetype pos = 0; pos < codes.size();) {
        const qsizetype length = std::min<qsizetype>(1 + random() % unsigned(longest), codes.size() - pos);
        out.append(char(length));
        out.append(codes.mid(pos, length));
        pos += length;
    }
    if (terminator)
        out.append('\0');
    return out;
}

QByteArray Damaged(QByteArray stream, Damage damage, std::mt19937& random)
{
    switch (damage) {
    case Damage::None:
    case Damage::BadCode:
    case Damage::NoTerminator:
        break;
    case Damage::Truncated:
        stream.truncate(qsizetype(random() % unsigned(stream.size() + 1)));
        break;
    case Damage::FlippedBits:
        for (int flips = 1 + int(random() % 4); flips > 0 && stream.size() > 1; --flips) {
            const qsizetype at = 1 + qsizetype(random() % unsigned(stream.size() - 1));
            stream[at] = char(quint8(stream[at]) ^ (1u << (random() % 8)));
        }
        break;
    case Damage::MinCodeSize:
        stream[0] = char(random() % 16);
        break;
    case Damage::LongSubBlock: {
        // The first block's length byte, made longer than what follows.
        if (stream.size() > 1)
            stream[1] = char(std::min<int>(255, int(stream.size()) + int(random() % 40)));
        break;
    }
    }
    return stream;
}

struct Outcome {
    int result = -1;
    std::vector<quint8> buffer;
};

// The frame sits inside a buffer of sentinels; a stride equal to the width
// makes it one contiguous block, a wider one leaves gaps between rows.
template <typename Decoder>
Outcome Run(Decoder& decoder, const QByteArray& stream, int width, int height, int margin, bool interlaced)
{
    const qsizetype stride = width + margin;
    Outcome outcome;
    outcome.buffer.assign(size_t(2 * GuardBytes + stride * height), Sentinel);
    quint8* frame = outcome.buffer.data() + GuardBytes;
    for (int y = 0; y < height; ++y)
        std::fill_n(frame + y * stride, width, 0);
    outcome.result = static_cast<int>(decoder.decode(stream, width, height, interlaced, frame, stride));
    return outcome;
}

class Comparison {
public:
    // Returns false (and records why) on the first difference.
    bool check(const QByteArray& stream, int width, int height, int margin, bool interlaced, const QString& what)
    {
        const Outcome expected = Run(m_reference, stream, width, height, margin, interlaced);
        const Outcome actual = Run(m_decoder, stream, width, height, margin, interlaced);
        ++m_count[expected.result];
        if (expected.result == actual.result && expected.buffer == actual.buffer)
            return true;
        ADD_FAILURE() << qPrintable(what) << ": " << width << "x" << height << " margin " << margin
                      << (interlaced ? " interlaced" : "") << ", result " << actual.result << " expected "
                      << expected.result << ", stream " << stream.toHex().left(200).constData();
        return false;
    }

    // How many cases ended Complete, Short and Invalid.
    int count(LzwDecoder::Result result) const { return m_count[static_cast<int>(result)]; }

private:
    // One decoder of each kind for every case, so state left over from one
    // frame would show in the next.
    ReferenceLzwDecoder m_reference;
    LzwDecoder m_decoder;
    int m_count[3] = {};
};

QString Describe(const Shape& shape, Damage damage, unsigned seed)
{
    return QStringLiteral("min code size %1, clears %2, pixels %3, colours %4, damage %5, seed %6")
        .arg(shape.minCodeSize)
        .arg(int(shape.clears))
        .arg(int(shape.pixels))
        .arg(shape.colors)
        .arg(int(damage))
        .arg(seed);
}

// Every shape, with each damage, over frames of random size up to the
// shape's largest; lengths vary around the frame's pixel count so data ends
// both early and late.
void Compare(const std::vector<Shape>& shapes, const std::vector<Damage>& damages, int seedsPerCase,
             Comparison& comparison)
{
    for (const Shape& shape : shapes) {
        for (Damage damage : damages) {
            for (int s = 0; s < seedsPerCase; ++s) {
                const unsigned seed = unsigned(s * 7919 + shape.minCodeSize * 131 + int(damage));
                std::mt19937 random(seed);
                const int width = 1 + int(random() % unsigned(shape.maxWidth));
                const int height = 1 + int(random() % unsigned(shape.maxHeight));
                const size_t area = size_t(width) * height;
                size_t length = area;
                switch (random() % 4) {
                case 0:
                    length = random() % (area + 1);
                    break;
                case 1:
                    length = area + random() % (area + 1);
                    break;
                default:
                    break;
                }
                const std::vector<quint8> pixels = MakePixels(length, shape, random);
                const bool endCode = random() % 3 != 0;
                int badCodeAt = -1;
                if (damage == Damage::BadCode)
                    badCodeAt = int(random() % unsigned(length / 2 + 1));
                TestEncoder encoder(shape.minCodeSize, shape.clears, random);
                const QByteArray codes = encoder.encode(pixels, endCode, badCodeAt);
                const QByteArray stream =
                    char(shape.minCodeSize) + SubBlocks(codes, damage != Damage::NoTerminator, random);
                const int margin = random() % 2 ? 0 : 1 + int(random() % 5);
                if (!comparison.check(Damaged(stream, damage, random), width, height, margin, shape.interlaced,
                                      Describe(shape, damage, seed)))
                    return;
            }
        }
    }
}

const std::vector<Damage> AllDamages = {Damage::None,        Damage::Truncated,   Damage::FlippedBits,
                                        Damage::BadCode,     Damage::MinCodeSize, Damage::LongSubBlock,
                                        Damage::NoTerminator};

TEST(LzwDecoderDifferential, SmallFramesOfEveryCodeSizeAndWidth)
{
    std::vector<Shape> shapes;
    for (int minCodeSize = 2; minCodeSize <= 11; ++minCodeSize) {
        const int colors = std::min(1 << minCodeSize, 256);
        for (Pixels pixels : {Pixels::Noise, Pixels::Runs, Pixels::Mixed}) {
            shapes.push_back({minCodeSize, Clears::WhenFull, pixels, colors, false, 23, 9});
            shapes.push_back({minCodeSize, Clears::Often, pixels, std::max(1, colors / 3), true, 23, 9});
        }
    }
    Comparison comparison;
    Compare(shapes, AllDamages, 30, comparison);
    // The generated cases reach every outcome.
    EXPECT_GT(comparison.count(LzwDecoder::Result::Complete), 1000);
    EXPECT_GT(comparison.count(LzwDecoder::Result::Short), 500);
    EXPECT_GT(comparison.count(LzwDecoder::Result::Invalid), 500);
}

TEST(LzwDecoderDifferential, FramesThatFillTheTable)
{
    // Large enough for the table to fill: with a clear each time, or never
    // cleared so codes go on against the full table.
    std::vector<Shape> shapes;
    for (int minCodeSize : {2, 4, 8}) {
        const int colors = 1 << minCodeSize;
        for (Clears clears : {Clears::WhenFull, Clears::Never, Clears::Often}) {
            shapes.push_back({minCodeSize, clears, Pixels::Noise, colors, false, 300, 120});
            shapes.push_back({minCodeSize, clears, Pixels::Mixed, colors, true, 300, 120});
            shapes.push_back({minCodeSize, clears, Pixels::Runs, colors, false, 700, 300});
        }
    }
    Comparison comparison;
    Compare(shapes, AllDamages, 4, comparison);
    EXPECT_GT(comparison.count(LzwDecoder::Result::Complete), 50);
}

TEST(LzwDecoderDifferential, OneColumnAndOneRowFrames)
{
    // Every string crosses a row end in a one-pixel-wide frame.
    std::vector<Shape> shapes;
    for (int minCodeSize : {2, 3, 8}) {
        for (bool interlaced : {false, true}) {
            shapes.push_back({minCodeSize, Clears::WhenFull, Pixels::Runs, 2, interlaced, 1, 200});
            shapes.push_back({minCodeSize, Clears::Never, Pixels::Mixed, 4, interlaced, 200, 1});
        }
    }
    Comparison comparison;
    Compare(shapes, AllDamages, 10, comparison);
}

} // namespace
