#include "video/zoom_video_windows.h"

#include "doubles/screenshot.h"
#include "doubles/table_world.h"
#include "platform/bmp_frame.h"
#include "platform/video_frame_view.h"
#include "ui/picture_resources.h"
#include "video/video_state.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QByteArray SolidFrame(const QColor& colour)
{
    QImage picture(BmpFrame::Width, BmpFrame::Height, QImage::Format_RGB32);
    picture.fill(colour);
    return BmpFrame::Encode(picture);
}

using Step = ZoomVideoWindow::Step;

// A table window at (100, 50) on a screen of the given scale, and the four
// zoom windows over it.
struct ZoomWorld {
    explicit ZoomWorld(float scale)
        : world(scale)
    {
        world.form.setGeometry(100, 50, static_cast<int>(1024 * scale), static_cast<int>(768 * scale));
    }
    double Px(double twips) const { return twips * world.state.scale.ScaleX / 15.0; }
    ZoomVideoWindow& Open(int seat)
    {
        zoom.ToggleZoom(seat);
        return *zoom.Window(seat);
    }

    TableWorld world;
    ZoomVideoWindows zoom{{world.state.video, world.state.scale, world.pictures, world.state.pictureIds, world.form,
                           world.clock}};
};

void ExpectButtons(ZoomVideoWindow& window, const std::array<double, 3>& lefts, double top, double width,
                   double height)
{
    for (int i = 0; i < 3; ++i) {
        const QRectF placed = window.button(i).exactGeometry();
        EXPECT_NEAR(placed.left(), lefts[static_cast<std::size_t>(i)], 1e-6) << "button " << i;
        EXPECT_NEAR(placed.top(), top, 1e-6) << "button " << i;
        EXPECT_NEAR(placed.width(), width, 1e-6) << "button " << i;
        EXPECT_NEAR(placed.height(), height, 1e-6) << "button " << i;
    }
}

struct ScaleCase {
    float scale;
    int table;                  // the picture set: 870 or 873
    QSize small, middle, large; // window sizes in pixels
};
const ScaleCase ScaleCases[] = {
    {1.0f, 870, {175, 138}, {276, 215}, {434, 341}},
    {TableWorld::SmallScale, 873, {137, 108}, {216, 168}, {339, 266}},
};

} // namespace

// The window opens at the middle size with its picture, whatever size it had
// before it was closed, and each step has its size and picture at both scales.
TEST(ZoomVideoWindowTest, OpensAtTheMiddleSizeAndStepsThroughThreeSizes)
{
    for (const ScaleCase& c : ScaleCases) {
        SCOPED_TRACE(c.scale);
        ZoomWorld w(c.scale);
        ZoomVideoWindow& window = w.Open(2);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.isWindow());
        EXPECT_EQ(window.size(), c.middle);
        EXPECT_EQ(window.background().resourceId(), c.table + 1);
        EXPECT_EQ(window.background().geometry(), window.rect());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Form1"));
        EXPECT_EQ(window.vshow().geometry(),
                  QRect(qRound(w.Px(150)), qRound(w.Px(240)), qRound(w.Px(3840)), qRound(w.Px(2880))));
        EXPECT_TRUE(window.vshow().ShowFlag0());
        EXPECT_TRUE(window.vshow().ShowFlag1());
        // Built with the lefts the load steps compute.
        ExpectButtons(window, {w.Px(3765), w.Px(3427.5), w.Px(3090)}, 0, w.Px(225), w.Px(240));

        window.ImgCmd_Click(ZoomVideoWindow::EnlargeButton);
        EXPECT_EQ(window.size(), c.large);
        EXPECT_EQ(window.background().resourceId(), c.table + 2);
        EXPECT_EQ(window.vshow().geometry(),
                  QRect(qRound(w.Px(240)), qRound(w.Px(480)), qRound(w.Px(6000)), qRound(w.Px(4500))));
        window.ImgCmd_Click(ZoomVideoWindow::ShrinkButton);
        window.ImgCmd_Click(ZoomVideoWindow::ShrinkButton);
        EXPECT_EQ(window.size(), c.small);
        EXPECT_EQ(window.background().resourceId(), c.table);

        // Closed at the small size, opened again at the middle one.
        window.ImgCmd_Click(ZoomVideoWindow::CloseButton);
        EXPECT_FALSE(w.zoom.IsShown(2));
        EXPECT_EQ(w.zoom.Window(2), nullptr);
        ZoomVideoWindow& again = w.Open(2);
        EXPECT_EQ(again.size(), c.middle);
        EXPECT_EQ(again.background().resourceId(), c.table + 1);
    }
}

