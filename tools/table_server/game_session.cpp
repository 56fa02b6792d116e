#include "table_server/game_session.h"

#include "table_server/frame_dump.h"
#include "table_server/loopback_listen.h"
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
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { onNewConnection(); });
}

GameSession::~GameSession()
{
    if (m_socket) {
        QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
        m_socket->disconnectFromHost();
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->waitForDisconnected(ShutdownFlushMs);
        delete m_socket;
    }
    m_server.close();
    QMutexLocker lock(&m_state.mutex);
    m_state.openConnections = 0;
    m_state.changed.wakeAll();
}

bool GameSession::listen(quint16 port)
{
    return ListenOnLoopback(m_server, port, m_state, [this](const QString& line) { log(line); });
}

void GameSession::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        const int number = ++m_connectionsSeen;
        if (m_socket) {
            log(QStringLiteral("connection %1 turned away: a game is running").arg(number));
            socket->disconnectFromHost();
            socket->deleteLater();
            continue;
        }
        m_socket = socket;
        m_partial.clear();
        GameOptions options = m_options;
        options.log = [this](const QString& line) { log(QStringLiteral("game: %1").arg(line)); };
        m_table = std::make_unique<GameTable>(options);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { readFrames(); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { onDisconnected(); });
        {
            QMutexLocker lock(&m_state.mutex);
            ++m_state.openConnections;
            m_state.runInProgress = true;
            m_state.changed.wakeAll();
        }
        log(QStringLiteral("connection %1 opened, seed %2").arg(number).arg(m_options.seed));
        if (socket->bytesAvailable() > 0)
            readFrames();
    }
}

void GameSession::readFrames()
{
    if (!m_socket)
        return;
    m_partial += m_socket->readAll();
    while (m_partial.size() >= FrameSize && m_socket) {
        Frame frame;
        std::copy_n(m_partial.constData(), FrameSize, reinterpret_cast<char*>(frame.data()));
        m_partial.remove(0, FrameSize);
        {
            QMutexLocker lock(&m_state.mutex);
            m_state.frames.push_back(frame);
            m_state.changed.wakeAll();
        }
        log(QStringLiteral("recv %1").arg(describeFrame(frame)));
        for (const Frame& answer : m_table->onClientFrame(frame)) {
            if (!m_socket)
                break;
            if (m_socket->write(reinterpret_cast<const char*>(answer.data()), FrameSize) != FrameSize) {
                log(QStringLiteral("cannot send: %1").arg(m_socket->errorString()));
                break;
            }
            log(QStringLiteral("send %1").arg(describeFrame(answer)));
            QMutexLocker lock(&m_state.mutex);
            m_state.sent.push_back(answer);
            m_state.changed.wakeAll();
        }
    }
}

void GameSession::onDisconnected()
{
    log(QStringLiteral("connection closed after hand %1").arg(m_table ? m_table->handNumber() : 0));
    m_socket->deleteLater();
    m_socket = nullptr;
    m_table.reset();
    QMutexLocker lock(&m_state.mutex);
    --m_state.openConnections;
    m_state.runInProgress = false;
    ++m_state.runsEnded;
    m_state.changed.wakeAll();
}

void GameSession::log(const QString& line) const
{
    if (m_options.log)
        m_options.log(line);
}
