/*
 * Checks how the program picks and runs its camera: a QtCamera on a machine with no video input,
 * and MakeCamera, which an environment switch steers between the test pattern and a device camera
 * made by the factory it is given. CameraSwitch holds that switch for one scope, and the last test
 * runs the pattern on a RealClock's event loop and decodes each frame.
 */
#include "platform/camera_factory.h"
#include "platform/device_camera.h"
#include "platform/qt_camera.h"
#include "platform/real_clock.h"
#include "platform/test_pattern_camera.h"

#include "platform/bmp_frame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QCameraDevice>
#include <QMediaDevices>

#include <gtest/gtest.h>

namespace {

class CameraSwitch {
public:
    // Sets the switch while it lives; a null value unsets it instead, as on a machine where it was
    // never set.
    explicit CameraSwitch(const char* value)
    {
        if (value)
            qputenv(TestCameraSwitch, value);
        else
            qunsetenv(TestCameraSwitch);
    }
    // Unsets rather than restoring the earlier value, so each later test sees the switch unset.
    ~CameraSwitch() { qunsetenv(TestCameraSwitch); }
};

TEST(QtCamera, WithoutAVideoInputDoesNotStartAndFilmsNothing)
{
    // The test only means something where Qt finds no video input, since with one StartCapture
    // could really start.
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    RealClock clock;
    QtCamera camera(clock);
    int frames = 0;
    camera.onFrame = [&](const QByteArray&) { ++frames; };

    EXPECT_EQ(camera.StartCapture(), Camera::NoDevice);
    EXPECT_EQ(camera.StartCapture(), Camera::NoDevice) << "asking again changes nothing";
    clock.processEventsUntil(clock.nowMs() + 300);
    camera.StopCapture();
    camera.CloseCapture();
    EXPECT_EQ(frames, 0);
}

TEST(MakeCamera, TheSwitchChoosesTheTestPattern)
{
    struct Case {
        const char* value;
        bool testPattern;
    };
    // An empty value and "0" count as unset; "1", even with spaces and a newline around it,
    // chooses the pattern.
    const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {" 1\n", true}};
    RealClock clock;
    for (const Case& c : cases) {
        const CameraSwitch set(c.value);
        int inputsMade = 0;
        // The factory counts its calls, so each case can tell whether MakeCamera asked for the
        // real input.
        const std::unique_ptr<Camera> camera = MakeCamera(clock, QStringLiteral("me"), [&] {
            ++inputsMade;
            return std::make_unique<QtCamera>(clock);
        });
        ASSERT_TRUE(camera);
        EXPECT_EQ(qobject_cast<TestPatternCamera*>(camera.get()) != nullptr, c.testPattern)
            << (c.value ? c.value : "unset");
        EXPECT_EQ(qobject_cast<DeviceCamera*>(camera.get()) != nullptr, !c.testPattern)
            << (c.value ? c.value : "unset");
        // The test pattern never asks for the real input.
        if (c.testPattern) {
            camera->StartCapture();
            camera->StopCapture();
            EXPECT_EQ(inputsMade, 0);
        }
    }
}

// The real event loop and timers: a machine without a camera films the
// pattern once the switch is set.
TEST(MakeCamera, TheTestPatternFilmsOnARealClock)
{
    const CameraSwitch set("1");
    RealClock clock;
    // The factory makes no input, so every frame must come from the pattern.
    const std::unique_ptr<Camera> camera = MakeCamera(clock, QStringLiteral("player two"), [] { return nullptr; });
    QList<QByteArray> frames;
    QObject::connect(camera.get(), &Camera::FrameCaptured, [&](const QByteArray& frame) { frames.append(frame); });

    ASSERT_EQ(camera->StartCapture(), Camera::Running);
    QElapsedTimer waited;
    waited.start();
    // Stops at three frames or after 10 s of events, whichever comes first.
    while (frames.size() < 3 && waited.elapsed() < 10000)
        clock.processEventsUntil(clock.nowMs() + 50);
    camera->StopCapture();

    ASSERT_GE(frames.size(), 1);
    for (const QByteArray& frame : frames)
        EXPECT_EQ(BmpFrame::Decode(frame).size(), QSize(160, 120));
}

} // namespace
