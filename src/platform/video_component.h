#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The outside video component as the client calls it: the own camera and the
// peer-to-peer video link. Without a real component there is no camera.
class VideoComponent {
public:
    virtual ~VideoComponent() = default;

    // Camera (vcap1).
    virtual void InitCapture() = 0;
    virtual void SetCaptureOptions(bool flag4, bool flag2, int16_t mode, bool flag1) = 0;
    // 0 when the camera runs; anything else: no device, or it is busy.
    virtual int32_t StartCapture() = 0;
    virtual void StopCapture() = 0;
    virtual void CloseCapture() = 0;

    // Peer link (P2PSocket1).
    virtual void SetVideoServer(const QString& host, uint16_t port, int16_t userCount) = 0;
    virtual void DisconnectPeer(int16_t slot) = 0;
    // The user name of the peer in slot 1..3, as the table's GBK bytes;
    // empty for a free slot.
    virtual QByteArray PeerName(int16_t slot) const = 0;
    virtual void VideoLogout() = 0;
};

class NoVideoComponent : public VideoComponent {
public:
    static constexpr int32_t NoDevice = -1;

    void InitCapture() override {}
    void SetCaptureOptions(bool, bool, int16_t, bool) override {}
    int32_t StartCapture() override { return NoDevice; }
    void StopCapture() override {}
    void CloseCapture() override {}
    void SetVideoServer(const QString&, uint16_t, int16_t) override {}
    void DisconnectPeer(int16_t) override {}
    QByteArray PeerName(int16_t) const override { return {}; }
    void VideoLogout() override {}
};
