/*
 * Runs a camera through Qt Multimedia and hands paced frames, encoded by BmpFrame, to onFrame.
 * StartCapture builds a fresh camera, video sink and capture session, picks a format with
 * ChooseCameraFormat and waits up to three seconds for the camera to become active. release tears
 * all three down again. m_capturing gates frame delivery and is cleared by StopCapture, by release
 * and by any camera error, while m_pacer decides by the clock's time which frames pass.
 */
#include "platform/qt_camera.h"

#include "platform/bmp_frame.h"
#include "platform/camera.h"
#include "platform/camera_format_choice.h"
#include "platform/clock.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QThread>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

namespace {

// A camera that is neither running nor failed after this long is taken as
// busy.
constexpr int StartTimeoutMs = 3000;
constexpr int StartPollMs = 5;

// The backend reports activation and errors through queued calls; only those
// are delivered while the start waits, so no timer, input or socket handler
// runs inside StartCapture.
bool WaitUntilActive(const QCamera& camera)
{
    const QDeadlineTimer deadline(StartTimeoutMs);
    // The loop ends on activation, on an error or at the deadline, whichever comes first.
    while (!camera.isActive() && camera.error() == QCamera::NoError && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        // Sleeping only while still inactive avoids a needless pause once the queued activation
        // has been delivered.
        if (!camera.isActive())
            QThread::msleep(StartPollMs);
    }
    return camera.isActive() && camera.error() == QCamera::NoError;
}

void AskForASmallFormat(QCamera& camera, const QCameraDevice& device)
{
    const QList<QCameraFormat> formats = device.videoFormats();
    QList<CameraFormatOffer> offers;
    for (const QCameraFormat& format : formats)
        offers.append({format.resolution(), format.maxFrameRate(), format.pixelFormat() == QVideoFrameFormat::Format_Jpeg});
    const int chosen = ChooseCameraFormat(offers);
    // A negative choice leaves the backend's own format.
    if (chosen >= 0)
        camera.setCameraFormat(formats[chosen]);
}

} // namespace

QtCamera::QtCamera(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{
}

QtCamera::~QtCamera()
{
    release();
}

int32_t QtCamera::StartCapture()
{
    // A second start while running changes nothing and reports Running again.
    if (m_capturing)
        return Camera::Running;
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty())
        return Camera::NoDevice;
    QCameraDevice device = QMediaDevices::defaultVideoInput();
    // Falls back to the first listed camera when no default is reported.
    if (device.isNull())
        device = inputs.first();

    // A camera left over from an earlier start is torn down first, so at most one session exists.
    release();
    m_camera = std::make_unique<QCamera>(device);
    AskForASmallFormat(*m_camera, device);
    m_sink = std::make_unique<QVideoSink>();
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    // Frames may be produced on the backend's thread; with this object as
    // the context they are handled on ours.
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &QtCamera::takeFrame);
    // An error stops frame delivery but leaves the objects in place until release or the next
    // start.
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this] { m_capturing = false; });

    m_camera->start();
    if (!WaitUntilActive(*m_camera)) {
        release();
        return Camera::DeviceBusy;
    }
    // Pacing starts over with each successful start.
    m_pacer.reset();
    m_capturing = true;
    return Camera::Running;
}

void QtCamera::StopCapture()
{
    m_capturing = false;
    if (m_camera)
        m_camera->stop();
}

void QtCamera::CloseCapture()
{
    StopCapture();
    release();
}

void QtCamera::takeFrame(const QVideoFrame& frame)
{
    // Frames after a stop or an error, or too soon for the pacer, are dropped before the costly
    // conversion.
    if (!m_capturing || !m_pacer.take(m_clock.nowMs()))
        return;
    const QImage picture = frame.toImage();
    // A frame that cannot be converted is skipped without a word.
    if (picture.isNull())
        return;
    if (onFrame)
        onFrame(BmpFrame::Encode(picture));
}

void QtCamera::release()
{
    m_capturing = false;
    // Cutting the connections first means no signal emitted during teardown reaches takeFrame or
    // the error lambda.
    if (m_sink)
        m_sink->disconnect(this);
    if (m_camera)
        m_camera->disconnect(this);
    // The session goes first, since it refers to the sink and the camera destroyed after it.
    m_session.reset();
    m_sink.reset();
    m_camera.reset();
}
