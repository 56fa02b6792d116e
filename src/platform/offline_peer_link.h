#pragma once

#include "platform/peer_link.h"

#include <array>
#include <functional>

// The peer links of a program that cannot reach the network: slots are
// taken and named as the table asks, and every link stays offline, as when
// the relay cannot be reached.
class OfflinePeerLink : public PeerLink {
public:
    using WireName = std::function<QByteArray(const QByteArray& tableName)>;

    explicit OfflinePeerLink(WireName toWire);

    void SetEvents(VideoEvents*) override {}
    void SetVideoServerHost(const QString&) override {}
    void SetVideoServerPort(int32_t) override {}
    void SetUserCount(int16_t count) override;
    int16_t UserCount() const override { return m_userCount; }
    void VideoLogin(const QString& userName) override;
    void VideoLogout() override;
    void ConnectPeer(int16_t slot, const QByteArray& userName) override;
    void DisconnectPeer(int16_t slot) override;
    int16_t PeerState(int16_t slot) const override;
    QByteArray PeerName(int16_t slot) const override;
    void SendVideoFormat(int16_t, const QByteArray&) override {}
    void SendVideoValue(int16_t, int16_t) override {}
    void SendVideoFrame(int16_t, const QByteArray&) override {}

    bool loggedIn() const override { return false; }
    quint64 framesSent() const override { return 0; }
    quint64 framesDropped() const override { return 0; }
    qint64 bytesWaiting() const override { return 0; }

private:
    struct Slot {
        QByteArray tableName;
        int16_t state = SlotFree;
    };

    bool inRange(int16_t slot) const { return slot >= 1 && slot <= m_userCount; }

    WireName m_toWire;
    int16_t m_userCount = 0;
    // Slot 0 unused: the table numbers slots from 1.
    std::array<Slot, MaxSlots + 1> m_slots{};
};