TEST(ZoomVideoWindowTest, ShrinkEnlargeEnlargeShrinkComesBackToTheMiddleButtons)
{
    for (const ScaleCase& c : ScaleCases) {
        SCOPED_TRACE(c.scale);
        ZoomWorld w(c.scale);
        ZoomVideoWindow& window = w.Open(0);
        window.ImgCmd_Click(ZoomVideoWindow::ShrinkButton);
        ExpectButtons(window,
                      {w.Px(2625 - 80 - 150), w.Px(2625 - 80 - 150 - 60 - 150), w.Px(2625 - 80 - 3 * 150 - 2 * 60)},
                      30 * c.scale / 15.0, w.Px(150), w.Px(160));
        window.ImgCmd_Click(ZoomVideoWindow::EnlargeButton);
        window.ImgCmd_Click(ZoomVideoWindow::EnlargeButton);
        ExpectButtons(window,
                      {w.Px(6510 - 150 - 337.5), w.Px(6510 - 150 - 2 * 337.5 - 60),
                       w.Px(6510 - 150 - 3 * 337.5 - 2 * 60)},
                      80 * c.scale / 15.0, w.Px(337.5), w.Px(360));
        window.ImgCmd_Click(ZoomVideoWindow::ShrinkButton);
        EXPECT_EQ(window.size(), c.middle);
        ExpectButtons(window, {w.Px(3750), w.Px(3380), w.Px(3000)}, 0, w.Px(225), w.Px(240));
    }
}

// Where each window stands, in pixels of a table at (100, 50): opened by the
// zoom button, stepped to small (home) and to large (its corner).
TEST(ZoomVideoWindowTest, EachSeatsWindowOpensAndStepsToItsPlace)
{
    struct Case {
        int seat;
        QPoint opened, small, large;
    };
    // Table 1024 x 768 at (100, 50).
    const Case full[] = {
        {0, {269, 480}, {320, 519}, {151, 423}}, // home as opened; large bottom left
        {1, {218, 173}, {320, 211}, {151, 104}}, // large top left
        {2, {474, 173}, {729, 211}, {639, 104}}, // large top right
        {3, {730, 173}, {320, 211}, {151, 104}}, // home and corner as seat 1's
    };
    // Table 800 x 600 at (100, 50).
    const Case small[] = {
        {0, {232, 386}, {272, 416}, {140, 342}},
        {1, {192, 146}, {272, 176}, {140, 92}},
        {2, {392, 146}, {592, 176}, {521, 92}},
        {3, {592, 146}, {272, 176}, {140, 92}},
    };
    for (float scale : {1.0f, TableWorld::SmallScale}) {
        const auto& cases = scale == 1.0f ? full : small;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " seat " << c.seat);
            ZoomWorld w(scale);
            ZoomVideoWindow& window = w.Open(c.seat);
            EXPECT_EQ(window.pos(), c.opened);
            window.ImgCmd_Click(ZoomVideoWindow::ShrinkButton);
            EXPECT_EQ(window.pos(), c.small);
            window.ImgCmd_Click(ZoomVideoWindow::EnlargeButton);
            window.ImgCmd_Click(ZoomVideoWindow::EnlargeButton);
            EXPECT_EQ(window.pos(), c.large);
        }
    }
}

// At the ends of the steps a button changes nothing and draws nothing again.
TEST(ZoomVideoWindowTest, EnlargeAtTheLargestAndShrinkAtTheSmallestDoNothing)
{
    ZoomWorld w(1.0f);
    ZoomVideoWindow& window = w.Open(1);
    w.world.clock.advanceBy(200);
    struct Case {
        Step at;
        int button;
    };
    for (const Case& c : {Case{Step::Large, ZoomVideoWindow::EnlargeButton}, Case{Step::Small, ZoomVideoWindow::ShrinkButton}}) {
        while (true) {
            Step now{};
            ASSERT_TRUE(window.CurrentStep(now));
            if (now == c.at)
                break;
            window.ImgCmd_Click(c.button);
        }
        w.world.clock.advanceBy(200);
        window.move(300, 200);
        const QRect before = window.geometry();
        const int picture = window.background().resourceId();
        window.ImgCmd_Click(c.button);
        EXPECT_EQ(window.geometry(), before);
        EXPECT_EQ(window.background().resourceId(), picture);
        EXPECT_FALSE(w.zoom.Timer_Zoom().isEnabled());
    }
}

