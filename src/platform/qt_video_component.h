#pragma once

#include "platform/peer_link.h"
#include "platform/video_component.h"

#include <functional>
#include <memory>

class Camera;
class Clock;

// The video component: the own camera (made when first wanted, so that a
// table without video never opens a device) and the peer links through the
// video relay (made at their first use, so that the program can make the
// component before the network is loaded; a maker that gives nothing leaves
// the links offline). Its handlers run through the clock's handler guard.
class QtVideoComponent : public VideoComponent {
public:
    using CameraMaker = std::function<std::unique_ptr<Camera>()>;
    using PeerLinkMaker = std::function<std::unique_ptr<PeerLink>()>;

    QtVideoComponent(Clock& clock, CameraMaker makeCamera, PeerLinkMaker makeLink);
    ~QtVideoComponent() override;

    void SetEvents(VideoEvents* events) override;

    void InitCapture() override;
    void SetCaptureOptions(bool flag4, bool flag2, int16_t mode, bool flag1) override;
    int32_t StartCapture() override;
    void StopCapture() override;
    void CloseCapture() override;
    QByteArray VideoFormat() const override;
    int16_t CaptureMode() const override { return m_captureMode; }

    void SetVideoServerHost(const QString& host) override { link().SetVideoServerHost(host); }
    void SetVideoServerPort(int32_t port) override { link().SetVideoServerPort(port); }
    void SetUserCount(int16_t count) override { link().SetUserCount(count); }
    int16_t UserCount() const override { return link().UserCount(); }
    void VideoLogin(const QString& userName) override { link().VideoLogin(userName); }
    void VideoLogout() override { link().VideoLogout(); }
    void ConnectPeer(int16_t slot, const QByteArray& userName) override { link().ConnectPeer(slot, userName); }
    void DisconnectPeer(int16_t slot) override { link().DisconnectPeer(slot); }
    int16_t PeerState(int16_t slot) const override { return link().PeerState(slot); }
    QByteArray PeerName(int16_t slot) const override { return link().PeerName(slot); }
    void SendVideoFormat(int16_t slot, const QByteArray& format) override { link().SendVideoFormat(slot, format); }
    void SendVideoValue(int16_t slot, int16_t value) override { link().SendVideoValue(slot, value); }
    void SendVideoFrame(int16_t slot, const QByteArray& frame) override { link().SendVideoFrame(slot, frame); }

    PeerLink& link() const;

private:
    Camera* camera();

    Clock& m_clock;
    CameraMaker m_makeCamera;
    std::unique_ptr<Camera> m_camera;
    VideoEvents* m_events = nullptr;
    int16_t m_captureMode;
    mutable PeerLinkMaker m_makeLink;
    mutable std::unique_ptr<PeerLink> m_link;
};
