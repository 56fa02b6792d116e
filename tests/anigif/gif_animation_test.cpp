/*
 * Checks how GifAnimation loads GIFs built in memory by GifBuilder into its frame store and
 * composes them into a picture. load returns the frame count, or 0 on refusal. Frames are numbered
 * from 1, and store() holds each frame's colour indices at that frame's own size. showFrame and
 * pixel give the composed ARGB picture over the frames' extent, with transparent pixels as 0. The
 * helpers read the store and the picture back so that they compare as plain vectors.
 */
#include "anigif/gif_animation.h"

#include "anigif/gif_limits.h"

#include "gif_fixture.h"

#include <gtest/gtest.h>

namespace {

// Only alpha set: opaque black, shown for indices beyond a short colour table.
constexpr quint32 Opaque = 0xFF000000;
constexpr quint32 Red = 0xFFFF0000;
constexpr quint32 Green = 0xFF00FF00;
constexpr quint32 Blue = 0xFF0000FF;
// Four colours without alpha: index 1 red, 2 green, 3 blue; in the picture they come back with FF
// alpha, as Red, Green and Blue.
const std::vector<quint32> Rgb = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

// Indices are (i + offset) mod 251, so shifted ramps differ pixel by pixel; for example Ramp(2, 2,
// 250) is {250, 0, 1, 2}.
std::vector<quint8> Ramp(int width, int height, int offset = 0)
{
    std::vector<quint8> indices(size_t(width) * height);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<quint8>((i + offset) % 251);
    return indices;
}

// Frame k's indices as the store holds them, row by row; empty when the
// store's block is not of the frame's size.
std::vector<quint8> StoredFrame(const GifAnimation& animation, int k)
{
    const GifFrameRecord& frame = animation.frame(k);
    const FrameView view = animation.store().frame(k);
    // A block of the wrong size comes back empty and compares unequal to any expected frame, so a
    // differently sized block is never read.
    if (view.width != frame.Width || view.height != frame.Height)
        return {};
    return std::vector<quint8>(view.pixels, view.pixels + size_t(view.width) * view.height);
}

// The picture as the control shows it over the whole logical screen:
// transparent pixels as 0.
std::vector<quint32> Picture(const GifAnimation& animation)
{
    // Row by row, so pixel (x, y) sits at y times ExtentWidth plus x.
    std::vector<quint32> pixels;
    for (int y = 0; y < animation.ExtentHeight(); ++y) {
        for (int x = 0; x < animation.ExtentWidth(); ++x)
            pixels.push_back(animation.pixel(x, y));
    }
    return pixels;
}

// The store sums each frame's own pixels: 21450 + 11700 + 1080 = 34230 bytes.
TEST(FrameStoreBuilder, EachFrameIsStoredAtItsOwnSize)
{
    const QByteArray gif = GifBuilder(150, 150, std::vector<quint32>(256, 0x123456))
                               .image(0, 0, 150, 143, Ramp(150, 143))
                               .image(46, 4, 90, 130, Ramp(90, 130, 7))
                               .image(0, 0, 54, 20, Ramp(54, 20, 13), Rgb)
                               .trailer();
    GifAnimation animation;
    // The false argument asks for every frame to be built during the load.
    ASSERT_EQ(animation.load(gif, false), 3);
    // Not 294 x 143 side by side: only the frames' own pixels.
    EXPECT_EQ(animation.store().byteCount(), 150 * 143 + 90 * 130 + 54 * 20);
    EXPECT_EQ(animation.store().frameCount(), 3);
    // Every stored pixel is the frame's colour index, local table or not.
    EXPECT_EQ(StoredFrame(animation, 1), Ramp(150, 143));
    EXPECT_EQ(StoredFrame(animation, 2), Ramp(90, 130, 7));
    EXPECT_EQ(StoredFrame(animation, 3), Ramp(54, 20, 13));
}

// A deferred load builds frame 1 at once and leaves frame 2 zero-filled until
// buildRemainingFrames.
TEST(FrameStoreBuilder, DeferredLoadBuildsFrameOneFirst)
{
    const QByteArray gif = GifBuilder(4, 4).solid(0, 0, 4, 4, 1).solid(0, 0, 4, 4, 2).trailer();
    GifAnimation animation;
    ASSERT_EQ(animation.load(gif, true), 2);
    EXPECT_TRUE(animation.framesPending());
    EXPECT_EQ(StoredFrame(animation, 1), std::vector<quint8>(16, 1));
    EXPECT_EQ(StoredFrame(animation, 2), std::vector<quint8>(16, 0));
    EXPECT_TRUE(animation.buildRemainingFrames());
    EXPECT_FALSE(animation.framesPending());
    EXPECT_EQ(StoredFrame(animation, 2), std::vector<quint8>(16, 2));
}

// As the case names read, control takes the delay, the disposal and, when given, the transparent
// index; the canvas is needed only when a frame draws over or restores an earlier picture, and the
// mask only when composed pixels can end up transparent.
TEST(FrameStoreBuilder, CanvasOnlyWhereFramesBuildOnEachOther)
{
    const struct {
        const char* what;
        QByteArray gif;
        bool canvas;
        bool mask;
    } cases[] = {
        {"one frame", GifBuilder(4, 4).control(0, 1, 0).solid(0, 0, 2, 2, 1).trailer(), false, false},
        {"every frame restores the background",
         GifBuilder(4, 4).control(5, 2).solid(0, 0, 4, 4, 1).control(5, 2, 0).solid(1, 1, 2, 2, 1).trailer(), false,
         false},
        {"transparent first frame, disposal 1",
         GifBuilder(4, 4).control(5, 1, 0).solid(0, 0, 4, 4, 1).control(5, 1).solid(0, 0, 4, 4, 2).trailer(), true,
         true},
        {"no transparency, disposal 1",
         GifBuilder(4, 4).control(5, 1).solid(0, 0, 4, 4, 1).control(5, 1).solid(1, 1, 2, 2, 2).trailer(), true,
         false},
        {"transparent frame covering the screen over a full opaque one",
         GifBuilder(4, 4).control(5, 1).solid(0, 0, 4, 4, 1).control(5, 1, 3).solid(0, 0, 4, 4, 2).trailer(), true,
         false},
        {"transparency with a first frame smaller than the screen",
         GifBuilder(4, 4).control(5, 1).solid(0, 0, 2, 2, 1).control(5, 1, 3).solid(0, 0, 4, 4, 2).trailer(), true,
         true},
        {"a frame restoring the previous picture",
         GifBuilder(4, 4).control(5, 1).solid(0, 0, 4, 4, 1).control(5, 3).solid(1, 1, 2, 2, 2).trailer(), true,
         true},
    };
    for (const auto& c : cases) {
        // A fresh animation for each case, so no case sees another case's canvas.
        GifAnimation animation;
        ASSERT_GT(animation.load(c.gif, false), 0) << c.what;
        EXPECT_EQ(animation.hasCanvas(), c.canvas) << c.what;
        EXPECT_EQ(animation.hasMask(), c.mask) << c.what;
    }
}

TEST(FrameStoreBuilder, LoadsBeyondTheBudgetGiveNoFrames)
{
    GifAnimation animation;
    // An extent of 8193 pixels.
    EXPECT_EQ(animation.load(GifBuilder(8, 8).solid(8192, 0, 1, 1, 1).trailer(), false), 0);
    EXPECT_EQ(animation.load(GifBuilder(8, 8).solid(0, 8192, 1, 1, 1).trailer(), false), 0);
    // The single frame was still parsed even though the load was refused.
    EXPECT_EQ(animation.parsedFrameCount(), 1);
    // Frames plus canvas above 1 GiB: sixteen 8192 x 8192 frames (64 MiB
    // each) and a 256 MiB canvas make 1,280 MiB. Their data is one clear
    // and end code, so nothing is allocated before the refusal.
    const QByteArray hugeFrame("\x2C\0\0\0\0\0\x20\0\x20\0\x08\x02\0\x03\0", 15);
    // The same animation object loads again, so a refusal must also leave the store null, as the
    // check below expects.
    GifBuilder huge(8, 8);
    for (int k = 0; k < 16; ++k)
        huge.raw(hugeFrame);
    EXPECT_EQ(animation.load(huge.trailer(), false), 0);
    EXPECT_TRUE(animation.store().isNull());
    EXPECT_EQ(animation.parsedFrameCount(), 16);
    // Frames that cover no pixel at all.
    EXPECT_EQ(animation.load(GifBuilder(8, 8).raw(QByteArray("\x2C\0\0\0\0\0\0\0\0\0\x08\x02\0\x03\0", 15)).trailer(),
                             false),
              0);
    // Within the budget: 4096 x 2048 alone, and two 4096 x 4096 frames on
    // a 64 MiB canvas (the old single-strip budget refused them).
    const QByteArray fits = GifBuilder(8, 8).raw(QByteArray("\x2C\0\0\0\0\0\x10\0\x08\0\x08\x02\0\x03\0", 15)).trailer();
    EXPECT_EQ(animation.load(fits, false), 1);
    const QByteArray square("\x2C\0\0\0\0\0\x10\0\x10\0\x08\x02\0\x03\0", 15);
    EXPECT_EQ(animation.load(GifBuilder(8, 8).raw(square).raw(square).trailer(), false), 2);
    // 33554432 bytes, the two frames only; the canvas is not part of byteCount.
    EXPECT_EQ(animation.store().byteCount(), 2 * 4096 * 4096);
    // One GiB, 1073741824 bytes.
    EXPECT_EQ(GifLimits::MaxPixelBytes, qint64(1) << 30);
}

TEST(FrameStoreBuilder, MirroringMovesAndFlipsTheFrames)
{
    const std::vector<quint8> pixels = {1, 2, 3, 4, 5, 6};
    const QByteArray gif = GifBuilder(150, 150)
                               .solid(0, 0, 150, 143, 0)
                               .image(46, 4, 3, 2, pixels)
                               .trailer();
    GifAnimation animation;
    ASSERT_EQ(animation.load(gif, false), 2);
    animation.setMirrorStyle(GifAnimation::MirrorLeftRight);
    // Left becomes the extent width minus the frame's right edge: 150 - 49 = 101.
    EXPECT_EQ(animation.frame(2).Left, 150 - (46 + 3));
    EXPECT_EQ(animation.frame(2).Top, 4);
    // Each row is reversed: {1, 2, 3} and {4, 5, 6} become {3, 2, 1} and {6, 5, 4}.
    EXPECT_EQ(StoredFrame(animation, 2), (std::vector<quint8>{3, 2, 1, 6, 5, 4}));

    // From style 1 to style 3 only the upside-down flip is added.
    animation.setMirrorStyle(GifAnimation::MirrorLeftRight | GifAnimation::MirrorUpsideDown);
    EXPECT_EQ(animation.frame(2).Left, 150 - (46 + 3));
    // The extent is 143 high, set by frame 1 and not by the 150-high screen: 143 - 6 = 137.
    EXPECT_EQ(animation.frame(2).Top, 143 - (4 + 2));
    // With both flips, the whole block is reversed.
    EXPECT_EQ(StoredFrame(animation, 2), (std::vector<quint8>{6, 5, 4, 3, 2, 1}));

    // The example of a frame 90 wide at 46 in a 150-wide GIF.
    GifAnimation wide;
    ASSERT_EQ(wide.load(GifBuilder(150, 150).solid(0, 0, 150, 143, 0).solid(46, 4, 90, 130, 1).trailer(), false), 2);
    wide.setMirrorStyle(GifAnimation::MirrorLeftRight);
    // 150 - (46 + 90) = 14.
    EXPECT_EQ(wide.frame(2).Left, 14);
}

TEST(FrameStoreBuilder, MirrorStyleChosenBeforeTheLoadAppliesToEveryFrame)
{
    const QByteArray gif =
        GifBuilder(4, 1).image(0, 0, 4, 1, {1, 2, 3, 0}).image(0, 0, 4, 1, {3, 2, 1, 1}).trailer();
    // Both load modes have to mirror frames as they are built; frame 1's {1, 2, 3, 0} becomes {0,
    // 3, 2, 1}.
    for (const bool deferred : {false, true}) {
        GifAnimation animation;
        animation.setMirrorStyle(GifAnimation::MirrorLeftRight);
        ASSERT_EQ(animation.load(gif, deferred), 2);
        // After a full load this has nothing left to build.
        animation.buildRemainingFrames();
        EXPECT_EQ(StoredFrame(animation, 1), (std::vector<quint8>{0, 3, 2, 1})) << deferred;
        EXPECT_EQ(StoredFrame(animation, 2), (std::vector<quint8>{1, 1, 2, 3})) << deferred;
    }
}

// With index 3 transparent, frame 2's {3, 3} leaves frame 1's {Red, Green}; frame 3's {2, 3} draws
// green over the green that stays.
TEST(FrameComposition, TransparentPixelsShowTheFrameBeneath)
{
    const QByteArray gif = GifBuilder(2, 1, Rgb)
                               .control(10, 1)
                               .image(0, 0, 2, 1, {1, 2})
                               .control(10, 1, 3)
                               .image(0, 0, 2, 1, {3, 3})
                               .control(10, 1, 3)
                               .image(0, 0, 2, 1, {2, 3})
                               .control(10, 1)
                               .image(0, 0, 2, 1, {1, 3})
                               .trailer();
    GifAnimation animation;
    ASSERT_EQ(animation.load(gif, false), 4);
    animation.showFrame(1);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Red, Green}));
    animation.showFrame(2);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Red, Green}));
    animation.showFrame(3);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Green, Green}));
    // The same palette without transparency shows index 3's real colour.
    animation.showFrame(4);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Red, Blue}));
}

