/*
 * Accepts TCP connections and keeps each as a RelayClient in m_clients, keyed by its socket,
 * feeding the bytes read into the client's message reader and handling each complete message.
 * Logged-in clients are also indexed by name in m_users. A Connect only records a request, and two
 * users become linked once each has asked for the other. Format, value and frame messages then
 * pass over the link with the sender's name put in place of the receiver's. Every way a client
 * ends (socket closed, login time-out, broken stream, a receiver too far behind) goes through
 * drop. drop logs the client out, aborts its socket and parks the object in m_gone until the event
 * loop runs again, so references further up the stack stay valid.
 */
#include "video_relay/video_relay_server.h"

#include "video_relay/relay_client.h"

#include <QMetaObject>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

// What the relay takes from a socket at a time before handling the messages
// it completes.
constexpr qint64 ReadChunkBytes = 64 * 1024;

QString shown(const QByteArray& name)
{
    return QString::fromUtf8(name);
}

// The client as the log names it.
QString who(const RelayClient& client)
{
    // Prefers the current name, then the name of the last logout, and falls back to the address
    // for a client that never logged in.
    if (client.loggedIn())
        return shown(client.name);
    if (!client.formerName.isEmpty())
        return shown(client.formerName);
    return QStringLiteral("a client from %1 not logged in").arg(client.address.toString());
}

// A PeerStatus message naming the peer and carrying the status value; its other fields are left
// empty or zero.
RelayMessage status(const QByteArray& peer, uint8_t value)
{
    return RelayMessage{RelayMessageType::PeerStatus, peer, {}, 0, value};
}

RelayMessage loginAnswer(uint8_t state)
{
    return RelayMessage{RelayMessageType::LoginAnswer, {}, {}, 0, state};
}

QString streamFault(RelayStreamError error)
{
    switch (error) {
    case RelayStreamError::UnknownType:
        return QStringLiteral("sent an unknown message type");
    case RelayStreamError::Oversized:
        return QStringLiteral("announced a message above the size limit");
    case RelayStreamError::BadFields:
        return QStringLiteral("sent a message with bad fields");
    // Only readFrom calls this, and only when the error is not None, so the empty result is not
    // logged.
    case RelayStreamError::None:
        break;
    }
    return {};
}

// Probes a silent connection after idle seconds, then every interval
// seconds; a connection whose data or probes go unanswered for the user
// time-out is closed.
void CloseWhenTheClientVanishes(QTcpSocket& socket, const VideoRelayLimits& limits)
{
    // Keep-alive must be on for the TCP_KEEPIDLE, TCP_KEEPINTVL and TCP_KEEPCNT settings below to
    // have any effect.
    socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const auto fd = static_cast<int>(socket.socketDescriptor());
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &limits.keepAliveIdleSeconds, sizeof limits.keepAliveIdleSeconds);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &limits.keepAliveIntervalSeconds,
                 sizeof limits.keepAliveIntervalSeconds);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &limits.keepAliveProbes, sizeof limits.keepAliveProbes);
    // TCP_USER_TIMEOUT takes an unsigned count of milliseconds.
    const auto userTimeout = static_cast<unsigned>(limits.userTimeoutMs);
    ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeout, sizeof userTimeout);
}

} // namespace

// Picked once; every "linked" status the relay sends uses this value.
VideoRelayServer::VideoRelayServer(bool fullRate, VideoRelayLimits limits, QObject* parent)
    : QObject(parent), m_linkedStatus(fullRate ? RelayLinkedFullRate : RelayLinked), m_limits(limits)
{
    connect(&m_server, &QTcpServer::newConnection, this, &VideoRelayServer::accept);
}

VideoRelayServer::~VideoRelayServer()
{
    // The sockets are the server's children and go with it; none may call
    // back into a relay that is half gone.
    for (auto& [socket, client] : m_clients) {
        // Removes this relay's connections first, so the disconnected signal from abort cannot
        // reach closed on a relay being destroyed.
        socket->disconnect(this);
        socket->abort();
    }
}

bool VideoRelayServer::listen(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port);
}

qint64 VideoRelayServer::queuedBytes() const
{
    qint64 total = 0;
    for (const auto& [socket, client] : m_clients)
        total += socket->bytesToWrite();
    return total;
}