// The seat's last frame is drawn 100 ms after the window opened or resized;
// two windows resized within that time: only the last one is drawn.
TEST(ZoomVideoWindowTest, TheLastResizedWindowGetsItsFrameDrawnAfterATenthOfASecond)
{
    ZoomWorld w(1.0f);
    w.world.state.video.VideoFrame[1] = SolidFrame(QColor(200, 30, 30));
    w.world.state.video.VideoFrame[3] = SolidFrame(QColor(30, 200, 30));
    ZoomVideoWindow& left = w.Open(1);
    ZoomVideoWindow& right = w.Open(3);
    w.world.clock.advanceBy(99);
    EXPECT_EQ(right.vshow().framesShown(), 0);
    w.world.clock.advanceBy(1);
    EXPECT_EQ(right.vshow().framesShown(), 1);
    EXPECT_EQ(left.vshow().framesShown(), 0);
    EXPECT_EQ(w.zoom.ZoomSeat(), 3);

    left.ImgCmd_Click(ZoomVideoWindow::EnlargeButton);
    w.world.clock.advanceBy(50);
    right.ImgCmd_Click(ZoomVideoWindow::ShrinkButton);
    w.world.clock.advanceBy(100);
    EXPECT_EQ(left.vshow().framesShown(), 0);
    EXPECT_EQ(right.vshow().framesShown(), 2);
    EXPECT_EQ(right.vshow().lastPicture().pixelColor(80, 60), QColor(30, 200, 30));

    // New frames go to a shown window only.
    w.zoom.MirrorFrame(1, w.world.state.video.VideoFrame[1]);
    EXPECT_EQ(left.vshow().framesShown(), 1);
    w.zoom.Hide(1);
    w.zoom.MirrorFrame(1, w.world.state.video.VideoFrame[1]);
    EXPECT_EQ(left.vshow().framesShown(), 1);
}

// The zoom button closes a shown window; a hidden one comes back at the size
// it had, in its opening place.
TEST(ZoomVideoWindowTest, TheZoomButtonClosesAShownWindowAndReopensAHiddenOneAtItsSize)
{
    ZoomWorld w(1.0f);
    ZoomVideoWindow& window = w.Open(2);
    window.ImgCmd_Click(ZoomVideoWindow::EnlargeButton);
    w.zoom.Hide(2);
    w.zoom.ToggleZoom(2);
    ASSERT_EQ(w.zoom.Window(2), &window);
    EXPECT_EQ(window.size(), QSize(434, 341));
    EXPECT_EQ(window.pos(), QPoint(100 + (1024 - 434) / 2, qRound(50 + (768 - 341) / 2.0 - 0.2 * 768)));
    w.zoom.ToggleZoom(2);
    EXPECT_FALSE(w.zoom.IsShown(2));
    EXPECT_EQ(w.zoom.Window(2), nullptr);
}

// A left press on the frame drags the window; the right button and presses
// on the video do not.
TEST(ZoomVideoWindowTest, ALeftPressOnTheFrameDragsTheWindow)
{
    struct Case {
        Qt::MouseButton button;
        QPoint press;
        bool drags;
    };
    const Case cases[] = {
        {Qt::LeftButton, QPoint(4, 100), true},
        {Qt::RightButton, QPoint(4, 100), false},
        {Qt::LeftButton, QPoint(100, 100), false}, // on the video
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " at " << c.press.x());
        ZoomWorld w(1.0f);
        ZoomVideoWindow& window = w.Open(1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();
        QTest::mousePress(&window, c.button, Qt::NoModifier, c.press);
        QTest::mouseMove(&window, c.press + QPoint(40, 30));
        QTest::mouseRelease(&window, c.button, Qt::NoModifier, c.press + QPoint(40, 30));
        EXPECT_EQ(window.pos(), c.drags ? start + QPoint(40, 30) : start);
    }
}

TEST(ZoomVideoWindowTest, ScreenshotsOfAnOpenZoomWindow)
{
    for (float scale : {1.0f, TableWorld::SmallScale}) {
        TableWorld world(scale);
        ResourcePictureLoader pictures;
        world.form.setGeometry(0, 0, static_cast<int>(1024 * scale), static_cast<int>(768 * scale));
        ZoomVideoWindows zoom{{world.state.video, world.state.scale, pictures, world.state.pictureIds, world.form,
                               world.clock}};
        world.state.video.VideoFrame[2] = SolidFrame(QColor(40, 90, 200));
        zoom.ToggleZoom(2);
        world.clock.advanceBy(100);
        ZoomVideoWindow& window = *zoom.Window(2);
        EXPECT_EQ(window.background().resourceId(), scale == 1.0f ? 871 : 874);
        EXPECT_FALSE(window.background().picture().isNull());
        const QImage shot = window.grab().toImage();
        EXPECT_EQ(shot.pixelColor(window.vshow().geometry().center()), QColor(40, 90, 200));
        KeepScreenshot(shot, scale == 1.0f ? QStringLiteral("zoom_window_large_screen.png")
                                           : QStringLiteral("zoom_window_small_screen.png"));
    }
}
