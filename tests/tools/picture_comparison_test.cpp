/*
 * Tests the picture comparison by writing two-frame GIFs with WriteGif, decoding the bytes with
 * DecodePicture and comparing a committed decode against a changed one with ComparePictures. Each
 * case starts from a fresh TwoFrames picture, applies one change and checks the pass verdict, the
 * count of differing pixels, the largest channel difference and the mismatch text. Cases that
 * change size, frame count, delay or loop count expect zero pixel counts and only a mismatch
 * message. Separate tests cover colours under fully transparent pixels and input that is no
 * picture at all.
 */
#include "picture_generator/gif_writer.h"
#include "picture_generator/picture_comparison.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>

namespace {

constexpr QRgb Blue = 0xFF1464B4;    // (20, 100, 180)
constexpr QRgb Orange = 0xFFC8963C;  // (200, 150, 60)

// Two full-screen frames with few enough colours that the GIF keeps them
// exactly: blue and orange halves, then a light square over them.
GifPicture TwoFrames()
{
    GifPicture picture;
    picture.screen = QSize(40, 30);
    picture.loopCount = 0;
    QImage first(picture.screen, QImage::Format_ARGB32);
    first.fill(Blue);
    QPainter(&first).fillRect(20, 0, 20, 30, QColor::fromRgb(Orange));
    QImage second = first.copy();
    QPainter(&second).fillRect(5, 5, 10, 10, QColor(250, 250, 250));
    // The third field is the delay in centiseconds, so 10 and 50 stand for 100 ms and 500 ms; the
    // delay case's message shows 500 ms for the second frame.
    picture.frames.push_back(GifFrame{first, QPoint(0, 0), 10, 1});
    picture.frames.push_back(GifFrame{second, QPoint(0, 0), 50, 1});
    return picture;
}

QByteArray GifBytes(const GifPicture& picture)
{
    // The folder and its file are removed when the function returns, so the bytes are read before
    // that; a failed write or open yields an empty array, which Decoded then reports as a failed
    // expectation.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.gif"));
    QFile file(path);
    if (!WriteGif(path, picture) || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

DecodedPicture Decoded(const QByteArray& bytes)
{
    QString error;
    const std::optional<DecodedPicture> picture = DecodePicture(bytes, &error);
    EXPECT_TRUE(picture.has_value()) << error.toStdString();
    // An empty DecodedPicture lets the test carry on after the failed expectation instead of
    // throwing from value().
    return picture.value_or(DecodedPicture{});
}

struct ChangeCase {
    const char* what;
    std::function<void(GifPicture&)> change;
    bool passes;
    qint64 differingPixels;
    int largestDifference;
    const char* mismatch;
};

TEST(ComparePictures, LetsRasteriserDriftPassAndCatchesRealChanges)
{
    // Each row gives the change, whether it should pass, the expected differing-pixel count,
    // largest difference and mismatch text. The recoloured square at (25, 20) in the second frame
    // lies in the orange half, where blue 180 against 60 differs by 120. The faint change moves
    // the blue half's red from 20 to 30 over 20 x 30 = 600 pixels: only 10 levels, but too many
    // pixels to pass.
    const ChangeCase cases[] = {
        {"the same picture", [](GifPicture&) {}, true, 0, 0, ""},
        {"three edge pixels eight levels off",
         [](GifPicture& p) {
             QImage& image = p.frames[0].image;
             // Against blue (20, 100, 180) the red channel 0x1C is 28, eight levels up; the pixel
             // at (30, 20) lies in the orange half with red 0xD0, 208 against 200, so three pixels
             // differ by at most 8.
             image.setPixel(1, 1, 0xFF1C64B4);
             image.setPixel(2, 1, 0xFF1C64B4);
             image.setPixel(30, 20, 0xFFD0963C);
         },
         true, 3, 8, ""},
        // 36 pixels are 1.5% of the picture, but their colour is wrong.
        {"a recoloured square",
         [](GifPicture& p) { QPainter(&p.frames[1].image).fillRect(25, 20, 6, 6, QColor(200, 150, 180)); }, false, 36,
         120, ""},
        {"a faint change over half a frame",
         [](GifPicture& p) { QPainter(&p.frames[0].image).fillRect(0, 0, 20, 30, QColor(30, 100, 180)); }, false,
         600, 10, ""},
        {"a pixel turned transparent", [](GifPicture& p) { p.frames[0].image.setPixel(0, 0, 0u); }, false, 1, 255,
         ""},
        {"a wider picture",
         [](GifPicture& p) {
             // One column wider on every frame: the comparison then reports only the size and
             // counts no pixels.
             p.screen = QSize(41, 30);
             for (GifFrame& frame : p.frames) {
                 QImage wider(p.screen, QImage::Format_ARGB32);
                 wider.fill(Orange);
                 QPainter(&wider).drawImage(0, 0, frame.image);
                 frame.image = wider;
             }
         },
         false, 0, 0, "size 40x30, drawn 41x30"},
        {"an extra frame", [](GifPicture& p) { p.frames.push_back(p.frames[0]); }, false, 0, 0,
         "2 frames, drawn 3"},
        {"a longer delay", [](GifPicture& p) { p.frames[1].delayCs = 60; }, false, 0, 0,
         "frame 2 shows 500 ms, drawn 600 ms"},
        {"a picture that stops after three loops", [](GifPicture& p) { p.loopCount = 3; }, false, 0, 0,
         "loop count -1, drawn 3"},
    };
    // Decoded once and compared with each changed version; it was written with loopCount 0, which
    // the loop-count row's message reports as -1.
    const DecodedPicture committed = Decoded(GifBytes(TwoFrames()));
    ASSERT_EQ(committed.frames.size(), 2u);
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes its own fresh copy, so no change carries into the next case.
        GifPicture changed = TwoFrames();
        c.change(changed);
        const PictureDifference difference = ComparePictures(committed, Decoded(GifBytes(changed)));
        EXPECT_EQ(difference.withinTolerance(), c.passes);
        EXPECT_EQ(difference.differingPixels, c.differingPixels);
        EXPECT_EQ(difference.largestDifference, c.largestDifference);
        EXPECT_EQ(difference.mismatch.toStdString(), c.mismatch);
    }
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An encoder may keep any colour under a fully transparent pixel.
TEST(ComparePictures, ColoursUnderTransparentPixelsAreNotCompared)
{
    QImage black(8, 8, QImage::Format_ARGB32);
    // Both images are fully transparent but differ in RGB; the result counts all 8 x 8 = 64 pixels
    // and still finds them identical.
    black.fill(0x00000000u);
    QImage red = black.copy();
    red.fill(0x00FF0000u);
    const PictureDifference difference = ComparePictures(Decoded(PngBytes(black)), Decoded(PngBytes(red)));
    EXPECT_TRUE(difference.identical());
    EXPECT_EQ(difference.pixels, 64);
}

TEST(DecodePicture, RejectsWhatIsNotAPicture)
{
    QString error;
    // The failed decode must also leave a message in error.
    EXPECT_FALSE(DecodePicture(QByteArray("not a picture"), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
