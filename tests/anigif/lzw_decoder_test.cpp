/*
 * Unit tests of LzwDecoder. Each case decodes a stream into a frame surrounded by sentinel bytes,
 * then checks three things: the result code, the frame's indices, and that nothing outside the
 * frame was written. Streams come from three places: GifBuilder's literal-only data,
 * GifFrameWriter's compressed output, or Codes, which packs codes one by one so a case can place
 * clear, end and impossible codes at chosen widths. Between them the cases cover every minimum
 * code size, a full table, interlacing, invalid codes, data ending early, data running past the
 * frame and zero-sized frames.
 */
#include "anigif/lzw_decoder.h"

#include "anigif/frame_store.h"
#include "anigif/gif_frame_writer.h"

#include "gif_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Fill value of every byte outside the frame; any other value there after decoding means a write
// out of bounds.
constexpr quint8 Sentinel = 0xAA;

std::vector<quint8> RandomIndices(size_t count, int colors, unsigned seed)
{
    // Seeded, so each case gets the same indices on every run.
    std::mt19937 random(seed);
    std::vector<quint8> indices(count);
    for (quint8& index : indices)
        index = static_cast<quint8>(random() % colors);
    return indices;
}

// Decodes into the middle of a sentinel-filled buffer with a wider stride,
// so writes outside the frame show.
struct Decoded {
    LzwDecoder::Result result;
    std::vector<quint8> pixels;
    bool sentinelsIntact = true;
};

Decoded Decode(const QByteArray& data, int width, int height, bool interlaced = false)
{
    constexpr int Margin = 3;
    // Three sentinel bytes sit left and right of each row, with a full sentinel row above and
    // below; for a 2 x 2 frame the stride is 8, the buffer 32 bytes and the frame begins at byte
    // 11.
    const qsizetype stride = width + 2 * Margin;
    std::vector<quint8> buffer(static_cast<size_t>(stride * (height + 2)), Sentinel);
    for (int y = 0; y < height; ++y)
        std::fill_n(buffer.begin() + (y + 1) * stride + Margin, width, 0);
    LzwDecoder decoder;
    Decoded decoded;
    decoded.result = decoder.decode(data, width, height, interlaced, buffer.data() + stride + Margin, stride);
    // Maps each buffer byte back to frame coordinates; bytes inside go to pixels in row order, and
    // every other byte must still be a sentinel.
    for (qsizetype i = 0; i < qsizetype(buffer.size()); ++i) {
        const qsizetype y = i / stride - 1;
        const qsizetype x = i % stride - Margin;
        if (y >= 0 && y < height && x >= 0 && x < width)
            decoded.pixels.push_back(buffer[size_t(i)]);
        else if (buffer[size_t(i)] != Sentinel)
            decoded.sentinelsIntact = false;
    }
    return decoded;
}

