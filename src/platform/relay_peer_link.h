#pragma once

#include "platform/peer_link.h"
#include "platform/relay_message_reader.h"

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

#include <array>
#include <cstdint>
#include <functional>

class Clock;
class VideoEvents;

// The peer links (P2PSocket1): one connection to the video relay, logged in
// with the own name, and numbered slots each asking for one user's video.
// Names come from the table as its own bytes and travel in UTF-8; the
// caller's toWire turns one into the other (the same table name always
// gives the same wire name, which is compared exactly).
class RelayPeerLink : public PeerLink {
public:
    // Frames are dropped, not queued, while more than this waits to be sent.
    static constexpr qint64 FrameQueueBytes = 1024 * 1024;

    using WireName = std::function<QByteArray(const QByteArray& tableName)>;

    // The socket's handlers (and so the events) run through the clock's
    // handler guard.
    RelayPeerLink(Clock& clock, WireName toWire);
    ~RelayPeerLink() override;
    RelayPeerLink(const RelayPeerLink&) = delete;
    RelayPeerLink& operator=(const RelayPeerLink&) = delete;

    void SetEvents(VideoEvents* events) override { m_events = events; }

    void SetVideoServerHost(const QString& host) override { m_host = host; }
    void SetVideoServerPort(int32_t port) override { m_port = port; }
    void SetUserCount(int16_t count) override;
    int16_t UserCount() const override { return m_userCount; }

    void VideoLogin(const QString& userName) override;
    void VideoLogout() override;
    void ConnectPeer(int16_t slot, const QByteArray& userName) override;
    void DisconnectPeer(int16_t slot) override;
    int16_t PeerState(int16_t slot) const override;
    QByteArray PeerName(int16_t slot) const override;
    void SendVideoFormat(int16_t slot, const QByteArray& format) override;
    void SendVideoValue(int16_t slot, int16_t value) override;
    void SendVideoFrame(int16_t slot, const QByteArray& frame) override;

    // For tests and figures.
    bool loggedIn() const override { return m_loggedIn; }
    quint64 framesSent() const override { return m_framesSent; }
    quint64 framesDropped() const override { return m_framesDropped; }
    qint64 bytesWaiting() const override { return m_socket.bytesToWrite(); }

private:
    struct Slot {
        QByteArray tableName;
        QByteArray wireName;
        int16_t state = SlotFree;
    };

    Slot* slotAt(int16_t slot);
    const Slot* slotAt(int16_t slot) const;
    bool usable(const Slot* slot) const;
    void connected();
    void readArrived();
    void handle(const RelayMessage& message);
    void peerStatus(const QByteArray& wireName, uint8_t status);
    void frameArrived(const QByteArray& wireName, const QByteArray& frame);
    void loginAnswer(uint8_t state);
    void askFor(Slot& slot);
    void send(const RelayMessage& message);
    // The link stops where it is; no event tells of it.
    void cutOff();
    void linkLost();

    Clock& m_clock;
    WireName m_toWire;
    VideoEvents* m_events = nullptr;
    QString m_host;
    int32_t m_port = 0;
    int16_t m_userCount = 0;
    QByteArray m_ownName;
    // Slot 0 unused: the table numbers slots from 1.
    std::array<Slot, MaxSlots + 1> m_slots{};
    QTcpSocket m_socket;
    RelayMessageReader m_reader;
    // Bumped whenever the connection is cut or replaced, so messages of an
    // earlier one already read are not handled after an event's handler
    // logged in again or out.
    quint64 m_connection = 0;
    bool m_loggedIn = false;
    quint64 m_framesSent = 0;
    quint64 m_framesDropped = 0;
};
