// GIFs far larger than the win animations: a ticker (one full frame, then
// thin strips), a full-frame screen capture and one big picture. Their
// image data comes from our own encoder, since literal-only data for
// millions of pixels would make the files, and the tests, slow.

#include "anigif/frame_store.h"
#include "anigif/gif_animation.h"
#include "anigif/gif_frame_writer.h"
#include "anigif/scale_calc.h"

#include "control_fixture.h"

#include <QImage>

namespace {

// Colour i of the global table; the red channel alone tells indices apart.
quint32 PaletteColor(int i)
{
    return quint32(i) << 16 | quint32((i * 7) & 0xFF) << 8 | quint32((i * 13) & 0xFF);
}

std::vector<quint32> FullPalette()
{
    std::vector<quint32> colors;
    for (int i = 0; i < 256; ++i)
        colors.push_back(PaletteColor(i));
    return colors;
}

QRgb Shown(int index)
{
    return 0xFF000000 | PaletteColor(index);
}

// The image descriptor and data of a width x height frame at left, top,
// index(x, y) at each pixel.
template <typename IndexAt>
QByteArray EncodedImage(int left, int top, int width, int height, IndexAt index)
{
    std::vector<quint8> indices(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            indices[size_t(y) * width + x] = index(x, y);
    }
    GifFrameRecord frame;
    frame.Width = width;
    frame.Height = height;
    const QByteArray gif = GifFrameWriter::GetFramePicture(FrameView{indices.data(), width, height}, frame, {});
    // Header, screen descriptor and the 256-entry table come first; the
    // trailer ends the file.
    constexpr qsizetype ImageStart = 6 + 7 + 3 * 256;
    QByteArray image = gif.mid(ImageStart, gif.size() - ImageStart - 1);
    image[1] = char(left & 0xFF);
    image[2] = char(left >> 8);
    image[3] = char(top & 0xFF);
    image[4] = char(top >> 8);
    return image;
}

// The image with a local colour table of 256 entries.
QByteArray WithLocalColors(QByteArray image, const std::vector<quint32>& colors)
{
    constexpr qsizetype DescriptorSize = 10;
    constexpr char LocalTable256 = char(0x87);
    image[DescriptorSize - 1] = LocalTable256;
    QByteArray table;
    for (const quint32 color : colors) {
        table.append(char(color >> 16));
        table.append(char(color >> 8));
        table.append(char(color));
    }
    return image.insert(DescriptorSize, table);
}

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int FrameCount = 100;
constexpr int TickerHeight = 16;
// Hundredths of a second; 50 ms is also the control's shortest delay.
constexpr int Delay = 5;
constexpr qint64 DelayMs = 50;

// Top of ticker strip k (2..100): they wander over the screen, some overlapping.
int TickerTop(int k)
{
    return ((k - 2) * 37) % (ScreenHeight - TickerHeight);
}

// Four bands across every frame, so a frame drawn shifted or flipped shows.
quint8 TickerIndex(int k, int x)
{
    return quint8(k + x / 256);
}

// Encoding a hundred full frames would take most of the test's time: the
// capture has seven distinct frames of indices, and each frame's local
// colour table turns them by k, so every frame differs from its neighbours
// in indices and colours alike.
constexpr int CapturePatterns = 7;

quint8 CaptureIndex(int k, int x, int y)
{
    return quint8(17 * (k % CapturePatterns) + x / 128 + (y / 96) * 8);
}

std::vector<quint32> CaptureColors(int k)
{
    std::vector<quint32> colors;
    for (int i = 0; i < 256; ++i)
        colors.push_back(PaletteColor((i + k) & 0xFF));
    return colors;
}

QRgb CaptureShown(int k, int x, int y)
{
    return Shown((CaptureIndex(k, x, y) + k) & 0xFF);
}

class LargeGif : public ControlTest {
protected:
    LargeGif()
    {
        control->setStretch(StretchGifSize);
        control->setMinFrameDelay(ucAniGIF::DefaultMinFrameDelay);
    }