// Codes packed least significant bit first at the given sizes.
QByteArray Codes(std::initializer_list<std::pair<int, int>> codesAndSizes, int minCodeSize)
{
    QByteArray bytes;
    quint32 bits = 0;
    int count = 0;
    for (auto [code, size] : codesAndSizes) {
        // At most 7 leftover bits plus a 13-bit code, so the 32-bit accumulator never overflows.
        bits |= quint32(code) << count;
        count += size;
        while (count >= 8) {
            bytes.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    // A last partial byte is padded with zero bits.
    if (count > 0)
        bytes.append(char(bits & 0xFF));
    // The minimum code size byte leads, then the packed bytes split into sub-blocks, as in a GIF
    // image's data.
    return char(minCodeSize) + GifBuilder::subBlocks(bytes);
}

TEST(LzwDecoder, LiteralDataOfEveryCodeSizeDecodes)
{
    for (int minCodeSize = 2; minCodeSize <= 8; ++minCodeSize) {
        // Colours are limited to what the code size can express as literals, 1 << minCodeSize.
        const std::vector<quint8> indices = RandomIndices(37 * 11, 1 << minCodeSize, minCodeSize);
        const Decoded decoded = Decode(GifBuilder::lzwData(indices, minCodeSize), 37, 11);
        EXPECT_EQ(decoded.result, LzwDecoder::Result::Complete) << minCodeSize;
        EXPECT_EQ(decoded.pixels, indices) << minCodeSize;
        EXPECT_TRUE(decoded.sentinelsIntact);
    }
}

TEST(LzwDecoder, CompressedDataThatFillsTheTableDecodes)
{
    // Our encoder's output: long strings, a full table and clear codes in
    // the middle of the data, and strings that run across row ends.
    for (const auto& [width, height, colors] : {std::tuple{100, 100, 256}, {64, 64, 2}, {1, 1, 1}, {300, 7, 16}}) {
        const std::vector<quint8> indices = RandomIndices(size_t(width) * height, colors, width);
        GifFrameRecord frame;
        frame.Width = width;
        frame.Height = height;
        const QByteArray gif = GifFrameWriter::GetFramePicture(FrameView{indices.data(), width, height}, frame,
                                                               GifPalette{});
        // Skips the ten-byte image descriptor so the data starts at its minimum code size byte.
        const QByteArray data = gif.mid(imageOffsets(gif).at(0) + 10);
        const Decoded decoded = Decode(data, width, height);
        EXPECT_EQ(decoded.result, LzwDecoder::Result::Complete) << width;
        EXPECT_EQ(decoded.pixels, indices) << width;
        EXPECT_TRUE(decoded.sentinelsIntact);
    }
}

TEST(LzwDecoder, InterlacedRowsArePutBackInPictureOrder)
{
    for (int height : {1, 2, 3, 4, 5, 8, 9, 16, 17}) {
        std::vector<int> passOrder;
        // Pass starts 0, 4, 2, 1 with steps 8, 8, 4, 2; for height 5 the data rows hold picture
        // rows 0, 4, 2, 1, 3.
        for (int start : {0, 4, 2, 1}) {
            const int step = start == 0 ? 8 : start * 2;
            for (int y = start; y < height; y += step)
                passOrder.push_back(y);
        }
        // Row r of the data holds the number of the picture row it belongs to.
        std::vector<quint8> data;
        for (int row : passOrder)
            data.insert(data.end(), 3, static_cast<quint8>(row));
        const Decoded decoded = Decode(GifBuilder::lzwData(data, 8), 3, height, true);
        ASSERT_EQ(decoded.result, LzwDecoder::Result::Complete) << height;
        // Each picture row must hold its own number, so a row left in pass order would show.
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(decoded.pixels[size_t(y) * 3], y) << height;
        EXPECT_TRUE(decoded.sentinelsIntact);
    }
}

TEST(LzwDecoder, ImpossibleCodesLeaveTheFrameBlank)
{
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        // 2-bit minimum: clear 4, end 5, first free 6.
        {"code beyond the next free one", Codes({{4, 3}, {1, 3}, {7, 3}}, 2)},
        {"defined code right after a clear", Codes({{4, 3}, {6, 3}}, 2)},
        {"minimum code size 0", Codes({{1, 1}}, 0)},
        {"minimum code size 1", Codes({{2, 2}, {1, 2}}, 1)},
        {"minimum code size 12", Codes({{4096, 13}}, 12)},
        // 9-bit minimum: literal 300 has no place in an 8-bit strip.
        {"literal beyond 255", Codes({{512, 10}, {300, 10}}, 9)},
    };
    for (const auto& c : cases) {
        // In the first case the literal 1 right after the clear defines nothing, so 6 is the next
        // free code and 7 lies beyond it; in the last, 300 is below the clear code 512 yet is no
        // literal.
        const Decoded decoded = Decode(c.data, 2, 2);
        EXPECT_EQ(decoded.result, LzwDecoder::Result::Invalid) << c.what;
        EXPECT_EQ(decoded.pixels, std::vector<quint8>(4, 0)) << c.what;
        EXPECT_TRUE(decoded.sentinelsIntact) << c.what;
    }
}

TEST(LzwDecoder, DataEndingEarlyKeepsWhatArrived)
{
    // End code after two of four pixels, then data that simply stops.
    Decoded decoded = Decode(Codes({{4, 3}, {3, 3}, {2, 3}, {5, 3}}, 2), 2, 2);
    EXPECT_EQ(decoded.result, LzwDecoder::Result::Short);
    EXPECT_EQ(decoded.pixels, (std::vector<quint8>{3, 2, 0, 0}));
    // Clear and one literal, then no more bits: only the literal is kept.
    decoded = Decode(Codes({{4, 3}, {1, 3}}, 2), 2, 2);
    EXPECT_EQ(decoded.result, LzwDecoder::Result::Short);
    EXPECT_EQ(decoded.pixels, (std::vector<quint8>{1, 0, 0, 0}));
    EXPECT_EQ(Decode(QByteArray(), 2, 2).result, LzwDecoder::Result::Short);
    // Sub-block length running past the bytes given.
    decoded = Decode(QByteArray("\x02\x40\x04", 3), 2, 2);
    // The one byte given, 0x04, reads at 3 bits as clear 4 then literal 0, leaving two bits, too
    // few for another code.
    EXPECT_EQ(decoded.result, LzwDecoder::Result::Short);
    EXPECT_TRUE(decoded.sentinelsIntact);
}

TEST(LzwDecoder, PixelsBeyondTheFrameAreDropped)
{
    // Seven literals (one a repeated pair code) for a 2 x 2 frame.
    const QByteArray data = Codes({{4, 3}, {1, 3}, {2, 3}, {6, 3}, {3, 4}, {3, 4}, {3, 4}, {5, 4}}, 2);
    // After the clear, literals 1 and 2 define code 6 as 1 2; code 6 then gives 1 2 again and
    // defines 7, which lifts the code size to 4 bits. The frame is full after those four pixels,
    // so the 4-bit 3s have no place to go.
    const Decoded decoded = Decode(data, 2, 2);
    EXPECT_EQ(decoded.result, LzwDecoder::Result::Complete);
    EXPECT_EQ(decoded.pixels, (std::vector<quint8>{1, 2, 1, 2}));
    EXPECT_TRUE(decoded.sentinelsIntact);
}

TEST(LzwDecoder, ZeroSizedFrameWritesNothing)
{
    // A null output is passed: with no pixels to write it must not be touched. The stream is
    // minimum code size 2, one sub-block holding a clear code, then the terminator.
    LzwDecoder decoder;
    EXPECT_EQ(decoder.decode(QByteArray("\x02\x01\x04\x00", 4), 0, 5, false, nullptr, 0),
              LzwDecoder::Result::Complete);
    EXPECT_EQ(decoder.decode(QByteArray("\x02\x01\x04\x00", 4), 5, 0, false, nullptr, 5),
              LzwDecoder::Result::Complete);
}

} // namespace
