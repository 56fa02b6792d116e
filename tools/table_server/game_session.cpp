/*
 * Bridges TCP clients and a GameTable. Each accepted socket gets a seat from freeSeat, and
 * readFrames cuts its bytes into fixed-size frames. deliver routes the table's answers to the
 * addressed seats. A departure either hands the seat to the opponents or, when the last client
 * goes, drops the table. TableServerState is shared with other threads under its mutex: connection
 * counts, received and sent frames and run flags are updated there, and every change wakes its
 * condition variable.
 */
#include "table_server/game_session.h"

#include "table_server/frame_dump.h"
#include "table_server/listen_for_clients.h"
#include "table_server/table_server_state.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpSocket>

#include <algorithm>

namespace {

// How long stopping waits for what is left to send.
constexpr int ShutdownFlushMs = 1000;

} // namespace

GameSession::GameSession(const GameOptions& options, TableServerState& state)
    : m_options(options)
    , m_state(state)
{
    // The lambda uses m_server as its context, so it is cut when the server goes; onNewConnection
    // drains every pending socket in one call.
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { onNewConnection(); });
}

GameSession::~GameSession()
{
    // All of a socket's signals are detached first, so onDisconnected cannot erase from m_clients
    // while this loop walks it. Each socket then gets up to ShutdownFlushMs to finish before it is
    // deleted.
    for (Client& client : m_clients) {
        QObject::disconnect(client.socket, nullptr, nullptr, nullptr);
        client.socket->disconnectFromHost();
        if (client.socket->state() != QAbstractSocket::UnconnectedState)
            client.socket->waitForDisconnected(ShutdownFlushMs);
        delete client.socket;
    }
    m_server.close();
    // Waiters on the shared state learn that no connection remains.
    QMutexLocker lock(&m_state.mutex);
    m_state.openConnections = 0;
    m_state.changed.wakeAll();
}

bool GameSession::listen(const QHostAddress& address, quint16 port)
{
    return ListenForClients(m_server, address, port, m_state, [this](const QString& line) { log(line); });
}

int GameSession::freeSeat() const
{
    // The option is clamped to 1..MaxPlayers, so with players = 2 the seats offered are 2 and then
    // 3 from PlayerSeats. A seat in m_seatsTaken stays closed even after its client has left.
    const int players = std::clamp(m_options.players, 1, GameTable::MaxPlayers);
    for (int k = 0; k < players; ++k) {
        const int seat = GameTable::PlayerSeats.at(static_cast<size_t>(k));
        if (std::find(m_seatsTaken.begin(), m_seatsTaken.end(), seat) == m_seatsTaken.end())
            return seat;
    }
    return -1;
}

void GameSession::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Counted before the seat check, so a turned-away connection still uses up a number.
        const int number = ++m_connectionsSeen;
        const int seat = freeSeat();
        if (seat < 0) {
            log(QStringLiteral("connection %1 turned away: a game is running").arg(number));
            socket->disconnectFromHost();
            socket->deleteLater();
            continue;
        }
        // The table is created by the first accepted connection and lives until the last client
        // leaves; its log lines get the "game: " prefix.
        if (!m_table) {
            GameOptions options = m_options;
            options.log = [this](const QString& line) { log(QStringLiteral("game: %1").arg(line)); };
            m_table = std::make_unique<GameTable>(options);
        }
        m_seatsTaken.push_back(seat);
        m_clients.push_back({socket, seat, {}});
        // Both connections use the socket as context, so they are dropped when the socket is
        // deleted.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { readFrames(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] { onDisconnected(socket); });
        {
            QMutexLocker lock(&m_state.mutex);
            ++m_state.openConnections;
            m_state.runInProgress = true;
            m_state.changed.wakeAll();
        }
        if (m_options.players > 1)
            log(QStringLiteral("connection %1 opened at seat bit %2, seed %3")
                    .arg(number)
                    .arg(GameTable::seatBit(seat))
                    .arg(m_options.seed));
        else
            log(QStringLiteral("connection %1 opened, seed %2").arg(number).arg(m_options.seed));
        // Bytes that arrived before readyRead was connected would otherwise wait for the next
        // signal.
        if (socket->bytesAvailable() > 0)
            readFrames(socket);
    }
}

GameSession::Client* GameSession::clientOf(const QTcpSocket* socket)
{
    const auto found = std::find_if(m_clients.begin(), m_clients.end(),
                                    [socket](const Client& client) { return client.socket == socket; });
    // The pointer goes into m_clients and is only good until that vector changes.
    return found == m_clients.end() ? nullptr : &*found;
}

