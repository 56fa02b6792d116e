/*
 * Checks VideoFrameView by feeding it BMP-encoded 160 by 120 frames through ShowFrame and reading
 * back what it paints with grab. The view scales the last good picture to its size, is black
 * before any frame, and counts shown and refused frames. SetShowFlag1(true) switches from
 * nearest-pixel to smooth scaling, which must be redone for each new frame and size.
 */
#include "platform/video_frame_view.h"

#include "platform/bmp_frame.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A frame of four quarters: red, green / blue, white.
QByteArray QuartersFrame()
{
    QImage picture(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            picture.setPixel(x, y, x < 80 ? (y < 60 ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                                          : (y < 60 ? qRgb(0, 255, 0) : qRgb(255, 255, 255)));
    return BmpFrame::Encode(picture);
}

QByteArray PlainFrame(QRgb colour)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(colour);
    return BmpFrame::Encode(picture);
}

QRgb Drawn(VideoFrameView& view, int x, int y)
{
    return view.grab().toImage().pixel(x, y);
}

TEST(VideoFrameView, PaintsTheFrameScaledToItsSize)
{
    VideoFrameView view;
    // At 276 by 215 the seams of the 160 by 120 frame fall at x = 80 × 276/160 = 138 and y = 60 ×
    // 215/120 = 107.5. The points below sit just either side of them.
    view.resize(276, 215);
    view.ShowFrame(QuartersFrame());

    struct Case {
        const char* where;
        QPoint at;
        QRgb colour;
    };
    const Case cases[] = {
        {"top left corner", {0, 0}, qRgb(255, 0, 0)},
        {"just left of the middle, top", {136, 106}, qRgb(255, 0, 0)},
        {"just right of the middle, top", {139, 106}, qRgb(0, 255, 0)},
        {"just left of the middle, bottom", {136, 109}, qRgb(0, 0, 255)},
        {"bottom right corner", {275, 214}, qRgb(255, 255, 255)},
    };
    const QImage drawn = view.grab().toImage();
    ASSERT_EQ(drawn.size(), QSize(276, 215));
    for (const Case& c : cases)
        EXPECT_EQ(drawn.pixel(c.at), c.colour) << c.where;
    EXPECT_EQ(view.framesShown(), 1);
    EXPECT_EQ(view.lastPicture().size(), QSize(160, 120));
}

TEST(VideoFrameView, IsBlackBeforeTheFirstFrame)
{
    VideoFrameView view;
    view.resize(100, 80);
    EXPECT_EQ(Drawn(view, 50, 40), qRgb(0, 0, 0));
    EXPECT_TRUE(view.lastPicture().isNull());
}

TEST(VideoFrameView, BadBytesKeepTheLastGoodPictureAndAreCounted)
{
    VideoFrameView view;
    view.resize(160, 120);
    view.ShowFrame(PlainFrame(qRgb(0, 128, 255)));
    QByteArray lying = PlainFrame(qRgb(255, 0, 0));
    lying[22] = '\x7f'; // a height the bytes do not hold
    // Four bad inputs: empty bytes, "BM" alone, a frame whose height does not match its bytes, and
    // a good frame cut to 1000 bytes. Each must be refused without replacing the picture.
    const QByteArray bad[] = {QByteArray(), QByteArray("BM"), lying, PlainFrame(qRgb(255, 0, 0)).left(1000)};
    for (const QByteArray& bytes : bad)
        view.ShowFrame(bytes);

    EXPECT_EQ(Drawn(view, 80, 60), qRgb(0, 128, 255));
    EXPECT_EQ(view.framesShown(), 1);
    EXPECT_EQ(view.framesRefused(), 4);

    // A good frame after the refusals is shown again, so a refusal does not stick.
    view.ShowFrame(PlainFrame(qRgb(10, 20, 30)));
    EXPECT_EQ(Drawn(view, 80, 60), qRgb(10, 20, 30));
    EXPECT_EQ(view.framesShown(), 2);
}

TEST(VideoFrameView, SmoothScalingBlendsWhereQuartersMeet)
{
    VideoFrameView view;
    // At 640 wide the scale is 4, so x 318 falls just left of the red-green seam at source x 80.
    // Nearest scaling gives pure red there, while smooth scaling mixes in green.
    view.resize(640, 480);
    view.ShowFrame(QuartersFrame());
    // Nearest pixels: pure red right at the seam; smooth: a blend there.
    EXPECT_EQ(Drawn(view, 318, 100), qRgb(255, 0, 0));
    view.SetShowFlag1(true);
    const QRgb blended = Drawn(view, 318, 100);
    EXPECT_GT(qGreen(blended), 0);
    EXPECT_LT(qRed(blended), 255);
}

TEST(VideoFrameView, SmoothPictureFollowsEachNewFrameAndSize)
{
    VideoFrameView view;
    // Smooth scaling is on before any frame or size, so the smooth picture must be built from each
    // frame as it arrives.
    view.SetShowFlag1(true);
    view.resize(276, 215);
    view.ShowFrame(QuartersFrame());
    EXPECT_EQ(Drawn(view, 10, 10), qRgb(255, 0, 0));

    view.ShowFrame(PlainFrame(qRgb(0, 128, 255)));
    EXPECT_EQ(Drawn(view, 10, 10), qRgb(0, 128, 255));

    // After the resize, the bottom-right corner must show the latest frame's colour at the new
    // size.
    view.resize(434, 341);
    const QImage drawn = view.grab().toImage();
    ASSERT_EQ(drawn.size(), QSize(434, 341));
    EXPECT_EQ(drawn.pixel(433, 340), qRgb(0, 128, 255));
}

} // namespace