RelayClient* VideoRelayServer::user(const QByteArray& name) const
{
    const auto found = m_users.find(name);
    return found == m_users.end() ? nullptr : found->second;
}

void VideoRelayServer::log(const QString& line) const
{
    if (m_log)
        m_log(line);
}

void VideoRelayServer::accept()
{
    // One newConnection signal may stand for several pending sockets, so all of them are taken
    // here.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // A refused socket never enters m_clients, so it does not count toward either connection
        // limit.
        if (!admit(*socket)) {
            ++m_stats.connectionsRefused;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(m_limits.readBufferBytes);
        CloseWhenTheClientVanishes(*socket, m_limits);
        auto client = std::make_unique<RelayClient>();
        client->socket = socket;
        client->address = socket->peerAddress();
        client->loginTimer.setSingleShot(true);
        client->loginTimer.setInterval(m_limits.loginTimeoutMs);
        // The reference stays valid after the unique_ptr moves into the map, because the
        // RelayClient object itself does not move.
        RelayClient& added = *client;
        // The timer belongs to the client, so this connection ends with it and the captured
        // reference is never used after the client is destroyed.
        connect(&added.loginTimer, &QTimer::timeout, this, [this, &added] {
            ++m_stats.loginsTimedOut;
            // With the default 10000 ms this logs "did not log in within 10 s".
            drop(added, QStringLiteral("did not log in within %1 s").arg(m_limits.loginTimeoutMs / 1000.0));
        });
        m_clients.emplace(socket, std::move(client));
        awaitLogin(added);
        // Captures the socket rather than the client and reads only while the socket still maps to
        // a client.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (const auto found = m_clients.find(socket); found != m_clients.end())
                readFrom(*found->second);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { closed(socket); });
    }
}

bool VideoRelayServer::admit(QTcpSocket& socket)
{
    // Dropped clients waiting in m_gone no longer count here.
    if (static_cast<int>(m_clients.size()) >= m_limits.maxConnections) {
        log(QStringLiteral("connection refused: %1 open already").arg(m_clients.size()));
        return false;
    }
    const QHostAddress from = socket.peerAddress();
    const int open = connectionsFrom(from);
    // With the default of 64, a 65th connection from the same address is refused.
    if (open >= m_limits.maxConnectionsPerAddress) {
        log(QStringLiteral("connection from %1 refused: %2 open from there already").arg(from.toString()).arg(open));
        return false;
    }
    return true;
}

int VideoRelayServer::connectionsFrom(const QHostAddress& address) const
{
    return static_cast<int>(std::count_if(m_clients.begin(), m_clients.end(),
                                          [&](const auto& entry) { return entry.second->address == address; }));
}

// Called on accept and on every logout, so a logged-out connection must log in again within the
// time-out.
void VideoRelayServer::awaitLogin(RelayClient& client)
{
    if (!client.gone)
        client.loginTimer.start();
}

void VideoRelayServer::readFrom(RelayClient& client)
{
    // Takes at most ReadChunkBytes per pass and handles the messages completed so far before
    // reading the next chunk, until the socket has nothing left or the client is gone.
    while (!client.gone && client.socket->bytesAvailable() > 0) {
        client.reader.append(client.socket->read(ReadChunkBytes));
        // Handling a message may drop this very client, so gone is checked before each next one.
        while (!client.gone) {
            auto message = client.reader.next();
            if (!message)
                break;
            handle(client, std::move(*message));
        }
        // Checked after the complete messages are handled, so any message received before the bad
        // bytes is still acted on.
        if (!client.gone && client.reader.error() != RelayStreamError::None) {
            ++m_stats.brokenStreams;
            drop(client, streamFault(client.reader.error()));
        }
    }
}

