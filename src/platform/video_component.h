#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What the video component reports: a camera frame, a peer's frame, the
// login's state and a peer slot's status. Slots are 1..UserCount.
class VideoEvents {
public:
    virtual ~VideoEvents() = default;
    virtual void FrameCaptured(const QByteArray& frame) = 0;
    virtual void FrameArrival(int16_t slot, const QByteArray& frame) = 0;
    // 2: logged in.
    virtual void LoginState(int16_t state) = 0;
    // 14 and 15: the peer is ready for the format, the value and a frame.
    virtual void PeerStatus(int16_t slot, int16_t status) = 0;
};

// The outside video component as the client calls it: the own camera and the
// peer links through the video server. Frames are opaque bytes to the
// client. Without a real component there is no camera and no peer.
class VideoComponent {
public:
    virtual ~VideoComponent() = default;

    // Where the events go; null: nowhere.
    virtual void SetEvents(VideoEvents* events) = 0;

    // Camera (vcap1).
    virtual void InitCapture() = 0;
    virtual void SetCaptureOptions(bool flag4, bool flag2, int16_t mode, bool flag1) = 0;
    // 0 when the camera runs; anything else: no device, or it is busy.
    virtual int32_t StartCapture() = 0;
    virtual void StopCapture() = 0;
    virtual void CloseCapture() = 0;
    // Passed on unchanged to the peers.
    virtual QByteArray VideoFormat() const = 0;
    virtual int16_t CaptureMode() const = 0;

    // Peer links (P2PSocket1).
    virtual void SetVideoServerHost(const QString& host) = 0;
    virtual void SetVideoServerPort(int32_t port) = 0;
    virtual void SetUserCount(int16_t count) = 0;
    virtual int16_t UserCount() const = 0;
    virtual void VideoLogin(const QString& userName) = 0;
    // Every link ends.
    virtual void VideoLogout() = 0;
    // A link to that user starts in the slot; the slot is taken at once.
    virtual void ConnectPeer(int16_t slot, const QByteArray& userName) = 0;
    // The slot's link ends; the slot becomes free.
    virtual void DisconnectPeer(int16_t slot) = 0;
    // 0 or less: free; below 10: not usable yet; 10 or more: usable; 15: full rate.
    virtual int16_t PeerState(int16_t slot) const = 0;
    // The user name of the peer in the slot, as the table's GBK bytes;
    // empty for a free slot.
    virtual QByteArray PeerName(int16_t slot) const = 0;
    virtual void SendVideoFormat(int16_t slot, const QByteArray& format) = 0;
    virtual void SendVideoValue(int16_t slot, int16_t value) = 0;
    virtual void SendVideoFrame(int16_t slot, const QByteArray& frame) = 0;
};

class NoVideoComponent : public VideoComponent {
public:
    static constexpr int32_t NoDevice = -1;

    void SetEvents(VideoEvents*) override {}
    void InitCapture() override {}
    void SetCaptureOptions(bool, bool, int16_t, bool) override {}
    int32_t StartCapture() override { return NoDevice; }
    void StopCapture() override {}
    void CloseCapture() override {}
    QByteArray VideoFormat() const override { return {}; }
    int16_t CaptureMode() const override { return 0; }
    void SetVideoServerHost(const QString&) override {}
    void SetVideoServerPort(int32_t) override {}
    void SetUserCount(int16_t count) override { m_userCount = count; }
    int16_t UserCount() const override { return m_userCount; }
    void VideoLogin(const QString&) override {}
    void VideoLogout() override {}
    void ConnectPeer(int16_t, const QByteArray&) override {}
    void DisconnectPeer(int16_t) override {}
    int16_t PeerState(int16_t) const override { return 0; }
    QByteArray PeerName(int16_t) const override { return {}; }
    void SendVideoFormat(int16_t, const QByteArray&) override {}
    void SendVideoValue(int16_t, int16_t) override {}
    void SendVideoFrame(int16_t, const QByteArray&) override {}

private:
    int16_t m_userCount = 0;
};