// Frame 2's disposal 2 clears its 90 x 130 rectangle to transparent before frame 3 is drawn, and
// frame 3 itself draws only a transparent pixel at (0, 0).
TEST(FrameComposition, DisposalTwoLeavesATransparentHole)
{
    const QByteArray gif = GifBuilder(150, 143, Rgb)
                               .control(10, 1)
                               .solid(0, 0, 150, 143, 1)
                               .control(10, 2)
                               .solid(46, 4, 90, 130, 2)
                               .control(10, 1, 0)
                               .solid(0, 0, 1, 1, 0)
                               .trailer();
    GifAnimation animation;
    ASSERT_EQ(animation.load(gif, false), 3);
    ASSERT_TRUE(animation.hasMask());
    animation.showFrame(1);
    animation.showFrame(2);
    EXPECT_EQ(animation.pixel(46, 4), Green);
    animation.showFrame(3);
    EXPECT_EQ(animation.pixel(46, 4), GifCanvas::Transparent);
    // (135, 133) is the cleared rectangle's last pixel; 45, 136 and 134 lie just outside it.
    EXPECT_EQ(animation.pixel(135, 133), GifCanvas::Transparent);
    EXPECT_EQ(animation.pixel(45, 4), Red);
    EXPECT_EQ(animation.pixel(136, 4), Red);
    EXPECT_EQ(animation.pixel(46, 134), Red);
}