void VideoRelayServer::handle(RelayClient& client, RelayMessage message)
{
    switch (message.type) {
    case RelayMessageType::Login:
        login(client, message.name);
        break;
    case RelayMessageType::Logout:
        logout(client);
        break;
    case RelayMessageType::LoginAnswer:
    case RelayMessageType::PeerStatus:
        ++m_stats.brokenStreams;
        drop(client, QStringLiteral("sent a message only the relay sends"));
        break;
    // Connect and Disconnect from a client that is not logged in are ignored without an answer.
    case RelayMessageType::Connect:
        if (client.loggedIn())
            connectPeer(client, message.name);
        break;
    case RelayMessageType::Disconnect:
        if (client.loggedIn())
            disconnectPeer(client, message.name);
        break;
    case RelayMessageType::Format:
    case RelayMessageType::Value:
    case RelayMessageType::Frame:
        forward(client, std::move(message));
        break;
    }
}

void VideoRelayServer::login(RelayClient& client, const QByteArray& name)
{
    // Any earlier login on this connection is ended first, even one with the same name. If the new
    // name is then refused, the client stays logged out and its login timer runs again.
    logout(client);
    // A live name is never taken over: whoever holds the connection that
    // logged in with it keeps it until that connection ends.
    if (user(name)) {
        ++m_stats.namesInUse;
        log(QStringLiteral("login as %1 from %2 refused: the name is in use on another connection")
                .arg(shown(name), client.address.toString()));
        sendControl(client, loginAnswer(RelayNameInUse));
        return;
    }
    // Stops the login timer that logout or accept started.
    client.loginTimer.stop();
    client.name = name;
    m_users.emplace(name, &client);
    log(QStringLiteral("%1 logged in").arg(shown(name)));
    sendControl(client, loginAnswer(RelayLoggedIn));
}

void VideoRelayServer::logout(RelayClient& client)
{
    if (!client.loggedIn())
        return;
    // formerName keeps the name for who(), so later log lines about this connection still name it.
    const QByteArray name = std::exchange(client.name, {});
    client.formerName = name;
    m_users.erase(name);
    awaitLogin(client);
    const QSet<QByteArray> peers = std::exchange(client.linked, {});
    client.requested.clear();
    log(QStringLiteral("%1 logged out").arg(shown(name)));
    // Every link is undone before anyone is told: telling may drop a peer,
    // which ends its own links in turn.
    for (const auto& peer : peers) {
        if (RelayClient* other = user(peer)) {
            other->linked.remove(name);
            other->requested.remove(name);
        }
    }
    for (const auto& peer : peers) {
        if (RelayClient* other = user(peer))
            sendControl(*other, status(name, RelayNoLink));
    }
}

void VideoRelayServer::connectPeer(RelayClient& client, const QByteArray& peer)
{
    // Repeating an already requested peer is always allowed. With 32 requests held (the default
    // limit), a 33rd distinct name gets RelayNoLink.
    const bool full = !client.requested.contains(peer) && client.requested.size() >= m_limits.maxRequestsPerUser;
    if (peer == client.name || full) {
        sendControl(client, status(peer, RelayNoLink));
        return;
    }
    client.requested.insert(peer);
    // Already linked: only confirms the link again to the asker.
    if (client.linked.contains(peer)) {
        sendControl(client, status(peer, m_linkedStatus));
        return;
    }
    RelayClient* other = user(peer);
    // The other user is not logged in or has not asked yet. Nothing is sent now; both sides are
    // told when the second request arrives.
    if (!other || !other->requested.contains(client.name))
        return;
    client.linked.insert(peer);
    other->linked.insert(client.name);
    log(QStringLiteral("%1 and %2 linked").arg(shown(client.name), shown(peer)));
    // Copied because sendControl may drop the client, and that logout clears client.name.
    const QByteArray name = client.name;
    sendControl(client, status(peer, m_linkedStatus));
    // A client dropped by that has ended the link already.
    if (!client.gone)
        sendControl(*other, status(name, m_linkedStatus));
}

void VideoRelayServer::disconnectPeer(RelayClient& client, const QByteArray& peer)
{
    // The request is withdrawn even when no link existed; the asker gets no reply in either case.
    client.requested.remove(peer);
    if (!client.linked.remove(peer))
        return;
    RelayClient* other = user(peer);
    if (!other)
        return;
    // The peer's request goes too, so a new link needs both users to ask again.
    other->linked.remove(client.name);
    other->requested.remove(client.name);
    log(QStringLiteral("%1 unlinked from %2").arg(shown(client.name), shown(peer)));
    sendControl(*other, status(client.name, RelayNoLink));
}

