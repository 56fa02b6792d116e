/*
 * Serves a watched table over TCP on the server's thread. Each accepted socket gets a rising id
 * and is cut into fixed-size frames that are recorded in the shared state. A spectator's first
 * login frame joins it to the table and starts the step timer. From then on, each timeout asks the
 * table for one step and sends its deliveries. Connection counts and run status are kept in the
 * shared state under its mutex, and waiters are woken on every change.
 */
#include "table_server/watch_session.h"

#include "table_server/frame_dump.h"
#include "table_server/listen_for_clients.h"
#include "table_server/table_server_state.h"

#include <QMutexLocker>
#include <QTcpSocket>

#include <algorithm>
#include <vector>

namespace {

// How long stopping waits for what is left to send.
constexpr int ShutdownFlushMs = 1000;
constexpr int LoginFlagOffset = 14;

// A spectator only watches: a frame that would play for the watched seat.
bool IsMove(const Frame& frame)
{
    switch (frame[FrameCommandLow]) {
    case CmdDiscard:
    case CmdOperation:
    case CmdContinue:
    case CmdPaoChoice:
        return true;
    default:
        return false;
    }
}

} // namespace

WatchSession::WatchSession(const GameOptions& options, TableServerState& state)
    : m_options(options)
    , m_state(state)
    , m_table(options)
{
    m_timer.setSingleShot(true);
    // Both lambdas use m_server as their context object, so they are cut off when m_server is
    // destroyed. While the timer is active, each timeout releases exactly one table step.
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { onNewConnection(); });
    QObject::connect(&m_timer, &QTimer::timeout, &m_server, [this] { stepTable(); });
}

WatchSession::~WatchSession()
{
    m_timer.stop();
    for (auto& [id, spectator] : m_spectators) {
        // Signals are cut first so that closing the socket cannot run onDisconnected, which would
        // erase from m_spectators while this loop walks it.
        QObject::disconnect(spectator.socket, nullptr, nullptr, nullptr);
        spectator.socket->disconnectFromHost();
        if (spectator.socket->state() != QAbstractSocket::UnconnectedState)
            spectator.socket->waitForDisconnected(ShutdownFlushMs);
        delete spectator.socket;
    }
    m_server.close();
    QMutexLocker lock(&m_state.mutex);
    m_state.openConnections = 0;
    m_state.changed.wakeAll();
}

bool WatchSession::listen(const QHostAddress& address, quint16 port)
{
    return ListenForClients(m_server, address, port, m_state, [this](const QString& line) { log(line); });
}

void WatchSession::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Ids start at 1 and only rise, so a closed spectator's id is never reused for a later
        // connection.
        const int id = ++m_connectionsSeen;
        m_spectators[id].socket = socket;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, id] { readFrames(id); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, id] { onDisconnected(id); });
        {
            QMutexLocker lock(&m_state.mutex);
            ++m_state.openConnections;
            m_state.runInProgress = true;
            m_state.changed.wakeAll();
        }
        log(QStringLiteral("connection %1 opened: a spectator, seed %2").arg(id).arg(m_options.seed));
        // Bytes already buffered when the socket is handed over are framed now rather than waiting
        // on a later readyRead.
        if (socket->bytesAvailable() > 0)
            readFrames(id);
    }
}

void WatchSession::readFrames(int id)
{
    const auto found = m_spectators.find(id);
    if (found == m_spectators.end())
        return;
    Spectator& spectator = found->second;
    spectator.partial += spectator.socket->readAll();
    // Only whole frames are taken; a trailing remainder stays in partial for the next read. For
    // example, two and a half frames' bytes give two frames and leave half a frame.
    while (spectator.partial.size() >= FrameSize) {
        Frame frame;
        std::copy_n(spectator.partial.constData(), FrameSize, reinterpret_cast<char*>(frame.data()));
        spectator.partial.remove(0, FrameSize);
        {
            QMutexLocker lock(&m_state.mutex);
            m_state.frames.push_back(frame);
            m_state.changed.wakeAll();
        }
        log(QStringLiteral("recv %1 from %2").arg(describeFrame(frame)).arg(id));
        onFrame(id, frame);
    }
}

void WatchSession::onFrame(int id, const Frame& frame)
{
    Spectator& spectator = m_spectators[id];
    // Only the first login flagged 1 counts. The table's join answer goes out at once. A
    // zero-delay start runs stepTable on the next event-loop pass, unless a step is already
    // pending.
    if (frame[FrameCommandLow] == CmdLogin && frame[LoginFlagOffset] == 1 && !spectator.loggedIn) {
        spectator.loggedIn = true;
        for (const Frame& answer : m_table.join(id))
            send(id, answer);
        if (!m_timer.isActive())
            m_timer.start(0);
        return;
    }
    if (frame[FrameCommandLow] == CmdChat) {
        // Everyone watching hears it, the sender too, as players at a table do.
        std::vector<int> listeners;
        // Only logged-in spectators hear chat; a connection that has not logged in gets nothing.
        for (const auto& [other, watcher] : m_spectators) {
            if (watcher.loggedIn)
                listeners.push_back(other);
        }
        for (int other : listeners)
            send(other, frame);
        return;
    }
    // Moves are only logged and never reach the table. Any other frame is dropped silently.
    if (IsMove(frame))
        log(QStringLiteral("game: a spectator's move ignored: %1").arg(describeFrame(frame)));
}

void WatchSession::stepTable()
{
    const WatchStep step = m_table.step();
    for (const auto& [id, frame] : step.deliveries)
        send(id, frame);
    // A negative wait leaves the timer stopped; only a later login restarts it.
    if (step.waitMs >= 0)
        m_timer.start(step.waitMs);
}

void WatchSession::send(int id, const Frame& frame)
{
    const auto found = m_spectators.find(id);
    if (found == m_spectators.end())
        return;
    QTcpSocket& socket = *found->second.socket;
    // A short write counts as a failure, and that frame is not recorded in state.sent.
    if (socket.write(reinterpret_cast<const char*>(frame.data()), FrameSize) != FrameSize) {
        log(QStringLiteral("cannot send to %1: %2").arg(id).arg(socket.errorString()));
        return;
    }
    log(QStringLiteral("send %1 to %2").arg(describeFrame(frame)).arg(id));
    QMutexLocker lock(&m_state.mutex);
    m_state.sent.push_back(frame);
    m_state.changed.wakeAll();
}

void WatchSession::onDisconnected(int id)
{
    const auto found = m_spectators.find(id);
    if (found == m_spectators.end())
        return;
    log(QStringLiteral("connection %1 closed after hand %2").arg(id).arg(m_table.game().handNumber()));
    // The socket is freed later, because this runs inside its own disconnected signal.
    found->second.socket->deleteLater();
    m_spectators.erase(found);
    m_table.leave(id);
    QMutexLocker lock(&m_state.mutex);
    --m_state.openConnections;
    // Every closed connection counts as an ended run, and the run stays in progress while any
    // connection is open.
    m_state.runInProgress = m_state.openConnections > 0;
    ++m_state.runsEnded;
    m_state.changed.wakeAll();
}

void WatchSession::log(const QString& line) const
{
    if (m_options.log)
        m_options.log(line);
}
