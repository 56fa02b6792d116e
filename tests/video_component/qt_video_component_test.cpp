/*
 * Checks the camera side of QtVideoComponent on a VirtualClock, where each Camera::FrameIntervalMs
 * of advance gives one captured frame. A test-pattern camera's frame is sent from East's slot 1 to
 * West's slot 2 and must arrive as a full BMP whose pixels are the pattern's. A maker that returns
 * no camera leaves StartCapture failing while the format and capture mode stay reported. The maker
 * is called only once, on the first start, and never by peer work.
 */
#include "video_component_fixture.h"

#include "platform/bmp_frame.h"
#include "platform/camera.h"

#include <QImage>

using namespace video_component_test;

TEST_F(VideoComponentTest, TheTestPatternCamerasFramesReachTheOtherPlayerAsPictures)
{
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    link(*east, 1, *west, 2);

    east->component.InitCapture();
    east->component.SetCaptureOptions(true, true, 2, false);
    ASSERT_EQ(east->component.StartCapture(), 0);
    // One interval gives exactly one capture, which the next line relies on before the frame is
    // sent.
    clock.advanceBy(Camera::FrameIntervalMs);
    ASSERT_EQ(east->events.captured.size(), 1u);
    east->component.SendVideoFrame(1, east->events.captured[0]);

    // Delivery goes through real sockets, not the virtual clock, so the test polls with WaitUntil
    // instead of advancing time.
    ASSERT_TRUE(WaitUntil([&] { return west->events.arrivals.size() == 1; }));
    EXPECT_EQ(west->events.arrivals[0].slot, 2);
    const QByteArray& frame = west->events.arrivals[0].frame;
    EXPECT_EQ(frame.size(), BmpFrame::Bytes);
    const QImage picture = BmpFrame::Decode(frame);
    ASSERT_EQ(picture.size(), QSize(BmpFrame::Width, BmpFrame::Height));
    // The bars' corner is the pattern's, not some other picture's.
    EXPECT_EQ(picture.pixel(0, 0), TestPatternCamera::Pattern(0, East).pixel(0, 0));
    EXPECT_EQ(picture.pixel(BmpFrame::Width - 1, 40), TestPatternCamera::Pattern(0, East).pixel(BmpFrame::Width - 1, 40));

    east->component.StopCapture();
    // Ten more intervals after StopCapture must add no capture, so the count stays at the single
    // frame taken before.
    clock.advanceBy(10 * Camera::FrameIntervalMs);
    EXPECT_EQ(east->events.captured.size(), 1u);
}

TEST(QtVideoComponentCamera, WithoutADeviceTheStartFailsAndTheFormatIsStillTheFramesOne)
{
    VirtualClock clock;
    int made = 0;
    QtVideoComponent component(clock, [&made] {
        ++made;
        return std::unique_ptr<Camera>();
    }, {});
    // Both the format and the mode are answered while made is still 0, so neither needs a camera.
    EXPECT_EQ(component.VideoFormat(), QByteArray("BMP24 160x120"));
    EXPECT_EQ(component.CaptureMode(), 2);
    EXPECT_EQ(made, 0);

    component.InitCapture();
    component.SetCaptureOptions(true, true, 2, false);
    // The maker gives a null camera here, so the start reports a nonzero failure, and stop and
    // close must still be callable afterwards.
    EXPECT_NE(component.StartCapture(), 0);
    component.StopCapture();
    component.CloseCapture();
    EXPECT_EQ(component.CaptureMode(), 2);
}

TEST(QtVideoComponentCamera, TheCameraIsMadeOnceWhenFirstWanted)
{
    VirtualClock clock;
    int made = 0;
    SeenEvents events;
    QtVideoComponent component(clock, [&] {
        ++made;
        return std::make_unique<TestPatternCamera>(clock, East);
    }, {});
    component.SetEvents(&events);
    // The table's peer work never opens the camera.
    component.SetUserCount(3);
    component.ConnectPeer(1, "x");
    EXPECT_EQ(made, 0);

    component.InitCapture();
    EXPECT_EQ(component.StartCapture(), 0);
    // A second start while capturing still returns 0 and does not call the maker again.
    EXPECT_EQ(component.StartCapture(), 0);
    EXPECT_EQ(made, 1);
    clock.advanceBy(3 * Camera::FrameIntervalMs);
    EXPECT_EQ(events.captured.size(), 3u);

    // Events go nowhere once the table lets go of them.
    component.SetEvents(nullptr);
    clock.advanceBy(Camera::FrameIntervalMs);
    EXPECT_EQ(events.captured.size(), 3u);
}