void VideoRelayServer::forward(RelayClient& client, RelayMessage message)
{
    // On the way in, message.name names the receiver. It must be a logged-in client linked with
    // the sender, or the message is counted and discarded.
    RelayClient* to = client.loggedIn() && client.linked.contains(message.name) ? user(message.name) : nullptr;
    if (!to) {
        ++m_stats.unroutedMessages;
        return;
    }
    message.name = client.name;
    // A frame may be skipped while its receiver is behind; a format or value message goes through
    // sendControl and may drop the receiver instead.
    if (message.type == RelayMessageType::Frame)
        sendFrame(*to, message);
    else
        sendControl(*to, message);
}

void VideoRelayServer::sendControl(RelayClient& to, const RelayMessage& message)
{
    if (to.gone)
        return;
    const QByteArray bytes = EncodeRelayMessage(message);
    // With the default 4 MiB limit (4,194,304 bytes) and 4,194,100 bytes queued, a 300-byte
    // message drops the receiver.
    if (to.socket->bytesToWrite() + bytes.size() > m_limits.hardQueueBytes) {
        ++m_stats.clientsDroppedBehind;
        drop(to, QStringLiteral("stopped reading"));
        return;
    }
    write(to, bytes);
}

void VideoRelayServer::sendFrame(RelayClient& to, const RelayMessage& message)
{
    if (to.gone)
        return;
    // The sender's name may be longer than the receiver's it replaces.
    const QByteArray bytes = EncodeRelayMessage(message);
    // An empty encoding is not sent and is counted with the unrouted messages.
    if (bytes.isEmpty()) {
        ++m_stats.unroutedMessages;
        return;
    }
    const qint64 queued = to.socket->bytesToWrite();
    // The receiver is kept. With the defaults, 1.2 MiB already queued skips every frame until the
    // queue falls to 1 MiB or below.
    if (queued > m_limits.frameQueueBytes || queued + bytes.size() > m_limits.hardQueueBytes) {
        ++m_stats.framesDropped;
        return;
    }
    write(to, bytes);
    ++m_stats.framesForwarded;
}

void VideoRelayServer::write(RelayClient& to, const QByteArray& bytes)
{
    to.socket->write(bytes);
    // Measured before flush, so the peak includes bytes the kernel is about to take.
    m_stats.peakQueuedBytes = std::max(m_stats.peakQueuedBytes, to.socket->bytesToWrite());
    // Hands the kernel what it takes now, so that only what a slow reader
    // leaves behind counts against its queue.
    to.socket->flush();
}

void VideoRelayServer::closed(QTcpSocket* socket)
{
    const auto found = m_clients.find(socket);
    if (found == m_clients.end())
        return;
    RelayClient& client = *found->second;
    // Not logged in but with a former name means the client logged out before closing.
    drop(client, !client.loggedIn() && !client.formerName.isEmpty()
                             ? QStringLiteral("closed the connection after logging out")
                             : QStringLiteral("closed the connection"));
}

void VideoRelayServer::drop(RelayClient& client, const QString& why)
{
    if (client.gone)
        return;
    // Set first, so drops re-entered through logout's messages, and any read loop further up the
    // stack, stop at this client.
    client.gone = true;
    client.loginTimer.stop();
    log(QStringLiteral("%1 %2").arg(who(client), why));
    // Tells linked peers the link is gone, and a peer whose queue is full may be dropped in turn.
    logout(client);
    QTcpSocket* socket = client.socket;
    // Disconnected before abort, so the disconnected signal that abort emits does not re-enter
    // closed.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    const auto found = m_clients.find(socket);
    if (found == m_clients.end())
        return;
    // Moved rather than destroyed, because callers further up the stack may still hold a reference
    // to the client.
    m_gone.push_back(std::move(found->second));
    m_clients.erase(found);
    // Only the first drop in a round queues the cleanup; later drops join the same vector.
    if (m_gone.size() == 1)
        QMetaObject::invokeMethod(this, [this] { forgetGone(); }, Qt::QueuedConnection);
}

void VideoRelayServer::forgetGone()
{
    // Runs from the event loop, after every handler that could hold one of these clients has
    // returned.
    m_gone.clear();
}