// Frame 2's disposal 3 puts frame 1's picture back, transparent pixels included; frame 3's single
// pixel is transparent, so the picture matches the one before.
TEST(FrameComposition, DisposalThreePutsThePictureBackMaskIncluded)
{
    const QByteArray gif = GifBuilder(3, 1, Rgb)
                               .control(10, 1, 0)
                               .image(0, 0, 2, 1, {1, 0})
                               .control(10, 3)
                               .image(0, 0, 3, 1, {2, 2, 3})
                               .control(10, 1, 0)
                               .image(2, 0, 1, 1, {0})
                               .trailer();
    GifAnimation animation;
    ASSERT_EQ(animation.load(gif, false), 3);
    animation.showFrame(1);
    const std::vector<quint32> before = Picture(animation);
    EXPECT_EQ(before, (std::vector<quint32>{Red, GifCanvas::Transparent, GifCanvas::Transparent}));
    animation.showFrame(2);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Green, Green, Blue}));
    animation.showFrame(3);
    EXPECT_EQ(Picture(animation), before);
}

// Disposal 2 on every frame needs no canvas: each frame is drawn alone over transparency.
TEST(FrameComposition, FrameOneStartsAfreshAndAnimationOfDisposalTwoFramesDrawsEachAlone)
{
    const QByteArray gif = GifBuilder(3, 1, Rgb)
                               .control(10, 2)
                               .image(0, 0, 1, 1, {1})
                               .control(10, 2)
                               .image(2, 0, 1, 1, {2})
                               .trailer();
    GifAnimation animation;
    ASSERT_EQ(animation.load(gif, false), 2);
    ASSERT_FALSE(animation.hasCanvas());
    animation.showFrame(1);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Red, 0, 0}));
    animation.showFrame(2);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{0, 0, Green}));
    EXPECT_EQ(animation.shownRect().x, 2);
    EXPECT_EQ(animation.shownRect().width, 1);
    // Frame 0 shows nothing, so the shown rectangle becomes empty.
    animation.showFrame(0);
    EXPECT_EQ(animation.shownRect().width, 0);
    // Going back to frame 1 starts afresh, without frame 2's green pixel.
    animation.showFrame(1);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Red, 0, 0}));
}