void GameSession::readFrames(QTcpSocket* socket)
{
    Client* client = clientOf(socket);
    if (!client)
        return;
    client->partial += socket->readAll();
    // Only whole FrameSize chunks are taken, and any remainder waits in partial; while there is no
    // table, the bytes stay unread.
    while (client && client->partial.size() >= FrameSize && m_table) {
        Frame frame;
        std::copy_n(client->partial.constData(), FrameSize, reinterpret_cast<char*>(frame.data()));
        client->partial.remove(0, FrameSize);
        const int seat = client->seatIndex;
        {
            // The frame is recorded in the shared state before the table sees it, so observers see
            // each frame ahead of its answers.
            QMutexLocker lock(&m_state.mutex);
            m_state.frames.push_back(frame);
            m_state.changed.wakeAll();
        }
        if (m_options.players > 1)
            log(QStringLiteral("recv from seat bit %1: %2").arg(GameTable::seatBit(seat)).arg(describeFrame(frame)));
        else
            log(QStringLiteral("recv %1").arg(describeFrame(frame)));
        // The table's answer is sent right away, inside this loop.
        deliver(m_table->onSeatFrame(seat, frame));
        // Sending may have found the client gone.
        client = clientOf(socket);
    }
}

void GameSession::deliver(const std::vector<GameTable::Addressed>& frames)
{
    for (const GameTable::Addressed& sent : frames) {
        bool delivered = false;
        // Indexing: a failed send leaves the list as it is.
        for (size_t k = 0; k < m_clients.size(); ++k) {
            // A frame for EverySeat goes to each client. A frame for one seat goes to the client
            // holding that seat, or to nobody if no client holds it.
            if (sent.seatIndex == GameTable::EverySeat || sent.seatIndex == m_clients[k].seatIndex)
                delivered = sendTo(m_clients[k], sent.frame) || delivered;
        }
        // Only frames written to at least one socket are recorded as sent.
        if (!delivered)
            continue;
        QMutexLocker lock(&m_state.mutex);
        m_state.sent.push_back(sent.frame);
        m_state.changed.wakeAll();
    }
}

bool GameSession::sendTo(Client& client, const Frame& frame)
{
    if (client.socket->state() != QAbstractSocket::ConnectedState)
        return false;
    // A short write counts as a failure. The frame is logged as sent only when all FrameSize bytes
    // were accepted.
    if (client.socket->write(reinterpret_cast<const char*>(frame.data()), FrameSize) != FrameSize) {
        log(QStringLiteral("cannot send: %1").arg(client.socket->errorString()));
        return false;
    }
    if (m_options.players > 1)
        log(QStringLiteral("send to seat bit %1: %2")
                .arg(GameTable::seatBit(client.seatIndex))
                .arg(describeFrame(frame)));
    else
        log(QStringLiteral("send %1").arg(describeFrame(frame)));
    return true;
}

void GameSession::onDisconnected(QTcpSocket* socket)
{
    const auto found = std::find_if(m_clients.begin(), m_clients.end(),
                                    [socket](const Client& client) { return client.socket == socket; });
    if (found == m_clients.end())
        return;
    const int seat = found->seatIndex;
    m_clients.erase(found);
    // deleteLater, because this runs inside the socket's own disconnected signal.
    socket->deleteLater();
    const int hand = m_table ? m_table->handNumber() : 0;
    // With no client left, the table and the seat list are dropped, so the next connection starts
    // a fresh GameTable from the same options.
    if (m_clients.empty()) {
        log(QStringLiteral("connection closed after hand %1").arg(hand));
        m_table.reset();
        m_seatsTaken.clear();
    } else {
        log(QStringLiteral("the player at seat bit %1 left after hand %2; the opponents play the seat")
                .arg(GameTable::seatBit(seat))
                .arg(hand));
        // Before the game starts the seat is free for the next to come.
        if (m_table && m_table->phase() == GameTable::Phase::Login)
            m_seatsTaken.erase(std::remove(m_seatsTaken.begin(), m_seatsTaken.end(), seat), m_seatsTaken.end());
        // The frames produced by the opponents taking over go to the clients that remain.
        if (m_table)
            deliver(m_table->onSeatLeft(seat));
    }
    QMutexLocker lock(&m_state.mutex);
    --m_state.openConnections;
    // runsEnded counts every departure, not only the last one.
    m_state.runInProgress = !m_clients.empty();
    ++m_state.runsEnded;
    m_state.changed.wakeAll();
}

void GameSession::log(const QString& line) const
{
    if (m_options.log)
        m_options.log(line);
}
