/*
 * Checks DeviceCamera, which looks for a video capture node in a given devices folder and only
 * then calls its factory for a VideoInput. StartCapture, StopCapture and CloseCapture are passed
 * on to that input, and the frames the input hands to its onFrame come out as the camera's
 * FrameCaptured signal. The tests fake the devices folder with empty files in a temporary folder,
 * and fake the input with a scripted one.
 */
#include "platform/device_camera.h"

#include "platform/multimedia_module.h"
#include "platform/real_clock.h"
#include "platform/video_input.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A video input that answers as it is told and notes its calls.
class ScriptedInput : public VideoInput {
public:
    // Every StartCapture returns answer. Only a reference to calls is kept, so the list must
    // outlive the input.
    ScriptedInput(int32_t answer, QStringList& calls)
        : m_answer(answer)
        , m_calls(calls)
    {
    }
    int32_t StartCapture() override
    {
        m_calls << QStringLiteral("start");
        return m_answer;
    }
    void StopCapture() override { m_calls << QStringLiteral("stop"); }
    void CloseCapture() override { m_calls << QStringLiteral("close"); }

private:
    int32_t m_answer;
    // Shared with the test, which compares it once the camera is done.
    QStringList& m_calls;
};

// Creates an empty file for each name; an empty file is enough to count as a device node here.
// Returns false at the first file that cannot be made.
bool MakeNodes(const QTemporaryDir& folder, const QStringList& names)
{
    for (const QString& name : names) {
        QFile node(QDir(folder.path()).filePath(name));
        if (!node.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// Only a video capture node (videoN) can mean a camera; without one the
// camera fails at once and the input (the multimedia module) is never made.
TEST(DeviceCamera, WithoutAVideoNodeThereIsNoCameraAndNoInputIsMade)
{
    // The rejected names show that a node counts only when "video" is followed by digits alone.
    // "video", "videox" and "video1a" do not count; "video0" and "video12" do.
    const struct {
        QStringList nodes;
        bool inputMade;
    } cases[] = {
        {{}, false},
        {{"video", "videox", "video1a", "vbi0", "media0", "audio0", "dsp"}, false},
        {{"null", "video0"}, true},
        {{"video12"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nodes.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir devices;
        ASSERT_TRUE(devices.isValid());
        ASSERT_TRUE(MakeNodes(devices, c.nodes));
        QStringList calls;
        int made = 0;
        // The input answers DeviceBusy, so a made input can be told apart from the camera's own
        // NoDevice.
        DeviceCamera camera(
            [&] {
                ++made;
                return std::make_unique<ScriptedInput>(Camera::DeviceBusy, calls);
            },
            devices.path());
        const int32_t expected = c.inputMade ? Camera::DeviceBusy : Camera::NoDevice;
        EXPECT_EQ(camera.StartCapture(), expected);
        // The second call must not make a second input: made stays 1, and the same input sees
        // "start" twice.
        EXPECT_EQ(camera.StartCapture(), expected) << "asking again";
        EXPECT_EQ(made, c.inputMade ? 1 : 0);
        EXPECT_EQ(calls, c.inputMade ? QStringList({"start", "start"}) : QStringList());
        // HasVideoDeviceNode must give the same verdict as the camera.
        EXPECT_EQ(HasVideoDeviceNode(devices.path()), c.inputMade);
    }
}

TEST(DeviceCamera, TheInputsFramesAreTheCamerasAndItsStopAndCloseReachIt)
{
    QTemporaryDir devices;
    ASSERT_TRUE(devices.isValid());
    ASSERT_TRUE(MakeNodes(devices, {QStringLiteral("video0")}));
    QStringList calls;
    VideoInput* input = nullptr;
    DeviceCamera camera(
        [&] {
            // The raw pointer is kept so the test can drive onFrame after the camera owns the
            // input.
            auto made = std::make_unique<ScriptedInput>(Camera::Running, calls);
            input = made.get();
            return made;
        },
        devices.path());
    QList<QByteArray> frames;
    QObject::connect(&camera, &Camera::FrameCaptured, [&](const QByteArray& frame) { frames << frame; });

    ASSERT_EQ(camera.StartCapture(), Camera::Running);
    // By the time StartCapture returns, the camera has hooked the input's onFrame.
    ASSERT_TRUE(input && input->onFrame);
    input->onFrame(QByteArray("BM one"));
    input->onFrame(QByteArray("BM two"));
    camera.StopCapture();
    camera.CloseCapture();
    EXPECT_EQ(frames, (QList<QByteArray>{"BM one", "BM two"}));
    EXPECT_EQ(calls, (QStringList{"start", "stop", "close"}));
    // The reported format is fixed, whatever the input.
    EXPECT_EQ(camera.VideoFormat(), QByteArray("BMP24 160x120"));
}

// A camera node but no module beside the program: no camera, no crash.
TEST(DeviceCamera, WithoutTheModuleThereIsNoCamera)
{
    QTemporaryDir devices;
    QTemporaryDir programFolder;
    ASSERT_TRUE(devices.isValid() && programFolder.isValid());
    ASSERT_TRUE(MakeNodes(devices, {QStringLiteral("video0")}));
    RealClock clock;
    MultimediaModule module(programFolder.path());
    // The program folder holds no module, so the factory yields no input. The camera must still
    // answer NoDevice, both before and after StopCapture and CloseCapture.
    DeviceCamera camera([&] { return module.CreateVideoInput(clock); }, devices.path());
    EXPECT_EQ(camera.StartCapture(), Camera::NoDevice);
    camera.StopCapture();
    camera.CloseCapture();
    EXPECT_EQ(camera.StartCapture(), Camera::NoDevice);
    // Even with its factory called, the module stays unloaded.
    EXPECT_FALSE(module.IsLoaded());
}

} // namespace