TEST(FrameComposition, IndicesBeyondAShortTableAreOpaqueBlack)
{
    // Frame 1 uses a full 256-colour table; frame 2's local table has two
    // colours and pixels of index 5: black, never frame 1's colour 5.
    std::vector<quint32> full(256, 0x00FF00);
    const QByteArray gif = GifBuilder(2, 1, full)
                               .control(10, 1)
                               .image(0, 0, 2, 1, {5, 5})
                               .control(10, 1)
                               .image(0, 0, 2, 1, {1, 5}, {0x000000, 0xFF0000})
                               .trailer();
    GifAnimation animation;
    ASSERT_EQ(animation.load(gif, false), 2);
    animation.showFrame(1);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Green, Green}));
    animation.showFrame(2);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Red, Opaque}));
}

// Frame 1 is {Red, Green, Blue}, and frame 2 puts Blue at 0, giving a symmetric {Blue, Green,
// Blue}.
TEST(FrameComposition, MirroringFlipsTheComposedPictureToo)
{
    const QByteArray gif = GifBuilder(3, 1, Rgb)
                               .control(10, 1)
                               .image(0, 0, 3, 1, {1, 2, 3})
                               .control(10, 3)
                               .image(0, 0, 1, 1, {3})
                               .control(10, 1)
                               .image(2, 0, 1, 1, {1})
                               .trailer();
    GifAnimation animation;
    ASSERT_EQ(animation.load(gif, false), 3);
    animation.showFrame(1);
    animation.showFrame(2);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Blue, Green, Blue}));
    animation.setMirrorStyle(GifAnimation::MirrorLeftRight);
    // Changing the mirror style keeps the shown frame.
    EXPECT_EQ(animation.shownFrame(), 2);
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Blue, Green, Blue}));
    // Frame 2's restore puts back frame 1 mirrored; frame 3 now lies at 0.
    animation.showFrame(3);
    // Frame 2's restore brings back mirrored frame 1, {Blue, Green, Red}; frame 3's red pixel, now
    // at 0, gives {Red, Green, Red}.
    EXPECT_EQ(Picture(animation), (std::vector<quint32>{Red, Green, Red}));
}

} // namespace