    QImage Render() const
    {
        QImage image(control->size(), QImage::Format_ARGB32);
        image.fill(0);
        control->render(&image);
        return image;
    }

    // Loads as the control does by default: frame 1 at once, the rest
    // built a moment later.
    void Load(const QByteArray& gif)
    {
        ASSERT_TRUE(control->LoadAnimatedGIF_Array(gif));
        clock.advanceBy(ucAniGIF::DelayedStartMs);
        ASSERT_FALSE(control->animation().framesPending());
    }

    // Plays on in virtual time until frame k is shown, checking each frame
    // stays for its delay.
    void PlayTo(int k)
    {
        while (control->CurrentFrame() != k) {
            const int current = control->CurrentFrame();
            const int next = current == control->FrameCount() ? 1 : current + 1;
            ASSERT_EQ(TimeToNextFrame(), DelayMs) << "after frame " << current;
            ASSERT_EQ(control->CurrentFrame(), next);
        }
    }
};

TEST_F(LargeGif, TickerOfThinStripsOverOneFullFrame)
{
    GifBuilder builder(ScreenWidth, ScreenHeight, FullPalette());
    builder.netscape(0).control(Delay, 1);
    builder.raw(EncodedImage(0, 0, ScreenWidth, ScreenHeight, [](int x, int) { return TickerIndex(1, x); }));
    for (int k = 2; k <= FrameCount; ++k) {
        builder.control(Delay, 1);
        builder.raw(EncodedImage(0, TickerTop(k), ScreenWidth, TickerHeight,
                                 [k](int x, int) { return TickerIndex(k, x); }));
    }
    Load(builder.trailer());
    ASSERT_EQ(control->FrameCount(), FrameCount);
    EXPECT_TRUE(control->animation().hasCanvas());
    EXPECT_EQ(control->animation().store().byteCount(),
              qint64(ScreenWidth) * ScreenHeight + qint64(FrameCount - 1) * ScreenWidth * TickerHeight);
    EXPECT_EQ(control->size(), QSize(ScreenWidth, ScreenHeight));

    // The newest strip covering a row shows there; rows no strip has
    // covered yet still show frame 1.
    const auto expected = [](int shown, int x, int y) {
        int index = TickerIndex(1, x);
        for (int k = 2; k <= shown; ++k) {
            if (y >= TickerTop(k) && y < TickerTop(k) + TickerHeight)
                index = TickerIndex(k, x);
        }
        return Shown(index);
    };
    for (const int shown : {1, 2, 3, 40, FrameCount}) {
        PlayTo(shown);
        const QImage image = Render();
        const int top = shown == 1 ? 0 : TickerTop(shown);
        for (const QPoint probe : {QPoint(0, top), QPoint(300, top + TickerHeight - 1), QPoint(ScreenWidth - 1, top),
                                   QPoint(700, ScreenHeight - 1), QPoint(ScreenWidth - 1, top + TickerHeight),
                                   QPoint(5, 757)}) {
            EXPECT_EQ(image.pixel(probe), expected(shown, probe.x(), probe.y()))
                << "frame " << shown << " at " << probe.x() << "," << probe.y();
        }
    }
    // The next pass starts again from frame 1 alone.
    PlayTo(1);
    EXPECT_EQ(Render().pixel(300, TickerTop(FrameCount)), Shown(TickerIndex(1, 300)));

    // Upside down, frame 2's strip lies at the mirrored rows.
    PlayTo(2);
    control->setMirrored(GifAnimation::MirrorUpsideDown);
    const QImage mirrored = Render();
    const int bottomRow = ScreenHeight - 1 - TickerTop(2);
    EXPECT_EQ(mirrored.pixel(600, bottomRow), Shown(TickerIndex(2, 600)));
    EXPECT_EQ(mirrored.pixel(600, bottomRow - TickerHeight), Shown(TickerIndex(1, 600)));
    EXPECT_EQ(mirrored.pixel(600, TickerTop(2)), Shown(TickerIndex(1, 600)));
}

TEST_F(LargeGif, FullFrameCaptureOfAHundredFrames)
{
    std::vector<QByteArray> patterns;
    for (int p = 0; p < CapturePatterns; ++p)
        patterns.push_back(EncodedImage(0, 0, ScreenWidth, ScreenHeight,
                                        [p](int x, int y) { return CaptureIndex(p, x, y); }));
    GifBuilder builder(ScreenWidth, ScreenHeight, FullPalette());
    builder.netscape(0);
    for (int k = 1; k <= FrameCount; ++k) {
        builder.control(Delay, 1);
        builder.raw(WithLocalColors(patterns[size_t(k % CapturePatterns)], CaptureColors(k)));
    }
    Load(builder.trailer());
    ASSERT_EQ(control->FrameCount(), FrameCount);
    EXPECT_EQ(control->animation().store().byteCount(), qint64(FrameCount) * ScreenWidth * ScreenHeight);

    for (const int shown : {1, 2, 51, FrameCount}) {
        PlayTo(shown);
        const QImage image = Render();
        for (const QPoint probe : {QPoint(0, 0), QPoint(ScreenWidth - 1, 0), QPoint(130, 100),
                                   QPoint(ScreenWidth - 1, ScreenHeight - 1), QPoint(0, ScreenHeight - 1)}) {
            EXPECT_EQ(image.pixel(probe), CaptureShown(shown, probe.x(), probe.y()))
                << "frame " << shown << " at " << probe.x() << "," << probe.y();
        }
    }

    // The exported frame is the last one, whole.
    GifAnimation exported;
    ASSERT_EQ(exported.load(control->AnimatedGIF().gifBytes(), false), 1);
    const FrameView pixels = exported.store().frame(1);
    ASSERT_EQ(pixels.width, ScreenWidth);
    ASSERT_EQ(pixels.height, ScreenHeight);
    EXPECT_EQ(pixels.row(767)[1023], CaptureIndex(FrameCount, 1023, 767));
    EXPECT_EQ(pixels.row(100)[130], CaptureIndex(FrameCount, 130, 100));
}

TEST_F(LargeGif, PictureOfFourThousandSquare)
{
    constexpr int Side = 4000;
    constexpr int Block = 500;
    const auto index = [](int x, int y) { return quint8(x / Block + (y / Block) * 8); };
    GifBuilder builder(Side, Side, FullPalette());
    builder.raw(EncodedImage(0, 0, Side, Side, index));
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(builder.trailer().bytes()));
    ASSERT_EQ(control->FrameCount(), 1);
    // Drawn alone: only its indices are kept.
    EXPECT_FALSE(control->animation().hasCanvas());
    EXPECT_TRUE(control->animation().canvas().isNull());
    EXPECT_EQ(control->animation().store().byteCount(), qint64(Side) * Side);
    EXPECT_EQ(control->size(), QSize(Side, Side));
    // A single frame never animates.
    EXPECT_EQ(TimeToNextFrame(200), -1);

    const QPoint probes[] = {{0, 0}, {Side - 1, 0}, {Side - 1, Side - 1}, {0, Side - 1}, {2250, 1749}, {499, 500}};
    const QImage image = Render();
    for (const QPoint probe : probes)
        EXPECT_EQ(image.pixel(probe), Shown(index(probe.x(), probe.y()))) << probe.x() << "," << probe.y();

    control->setMirrored(GifAnimation::MirrorLeftRight);
    const QImage mirrored = Render();
    for (const QPoint probe : probes) {
        EXPECT_EQ(mirrored.pixel(probe), Shown(index(Side - 1 - probe.x(), probe.y())))
            << probe.x() << "," << probe.y();
    }
}

} // namespace
