/*
 * Runs one game or watch session on its own thread and lets the calling thread start it, wait for
 * frames or for the client to leave, read the frames received and sent, and stop it. All exchange
 * goes through TableServerState under its mutex, with its condition variable waited on for
 * changes. start blocks until the session has set listenDone, and the thread ends when stop quits
 * its event loop.
 */
#include "table_server/game_table_server.h"

#include "table_server/game_session.h"
#include "table_server/table_server_state.h"
#include "table_server/watch_session.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

namespace {

// The session is made, run and destroyed on this thread, so its sockets belong to it.
class GameThread : public QThread {
public:
    // The options are held by reference to the server's own copy, which the server's destructor
    // keeps alive by stopping and joining the thread first.
    GameThread(const GameOptions& options, TableServerState& state, const QHostAddress& address, quint16 port)
        : m_options(options)
        , m_state(state)
        , m_address(address)
        , m_port(port)
    {
    }

protected:
    void run() override
    {
        if (m_options.watch) {
            WatchSession session(m_options, m_state);
            // The event loop runs only if listening succeeded; otherwise run returns at once and
            // the thread ends.
            if (session.listen(m_address, m_port))
                exec();
            return;
        }
        GameSession session(m_options, m_state);
        if (session.listen(m_address, m_port))
            exec();
    }

private:
    const GameOptions& m_options;
    TableServerState& m_state;
    QHostAddress m_address;
    quint16 m_port;
};

QDeadlineTimer deadlineAfter(int timeoutMs)
{
    // A negative timeout waits forever; zero gives an already expired deadline, so the condition
    // is checked just once.
    return timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
}

} // namespace

GameTableServer::GameTableServer(GameOptions options)
    : m_options(std::move(options))
    , m_state(std::make_unique<TableServerState>())
{
}

GameTableServer::~GameTableServer()
{
    stop();
}

bool GameTableServer::start(quint16 port, const QHostAddress& address)
{
    // Only one session runs at a time; start fails while a thread exists.
    if (m_thread)
        return false;
    {
        QMutexLocker lock(&m_state->mutex);
        // Cleared before the thread starts so a flag left from an earlier run cannot end the wait
        // below early.
        m_state->listenDone = false;
    }
    m_thread = std::make_unique<GameThread>(m_options, *m_state, address, port);
    m_thread->start();
    bool listening = false;
    {
        QMutexLocker lock(&m_state->mutex);
        while (!m_state->listenDone)
            m_state->changed.wait(&m_state->mutex);
        listening = m_state->listening;
    }
    if (!listening) {
        m_thread->wait();
        m_thread.reset();
    }
    return listening;
}

quint16 GameTableServer::port() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->port;
}

bool GameTableServer::waitForFrames(int command, int count, int timeoutMs)
{
    const QDeadlineTimer deadline = deadlineAfter(timeoutMs);
    QMutexLocker lock(&m_state->mutex);
    const auto enough = [&] {
        return std::count_if(m_state->frames.begin(), m_state->frames.end(),
                             [command](const Frame& frame) { return frame[FrameCommandLow] == command; })
            >= count;
    };
    while (!enough()) {
        // On time-out the count is checked once more, so frames that arrived in time still count.
        if (!m_state->changed.wait(&m_state->mutex, deadline))
            return enough();
    }
    return true;
}

std::vector<Frame> GameTableServer::receivedFrames() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->frames;
}

std::vector<Frame> GameTableServer::sentFrames() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->sent;
}

bool GameTableServer::waitUntilClientLeft(int timeoutMs)
{
    const QDeadlineTimer deadline = deadlineAfter(timeoutMs);
    QMutexLocker lock(&m_state->mutex);
    // Holds only after at least one run has ended and no run is in progress.
    const auto left = [this] { return m_state->runsEnded > 0 && !m_state->runInProgress; };
    while (!left()) {
        if (!m_state->changed.wait(&m_state->mutex, deadline))
            return left();
    }
    return true;
}

void GameTableServer::stop()
{
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
    QMutexLocker lock(&m_state->mutex);
    // After stop, port() reports 0.
    m_state->port = 0;
}
