/*
 * Checks TestPatternCamera under a VirtualClock, collecting every FrameCaptured signal in Filmed.
 * Frames come only between StartCapture and StopCapture or CloseCapture, at one per 100 ms of
 * virtual time. Each frame is BmpFrame::Bytes long and decodes to 160 by 120. The static Pattern
 * draws frame n directly, so the bar positions and the player's name in the bottom band can be
 * checked without a clock.
 */
#include "platform/test_pattern_camera.h"

#include "doubles/virtual_clock.h"
#include "platform/bmp_frame.h"

#include <QImage>
#include <QList>

#include <gtest/gtest.h>

namespace {

struct Filmed {
    explicit Filmed(Camera& camera)
    {
        QObject::connect(&camera, &Camera::FrameCaptured, [this](const QByteArray& frame) { frames.append(frame); });
    }
    QList<QByteArray> frames;
};

// Pixels of the name's band bright enough to be the lettering.
int LetteringPixels(const QImage& picture)
{
    int count = 0;
    // Rows from 88 to the bottom form the name band. A grey level above 160 counts as lettering,
    // so an empty name must give zero.
    for (int y = 88; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += qGray(picture.pixel(x, y)) > 160 ? 1 : 0;
    return count;
}

TEST(TestPatternCamera, FilmsTenFramesASecondWhileStarted)
{
    VirtualClock clock;
    TestPatternCamera camera(clock, QStringLiteral("player one"));
    Filmed filmed(camera);
    camera.InitCapture();
    camera.SetCaptureOptions(true, true, 2, false);

    clock.advanceBy(500);
    EXPECT_TRUE(filmed.frames.isEmpty()) << "nothing before the start";

    ASSERT_EQ(camera.StartCapture(), Camera::Running);
    // Ten frames for 1000 ms: one per 100 ms.
    clock.advanceBy(1000);
    ASSERT_EQ(filmed.frames.size(), 10);
    for (const QByteArray& frame : filmed.frames) {
        ASSERT_EQ(frame.size(), BmpFrame::Bytes);
        EXPECT_EQ(BmpFrame::Decode(frame).size(), QSize(160, 120));
    }
    EXPECT_NE(filmed.frames[0], filmed.frames[1]) << "the bars move";

    camera.StopCapture();
    clock.advanceBy(1000);
    EXPECT_EQ(filmed.frames.size(), 10);

    ASSERT_EQ(camera.StartCapture(), Camera::Running);
    // 300 ms after the restart add three frames, 13 in all.
    clock.advanceBy(300);
    EXPECT_EQ(filmed.frames.size(), 13) << "a stopped camera starts again";

    // CloseCapture stops frames just as StopCapture does.
    camera.CloseCapture();
    clock.advanceBy(1000);
    EXPECT_EQ(filmed.frames.size(), 13);
}

TEST(TestPatternCamera, NamesItsFormatAndKeepsTheMode)
{
    VirtualClock clock;
    TestPatternCamera camera(clock, QString());
    EXPECT_EQ(camera.VideoFormat(), QByteArray("BMP24 160x120"));
    EXPECT_EQ(camera.CaptureMode(), 2);
    camera.SetCaptureOptions(true, true, 7, false);
    EXPECT_EQ(camera.CaptureMode(), 7);
}

TEST(TestPatternCamera, ShowsBarsAndThePlayersName)
{
    const QImage named = TestPatternCamera::Pattern(0, QStringLiteral("东风 player"));
    const QImage unnamed = TestPatternCamera::Pattern(0, QString());
    ASSERT_EQ(named.size(), QSize(160, 120));
    EXPECT_GT(LetteringPixels(named), 20);
    EXPECT_EQ(LetteringPixels(unnamed), 0);

    // The first bar is white and the last black; the bars move two pixels a
    // frame to the left.
    EXPECT_EQ(named.pixel(0, 10), qRgb(255, 255, 255));
    EXPECT_EQ(named.pixel(159, 10), qRgb(0, 0, 0));
    const QImage next = TestPatternCamera::Pattern(1, QString());
    // Frame 1 shifts everything two pixels left, so x 18 shows yellow where frame 0 still shows
    // the white first bar.
    EXPECT_EQ(next.pixel(18, 10), qRgb(255, 255, 0)) << "yellow starts at 20, now at 18";
    EXPECT_EQ(unnamed.pixel(18, 10), qRgb(255, 255, 255));
}

} // namespace
