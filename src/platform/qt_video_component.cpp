/*
 * Forwards capture calls to a camera made on first need and peer calls to a link made on first
 * use, falling back to an offline link when the maker is empty or returns nothing. Frames the
 * camera captures reach the events through the clock's handler guard. Events set before the link
 * exists are handed to it when it is made.
 */
#include "platform/qt_video_component.h"

#include "platform/bmp_frame.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/handler_guard.h"
#include "platform/offline_peer_link.h"

#include <QObject>

#include <utility>

QtVideoComponent::QtVideoComponent(Clock& clock, CameraMaker makeCamera, PeerLinkMaker makeLink)
    : m_clock(clock)
    , m_makeCamera(std::move(makeCamera))
    , m_captureMode(Camera::PresetMode)
    , m_makeLink(std::move(makeLink))
{
}

QtVideoComponent::~QtVideoComponent() = default;

void QtVideoComponent::SetEvents(VideoEvents* events)
{
    m_events = events;
    if (m_link)
        m_link->SetEvents(events);
}

PeerLink& QtVideoComponent::link() const
{
    // link() is const but fills the mutable members; std::exchange empties the maker, so it runs
    // at most once even when it returns nothing.
    if (!m_link) {
        if (m_makeLink)
            m_link = std::exchange(m_makeLink, nullptr)();
        if (!m_link)
            m_link = std::make_unique<OfflinePeerLink>(nullptr);
        m_link->SetEvents(m_events);
    }
    return *m_link;
}

Camera* QtVideoComponent::camera()
{
    if (!m_camera && m_makeCamera) {
        m_camera = m_makeCamera();
        if (m_camera) {
            // A new camera starts with the mode from any earlier SetCaptureOptions call
            // (PresetMode until then) and every flag off.
            m_camera->SetCaptureOptions(false, false, m_captureMode, false);
            // The camera is also the connection's context, so the connection goes when the camera
            // is deleted with this component.
            QObject::connect(m_camera.get(), &Camera::FrameCaptured, m_camera.get(), [this](const QByteArray& frame) {
                RunGuarded(m_clock.handlerGuard(), [this, &frame] {
                    if (m_events)
                        m_events->FrameCaptured(frame);
                });
            });
        }
    }
    return m_camera.get();
}

void QtVideoComponent::InitCapture()
{
    if (Camera* own = camera())
        own->InitCapture();
}

void QtVideoComponent::SetCaptureOptions(bool flag4, bool flag2, int16_t mode, bool flag1)
{
    m_captureMode = mode;
    if (Camera* own = camera())
        own->SetCaptureOptions(flag4, flag2, mode, flag1);
}

int32_t QtVideoComponent::StartCapture()
{
    Camera* own = camera();
    // Without a camera the answer is Camera::NoDevice, and nothing is started.
    return own ? own->StartCapture() : Camera::NoDevice;
}

void QtVideoComponent::StopCapture()
{
    // Stop and close never make a camera; they act only on one already made.
    if (m_camera)
        m_camera->StopCapture();
}

void QtVideoComponent::CloseCapture()
{
    if (m_camera)
        m_camera->CloseCapture();
}

QByteArray QtVideoComponent::VideoFormat() const
{
    return QByteArray(BmpFrame::FormatName);
}
