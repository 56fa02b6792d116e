#pragma once

#include "platform/relay_peer_link.h"
#include "platform/video_component.h"

#include <functional>
#include <memory>

class Camera;
class Clock;

// The video component: the own camera (made when first wanted, so that a
// table without video never opens a device) and the peer links through the
// video relay. Its handlers run through the clock's handler guard.
class QtVideoComponent : public VideoComponent {
public:
    using CameraMaker = std::function<std::unique_ptr<Camera>()>;

    QtVideoComponent(Clock& clock, CameraMaker makeCamera, RelayPeerLink::WireName toWire);
    ~QtVideoComponent() override;

    void SetEvents(VideoEvents* events) override;

    void InitCapture() override;
    void SetCaptureOptions(bool flag4, bool flag2, int16_t mode, bool flag1) override;
    int32_t StartCapture() override;
    void StopCapture() override;
    void CloseCapture() override;
    QByteArray VideoFormat() const override;
    int16_t CaptureMode() const override { return m_captureMode; }

    void SetVideoServerHost(const QString& host) override { m_link.SetVideoServerHost(host); }
    void SetVideoServerPort(int32_t port) override { m_link.SetVideoServerPort(port); }
    void SetUserCount(int16_t count) override { m_link.SetUserCount(count); }
    int16_t UserCount() const override { return m_link.UserCount(); }
    void VideoLogin(const QString& userName) override { m_link.VideoLogin(userName); }
    void VideoLogout() override { m_link.VideoLogout(); }
    void ConnectPeer(int16_t slot, const QByteArray& userName) override { m_link.ConnectPeer(slot, userName); }
    void DisconnectPeer(int16_t slot) override { m_link.DisconnectPeer(slot); }
    int16_t PeerState(int16_t slot) const override { return m_link.PeerState(slot); }
    QByteArray PeerName(int16_t slot) const override { return m_link.PeerName(slot); }
    void SendVideoFormat(int16_t slot, const QByteArray& format) override { m_link.SendVideoFormat(slot, format); }
    void SendVideoValue(int16_t slot, int16_t value) override { m_link.SendVideoValue(slot, value); }
    void SendVideoFrame(int16_t slot, const QByteArray& frame) override { m_link.SendVideoFrame(slot, frame); }

    const RelayPeerLink& link() const { return m_link; }

private:
    Camera* camera();

    Clock& m_clock;
    CameraMaker m_makeCamera;
    std::unique_ptr<Camera> m_camera;
    VideoEvents* m_events = nullptr;
    int16_t m_captureMode;
    RelayPeerLink m_link;
};
