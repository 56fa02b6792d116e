#pragma once

#include "platform/relay_message.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

struct RelayClient;
class QTcpSocket;

struct VideoRelayLimits {
    // A frame is dropped while more than this waits to be written to its receiver.
    qint64 frameQueueBytes = 1024 * 1024;
    // A receiver whose queue any message would take beyond this is dropped.
    qint64 hardQueueBytes = 4 * 1024 * 1024;
    // Bytes Qt may buffer from one client before the relay has read them.
    qint64 readBufferBytes = 256 * 1024;
    int maxRequestsPerUser = 32;
    int maxConnections = 256;
    // Connections from one address; the 16 clients of four tables on one
    // machine fit.
    int maxConnectionsPerAddress = 64;
    // A connection not logged in for this long is closed.
    int loginTimeoutMs = 10 * 1000;
    // A client that vanished without closing (its machine gone) is found by
    // TCP keep-alive while nothing is sent to it: probes after idle seconds
    // of silence, then every interval seconds.
    int keepAliveIdleSeconds = 30;
    int keepAliveIntervalSeconds = 10;
    // Unanswered probes that close a connection; only without a user time-out.
    int keepAliveProbes = 3;
    // The system sends no probe while data waits for the client and would
    // retransmit for about 15 minutes: data unacknowledged, or unsent behind
    // a receive window that stays shut, this long closes the connection, as
    // does a silent one with probes unanswered. 0: the system's default.
    int userTimeoutMs = 60 * 1000;
};

struct VideoRelayStats {
    quint64 framesForwarded = 0;
    // Frames not queued because their receiver was behind.
    quint64 framesDropped = 0;
    // Format, value and frame messages for a user the sender is not linked with.
    quint64 unroutedMessages = 0;
    quint64 brokenStreams = 0;
    // Clients dropped because their queue would have gone over the hard limit.
    quint64 clientsDroppedBehind = 0;
    // Connections closed at once: too many in all or from their address.
    quint64 connectionsRefused = 0;
    // Connections closed for not logging in in time.
    quint64 loginsTimedOut = 0;
    // Logins refused because the name was in use on another connection.
    quint64 namesInUse = 0;
    // The most bytes ever seen waiting to be written to one client.
    qint64 peakQueuedBytes = 0;
};

// The video relay: users log in by name, two users who asked for each other
// are linked, and format, value and frame messages pass only over links.
// Lives on one thread; everything is driven by its sockets' signals.
class VideoRelayServer : public QObject {
public:
    explicit VideoRelayServer(bool fullRate, VideoRelayLimits limits = {}, QObject* parent = nullptr);
    ~VideoRelayServer() override;

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

    // Where the relay's event lines go; nowhere unless set.
    void setLog(std::function<void(const QString&)> log) { m_log = std::move(log); }

    const VideoRelayStats& stats() const { return m_stats; }
    int connectionCount() const { return static_cast<int>(m_clients.size()); }
    int loggedInCount() const { return static_cast<int>(m_users.size()); }
    // What waits to be written to all clients now.
    qint64 queuedBytes() const;

private:
    void accept();
    bool admit(QTcpSocket& socket);
    int connectionsFrom(const QHostAddress& address) const;
    void awaitLogin(RelayClient& client);
    void readFrom(RelayClient& client);
    void handle(RelayClient& client, RelayMessage message);
    void login(RelayClient& client, const QByteArray& name);
    void logout(RelayClient& client);
    void connectPeer(RelayClient& client, const QByteArray& peer);
    void disconnectPeer(RelayClient& client, const QByteArray& peer);
    void forward(RelayClient& client, RelayMessage message);
    void sendControl(RelayClient& to, const RelayMessage& message);
    void sendFrame(RelayClient& to, const RelayMessage& message);
    void write(RelayClient& to, const QByteArray& bytes);
    void drop(RelayClient& client, const QString& why);
    void closed(QTcpSocket* socket);
    void forgetGone();
    RelayClient* user(const QByteArray& name) const;
    void log(const QString& line) const;

    const uint8_t m_linkedStatus;
    const VideoRelayLimits m_limits;
    QTcpServer m_server;
    std::map<QTcpSocket*, std::unique_ptr<RelayClient>> m_clients;
    std::map<QByteArray, RelayClient*> m_users;
    // Dropped clients, kept until control is back in the event loop: a drop
    // may happen while one of them is being read or written.
    std::vector<std::unique_ptr<RelayClient>> m_gone;
    VideoRelayStats m_stats;
    std::function<void(const QString&)> m_log;
};
