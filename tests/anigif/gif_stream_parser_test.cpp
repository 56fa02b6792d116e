/*
 * Tests GifStreamParser::ParseGIF on files written by GifBuilder: header checks, extensions,
 * per-frame fields, image spans, colour tables, extents, and truncated or malformed input. Parse
 * wraps each run and checks that the returned count equals the number of frames collected, so
 * every test checks that agreement as well. imageOffsets finds descriptor positions without the
 * parser, which gives the tests their expected offsets.
 */
#include "anigif/gif_stream_parser.h"

#include "gif_fixture.h"

#include <gtest/gtest.h>

namespace {

GifStream Parse(const QByteArray& bytes, int* count = nullptr)
{
    GifStream stream;
    GifStreamParser parser(bytes);
    const int frames = parser.ParseGIF(stream);
    // The count is handed back only when the caller asks for it; the check below runs on every
    // call.
    if (count)
        *count = frames;
    EXPECT_EQ(frames, static_cast<int>(stream.frames.size()));
    return stream;
}

QByteArray OneFrame(const QByteArray& signature)
{
    // A 4 by 4 file with one solid frame, in which only the signature varies.
    return GifBuilder(4, 4, GifBuilder::Gray4(), signature).solid(0, 0, 4, 4, 1).trailer();
}

TEST(ParseGIF, SignatureIsComparedIgnoringCase)
{
    const struct {
        QByteArray signature;
        int frames;
    } cases[] = {
        {"GIF89a", 1}, {"GIF87a", 1}, {"Gif89A", 1}, {"gif87A", 1}, {"GIF88a", 0}, {"GIF89b", 0}, {"JFIF89", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(OneFrame(c.signature)).frames.size(), size_t(c.frames)) << c.signature.constData();
}

TEST(ParseGIF, FilesTooShortForAHeaderGiveNoFrames)
{
    // Each case is shorter than the 13-byte header; the last stops after one byte of the screen
    // width.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("GIF"), QByteArray("GIF89"), QByteArray("GIF89a\x01", 7)})
        EXPECT_TRUE(Parse(bytes).frames.empty()) << bytes.size();
}

TEST(ParseGIF, LoopCountComesFromTheNetscapeExtension)
{
    EXPECT_EQ(Parse(GifBuilder().netscape(3).solid(0, 0, 2, 2, 0).trailer()).LoopCount, 3);
    // The application name also matches when its letter case differs.
    EXPECT_EQ(Parse(GifBuilder().netscape(3, "netscape2.0").solid(0, 0, 2, 2, 0).trailer()).LoopCount, 3);
    // 65,535 is the largest value the 16-bit field holds.
    EXPECT_EQ(Parse(GifBuilder().netscape(65535).solid(0, 0, 2, 2, 0).trailer()).LoopCount, 65535);
    EXPECT_EQ(Parse(GifBuilder().solid(0, 0, 2, 2, 0).trailer()).LoopCount, 0);
    // Another application's extension with the same layout is not a loop count.
    EXPECT_EQ(Parse(GifBuilder().netscape(3, "ANIMEXTS1.0").solid(0, 0, 2, 2, 0).trailer()).LoopCount, 0);
}

TEST(ParseGIF, NetscapeBlockOfAnotherSizeIsSkippedWhole)
{
    // Sub-block of 5 bytes (a buffering hint), not the 3-byte loop block.
    const QByteArray extension("\x21\xFF\x0BNETSCAPE2.0\x05\x02\x00\x04\x00\x00\x00", 21);
    // 21 bytes: introducer, label, block size 11 and the 11-byte name, then the 5-byte sub-block
    // and its terminator; the image after it must still be found.
    int count = 0;
    const GifStream stream = Parse(GifBuilder().raw(extension).solid(0, 0, 2, 2, 0).trailer(), &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(stream.LoopCount, 0);
}

TEST(ParseGIF, GraphicControlGivesDelayTransparencyAndDisposal)
{
    const QByteArray gif = GifBuilder(8, 8)
                               .control(7, 3, 2)
                               .solid(0, 0, 8, 8, 1)
                               .control(0, 3)
                               .solid(0, 0, 8, 8, 1)
                               .control(100, 5)
                               .solid(0, 0, 8, 8, 1)
                               .solid(0, 0, 8, 8, 1)
                               .trailer();
    const GifStream stream = Parse(gif);
    ASSERT_EQ(stream.frames.size(), 4u);
    const std::vector<qsizetype> images = imageOffsets(gif);

    // Disposal 3 before anything was shown becomes 0; later it stays.
    EXPECT_EQ(stream.frames[0].DelayMs, 70);
    // Delays are stored in milliseconds, ten per hundredth, so 7 gives 70 and 100 gives 1000.
    EXPECT_EQ(stream.frames[0].Disposal, 0);
    EXPECT_EQ(stream.frames[0].HasTransparency, 1);
    EXPECT_EQ(stream.frames[0].TransparentIndex, 2);
    // The 8-byte graphic control extension directly precedes the descriptor, so the frame's data
    // starts at the extension.
    EXPECT_EQ(stream.frames[0].DataStart, images[0] - 8);
    EXPECT_EQ(stream.frames[1].DelayMs, 0);
    EXPECT_EQ(stream.frames[1].Disposal, 3);
    EXPECT_EQ(stream.frames[1].HasTransparency, 0);
    // Reserved disposal values become 0.
    EXPECT_EQ(stream.frames[2].DelayMs, 1000);
    EXPECT_EQ(stream.frames[2].Disposal, 0);
    // Without its own extension a frame has no delay, transparency or
    // disposal, and its data starts at its descriptor.
    EXPECT_EQ(stream.frames[3].DelayMs, 0);
    EXPECT_EQ(stream.frames[3].HasTransparency, 0);
    EXPECT_EQ(stream.frames[3].DataStart, images[3]);
}

TEST(ParseGIF, SpansCoverDescriptorThroughTerminator)
{
    const QByteArray gif = GifBuilder(8, 8)
                               .solid(0, 0, 8, 8, 1)
                               .solid(2, 3, 4, 5, 2, {0xFF0000, 0x00FF00})
                               .trailer();
    const GifStream stream = Parse(gif);
    ASSERT_EQ(stream.ImageSpans.size(), 2u);
    const std::vector<qsizetype> images = imageOffsets(gif);
    // No extension separates the two images, so the first span runs from one descriptor to the
    // next.
    EXPECT_EQ(stream.ImageSpans[0].Start, images[0]);
    EXPECT_EQ(stream.ImageSpans[0].Length, images[1] - images[0]);
    EXPECT_EQ(stream.ImageSpans[1].Start, images[1]);
    // The last span stops before the trailer byte, and its final byte is the data terminator.
    EXPECT_EQ(stream.ImageSpans[1].Start + stream.ImageSpans[1].Length, gif.size() - 1);
    EXPECT_EQ(gif[stream.ImageSpans[1].Start + stream.ImageSpans[1].Length - 1], '\0');

    EXPECT_EQ(stream.frames[1].Left, 2);
    EXPECT_EQ(stream.frames[1].Top, 3);
    EXPECT_EQ(stream.frames[1].Width, 4);
    EXPECT_EQ(stream.frames[1].Height, 5);
    // The global table is palette 0, so this frame's local table becomes palette 1.
    EXPECT_EQ(stream.frames[1].PaletteIndex, 1);
    ASSERT_EQ(stream.Palettes.size(), 2u);
    EXPECT_EQ(stream.Palettes[1].colorCount, 2);
    EXPECT_EQ(stream.Palettes[1].colors[1], 0x00FF00u);
    // Past the table's own colours every entry is black.
    EXPECT_EQ(stream.Palettes[1].colors[2], 0u);
    EXPECT_EQ(stream.Palettes[1].colors[255], 0u);
}

TEST(ParseGIF, OtherExtensionsAndZeroBytesAreSkipped)
{
    // A plain text extension: label 0x01, a 12-byte header block, then a 5-byte text sub-block.
    const QByteArray plainText("\x21\x01\x0C\0\0\0\0\x05\0\x01\0\x08\x08\x01\0\x05Hello\0", 23);
    // A 600-byte comment needs three sub-blocks; stray zero bytes and an unknown label 0x99 come
    // between it and the image.
    const QByteArray gif = GifBuilder()
                               .comment(QByteArray(600, 'c'))
                               .raw(QByteArray(3, '\0'))
                               .raw(plainText)
                               .raw(QByteArray("\x21\x99\x02" "ab\x00", 6))
                               .solid(0, 0, 2, 2, 0)
                               .trailer();
    EXPECT_EQ(Parse(gif).frames.size(), 1u);
}

TEST(ParseGIF, AnUnexpectedIntroducerEndsTheFileLikeTheTrailer)
{
    // 0x42 is neither an extension, an image nor the trailer, so the image after it is not read.
    const QByteArray gif = GifBuilder().solid(0, 0, 2, 2, 0).raw("\x42").solid(0, 0, 2, 2, 0).trailer();
    EXPECT_EQ(Parse(gif).frames.size(), 1u);
}

TEST(ParseGIF, ExtentComesFromTheFramesNotTheHeader)
{
    GifStream stream = Parse(GifBuilder(200, 200).solid(0, 0, 150, 143, 1).trailer());
    EXPECT_EQ(stream.ExtentWidth, 150);
    EXPECT_EQ(stream.ExtentHeight, 143);
    // The extent is the largest right and bottom edge: 5 + 2 = 7 wide and 6 + 3 = 9 high.
    stream = Parse(GifBuilder(10, 10).solid(5, 1, 2, 2, 1).solid(0, 6, 3, 3, 1).trailer());
    EXPECT_EQ(stream.ExtentWidth, 7);
    EXPECT_EQ(stream.ExtentHeight, 9);
}

TEST(ParseGIF, ImageWithoutAnyColourTableSpoilsTheWholeFile)
{
    // A local table carries a file without a global one.
    EXPECT_EQ(Parse(GifBuilder(4, 4, {}).solid(0, 0, 2, 2, 1, {0xFF0000, 0x0000FF}).trailer()).frames.size(), 1u);
    // One image with neither: nothing, even of the frames before it.
    const QByteArray gif =
        GifBuilder(4, 4, {}).solid(0, 0, 2, 2, 1, {0xFF0000, 0x0000FF}).solid(0, 0, 2, 2, 1).trailer();
    // The second image has no local table and the file has no global one, so the count comes back
    // 0 although the first image was valid.
    int count = -1;
    Parse(gif, &count);
    EXPECT_EQ(count, 0);
}

TEST(ParseGIF, ColourTableMustBeFollowedByAByte)
{
    // 13 header bytes and a 12-byte table, with no introducer after them.
    QByteArray gif = GifBuilder(1, 1).bytes(); // header and a 4-colour table, nothing after
    EXPECT_TRUE(Parse(gif).frames.empty());
    // The descriptor flags a 2-entry local table of 6 bytes, and the file ends right after it,
    // without the minimum code size byte.
    gif = GifBuilder(4, 4, {}).raw(QByteArray("\x2C\0\0\0\0\x02\0\x02\0\x80", 10)).raw(QByteArray(6, '\x10')).bytes();
    EXPECT_TRUE(Parse(gif).frames.empty());
}

TEST(ParseGIF, TruncatedFilePlaysTheFramesThatArrivedWhole)
{
    const QByteArray gif = GifBuilder(8, 8)
                               .control(10, 1)
                               .solid(0, 0, 8, 8, 1)
                               .control(10, 1)
                               .solid(0, 0, 8, 8, 2)
                               .control(10, 1)
                               .solid(0, 0, 8, 8, 3)
                               .trailer();
    // images[2] + 14 falls inside the third image's data: 10 descriptor bytes, the code size byte
    // at +10 and the sub-block length at +11.
    const std::vector<qsizetype> images = imageOffsets(gif);
    // Cut inside the third image's data sub-blocks.
    EXPECT_EQ(Parse(gif.left(images[2] + 14)).frames.size(), 2u);

    // Every cut: the frame count never drops as the file grows, and every
    // span lies inside the bytes that were there.
    size_t previous = 0;
    // Runs from length 0 to the whole file, which must give all three frames.
    for (qsizetype length = 0; length <= gif.size(); ++length) {
        const QByteArray cut = gif.left(length);
        const GifStream stream = Parse(cut);
        EXPECT_GE(stream.frames.size(), previous) << length;
        previous = stream.frames.size();
        for (const ImageSpan& span : stream.ImageSpans) {
            EXPECT_GE(span.Start, 0);
            // No span may reach past the end of the cut.
            EXPECT_LE(span.Start + span.Length, cut.size()) << length;
        }
    }
    EXPECT_EQ(previous, 3u);
}

TEST(ParseGIF, ImageDataWithoutItsTerminatorIsNotAFrame)
{
    // The sub-block claims 200 bytes where 3 follow; the image is not
    // accepted instead of reaching past the end of the file.
    QByteArray gif = GifBuilder(4, 4).solid(0, 0, 2, 2, 1).raw(QByteArray("\x2C\0\0\0\0\x02\0\x02\0\0\x08\xC8\x01\x02\x03", 15));
    EXPECT_EQ(Parse(gif).frames.size(), 1u);
    // Cut right after the minimum code size byte.
    gif = GifBuilder(4, 4).raw(QByteArray("\x2C\0\0\0\0\x02\0\x02\0\0\x08", 11));
    EXPECT_TRUE(Parse(gif).frames.empty());
}

TEST(ParseGIF, WalkStopsAtTheSixteenBitFrameCount)
{
    GifBuilder builder(1, 1);
    // Only the image remains: the 13-byte header and the 12-byte Gray4 table are dropped, and no
    // trailer was added.
    const QByteArray frame = GifBuilder(1, 1).solid(0, 0, 1, 1, 0).bytes().mid(13 + 12);
    QByteArray frames;
    for (int i = 0; i < 32768; ++i)
        frames += frame;
    builder.raw(frames).trailer();
    // 32,768 images are supplied and the count stops one short, at 32,767.
    EXPECT_EQ(Parse(builder).frames.size(), 32767u);
}

} // namespace
