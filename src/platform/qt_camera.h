#pragma once

#include "platform/camera.h"
#include "platform/frame_pacer.h"
#include "platform/video_input.h"

#include <QObject>

#include <memory>

class Clock;
class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

// The machine's default video input through Qt Multimedia. Each frame kept
// (about ten a second; the rest are dropped) is scaled to the frame size and
// encoded as it arrives, not when anything is painted. It lives in the
// multimedia module; the program's camera wraps it (see device_camera.h).
class QtCamera : public QObject, public VideoInput {
public:
    explicit QtCamera(Clock& clock, QObject* parent = nullptr);
    ~QtCamera() override;

    int32_t StartCapture() override;
    void StopCapture() override;
    void CloseCapture() override;

private:
    void takeFrame(const QVideoFrame& frame);
    void release();

    Clock& m_clock;
    FramePacer m_pacer{Camera::FrameIntervalMs};
    // Declared so that the session goes before the camera and the sink.
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QMediaCaptureSession> m_session;
    bool m_capturing = false;
};
