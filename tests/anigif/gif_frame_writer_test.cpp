/*
 * Tests how GetFramePicture exports one frame of a loaded animation as a GIF of its own. Inputs
 * come from GifBuilder, and results are checked byte by byte, decoded through GifPicture, or
 * loaded again into a second GifAnimation. The tests expect the exported file to hold a 13-byte
 * header and a 768-byte global table, then an optional 8-byte graphic control extension, then the
 * image descriptor.
 */
#include "anigif/gif_frame_writer.h"

#include "anigif/frame_store.h"
#include "anigif/gif_animation.h"
#include "anigif/gif_picture.h"

#include "gif_fixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>

namespace {

const std::vector<quint32> Rgb = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

// Offset of the image descriptor in an exported file.
qsizetype DescriptorOffset(const QByteArray& gif)
{
    // 781 is 13 header bytes plus 256 three-byte colours; a graphic control extension there takes
    // 8 bytes and moves the descriptor to 789.
    return gif[781] == char(0x21) ? 789 : 781;
}

TEST(GetFramePicture, OnePixelFrameIsClearPixelEnd)
{
    const QByteArray gif = GifBuilder(1, 1, Rgb).image(0, 0, 1, 1, {2}).trailer();
    GifAnimation animation;
    ASSERT_EQ(animation.load(gif, false), 1);
    const QByteArray exported = animation.GetFramePicture(1);

    // Packed 0x87 declares a global table of 256 entries, although the source file had only four
    // colours.
    QByteArray expected("GIF89a\x01\x00\x01\x00\x87\x00\x00", 13);
    expected += QByteArray("\x00\x00\x00\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
    expected += QByteArray(768 - 12, '\0');
    // Descriptor at 0,0 of 1 by 1 with no local table, then minimum code size 8.
    expected += QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x08", 11);
    // 9-bit codes 256, 2, 257 least significant bit first, one sub-block.
    expected += QByteArray("\x04\x00\x05\x04\x04\x00\x3B", 7);
    // Compared as spaced hex strings so a failure shows which byte differs.
    EXPECT_EQ(QString(exported.toHex(' ')), QString(expected.toHex(' ')));
}

TEST(GetFramePicture, VariedFrameRoundTripsThroughQtsReader)
{
    // 100 x 100 of 256 colours with few repeated pairs: the string table
    // fills up and the encoder starts over in the middle of the data.
    std::vector<quint32> colors(256);
    for (int i = 0; i < 256; ++i)
        colors[size_t(i)] = quint32(i * 0x010307) & 0xFFFFFF;
    // The fixed seed keeps the data the same on each run; 10,000 indices are far more than the 254
    // literals the fixture writes per clear.
    std::mt19937 random(7);
    std::vector<quint8> indices(100 * 100);
    for (quint8& index : indices)
        index = static_cast<quint8>(random());
    const QByteArray gif = GifBuilder(100, 100, colors).image(0, 0, 100, 100, indices).trailer();
    GifAnimation animation;
    ASSERT_EQ(animation.load(gif, false), 1);

    const GifPicture picture = GifPicture::PictureFromBytes(animation.GetFramePicture(1));
    ASSERT_FALSE(picture.isNull());
    const QImage image = picture.image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(100, 100));
    int wrong = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            wrong += (image.pixel(x, y) & 0xFFFFFF) != colors[indices[size_t(y) * 100 + x]];
    }
    EXPECT_EQ(wrong, 0);
}

TEST(GetFramePicture, TransparencyAndPaletteOfTheFrame)
{
    const QByteArray gif = GifBuilder(4, 4, Rgb)
                               .control(10, 1)
                               .solid(0, 0, 4, 4, 1)
                               .control(10, 1, 2)
                               .image(0, 0, 2, 1, {2, 5}, std::vector<quint32>(16, 0x102030))
                               .trailer();
    GifAnimation animation;
    ASSERT_EQ(animation.load(gif, false), 2);

    const QByteArray opaque = animation.GetFramePicture(1);
    EXPECT_EQ(DescriptorOffset(opaque), 781);

    const QByteArray transparent = animation.GetFramePicture(2);
    ASSERT_EQ(DescriptorOffset(transparent), 789);
    // Packed 0x01 is the transparency flag with disposal 0, followed by delay 0 and index 2,
    // though the source frame had delay 10 and disposal 1.
    EXPECT_EQ(transparent.mid(781, 8), QByteArray("\x21\xF9\x04\x01\x00\x00\x02\x00", 8));
    // Sixteen colours of the local table, then black.
    EXPECT_EQ(transparent.mid(13, 3), QByteArray("\x10\x20\x30", 3));
    EXPECT_EQ(transparent.mid(13 + 15 * 3, 3), QByteArray("\x10\x20\x30", 3));
    EXPECT_EQ(transparent.mid(13 + 16 * 3, 240 * 3), QByteArray(240 * 3, '\0'));

    const QImage image = GifPicture::PictureFromBytes(transparent).image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(2, 1));
    // Index 2 decodes fully transparent and index 5 to the opaque local colour.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixel(1, 0), 0xFF102030u);
}

TEST(GetFramePicture, ExportsTheFrameAloneAsMirrored)
{
    const QByteArray gif = GifBuilder(4, 4, Rgb)
                               .control(10, 1)
                               .solid(0, 0, 4, 4, 3)
                               .control(10, 1)
                               .image(1, 1, 3, 1, {1, 2, 3})
                               .trailer();
    GifAnimation animation;
    // Set before load so the stored frames are already mirrored.
    animation.setMirrorStyle(GifAnimation::MirrorLeftRight);
    ASSERT_EQ(animation.load(gif, false), 2);
    // Frame 2 alone: one row of three, not the 4 x 4 of frame 1.
    GifAnimation reread;
    // The export holds frame 2 alone, so rereading it gives one frame, and its extent comes from
    // that frame.
    ASSERT_EQ(reread.load(animation.GetFramePicture(2), false), 1);
    EXPECT_EQ(reread.ExtentWidth(), 3);
    EXPECT_EQ(reread.ExtentHeight(), 1);
    const FrameView exported = reread.store().frame(1);
    // The source row 1, 2, 3 comes back mirrored as 3, 2, 1.
    EXPECT_EQ(std::vector<quint8>(exported.pixels, exported.pixels + 3), (std::vector<quint8>{3, 2, 1}));
}

TEST(GetFramePicture, NothingForFramesWithoutPixels)
{
    const std::vector<quint8> indices(16, 1);
    // A 4 by 4 view; the record's size decides whether it can be exported.
    const FrameView pixels{indices.data(), 4, 4};
    GifFrameRecord frame;
    frame.Width = 0;
    frame.Height = 4;
    EXPECT_TRUE(GifFrameWriter::GetFramePicture(pixels, frame, GifPalette{}).isEmpty());
    frame.Width = 5; // wider than its pixels
    EXPECT_TRUE(GifFrameWriter::GetFramePicture(pixels, frame, GifPalette{}).isEmpty());
    frame.Width = 4;
    // An empty view gives nothing even when the record's size would fit.
    EXPECT_TRUE(GifFrameWriter::GetFramePicture(FrameView{}, frame, GifPalette{}).isEmpty());
    EXPECT_FALSE(GifFrameWriter::GetFramePicture(pixels, frame, GifPalette{}).isEmpty());
    GifAnimation empty;
    // An animation with nothing loaded has no frame 1 to export.
    EXPECT_TRUE(empty.GetFramePicture(1).isEmpty());
}

} // namespace
