#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class VideoEvents;

// The video component's peer links (P2PSocket1): logged in with the own
// name at the video relay, numbered slots each ask for one user's video.
// RelayPeerLink is the real one; OfflinePeerLink stands in when the
// program cannot reach the network at all.
class PeerLink {
public:
    // What PeerState tells. A taken slot keeps its name whatever happens
    // to its link, until the table lets it go.
    static constexpr int16_t SlotFree = 0;
    // The request is on its way to the relay or waits there for the peer.
    static constexpr int16_t SlotAsking = 1;
    // The relay refused the request (the own name, too many requests) or
    // the name cannot travel; asking again with ConnectPeer retries.
    static constexpr int16_t SlotRefused = 2;
    // Not logged in at the relay: it went away, or another client took the
    // own name over. The next login asks again.
    static constexpr int16_t SlotOffline = 3;

    static constexpr int MaxSlots = 8;

    virtual ~PeerLink() = default;

    virtual void SetEvents(VideoEvents* events) = 0;

    virtual void SetVideoServerHost(const QString& host) = 0;
    virtual void SetVideoServerPort(int32_t port) = 0;
    // Clamped to 0..MaxSlots.
    virtual void SetUserCount(int16_t count) = 0;
    virtual int16_t UserCount() const = 0;

    virtual void VideoLogin(const QString& userName) = 0;
    virtual void VideoLogout() = 0;
    virtual void ConnectPeer(int16_t slot, const QByteArray& userName) = 0;
    virtual void DisconnectPeer(int16_t slot) = 0;
    virtual int16_t PeerState(int16_t slot) const = 0;
    virtual QByteArray PeerName(int16_t slot) const = 0;
    virtual void SendVideoFormat(int16_t slot, const QByteArray& format) = 0;
    virtual void SendVideoValue(int16_t slot, int16_t value) = 0;
    virtual void SendVideoFrame(int16_t slot, const QByteArray& frame) = 0;

    // For tests and figures.
    virtual bool loggedIn() const = 0;
    virtual quint64 framesSent() const = 0;
    virtual quint64 framesDropped() const = 0;
    virtual qint64 bytesWaiting() const = 0;
};
