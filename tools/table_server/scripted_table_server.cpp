/*
 * ScriptedTableServer owns the shared TableServerState and a ServerThread. On that thread a
 * TableSession listens, plays the script and records frames into the state. start blocks on the
 * state's condition until the session reports whether listening worked. The waits re-check their
 * condition each time changed is signalled, until a deadline passes, and stop ends the thread's
 * event loop and joins the thread.
 */
#include "table_server/scripted_table_server.h"

#include "table_server/table_server_state.h"
#include "table_server/table_session.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

namespace {

// The session is made, run and destroyed on this thread, so all its sockets
// and timers belong to it.
class ServerThread : public QThread {
public:
    ServerThread(const TableScript& script, const TableServerOptions& options, TableServerState& state,
                 const QHostAddress& address, quint16 port)
        : m_script(script)
        , m_options(options)
        , m_state(state)
        , m_address(address)
        , m_port(port)
    {
    }

protected:
    void run() override
    {
        TableSession session(m_script, m_options, m_state);
        // exec() returns at once if quit() came before it.
        if (session.listen(m_address, m_port))
            exec();
    }

private:
    // These are references to the owner's members. They stay valid because the owner's destructor
    // calls stop, which joins this thread before those members go away.
    const TableScript& m_script;
    const TableServerOptions& m_options;
    TableServerState& m_state;
    QHostAddress m_address;
    quint16 m_port;
};

QDeadlineTimer deadlineAfter(int timeoutMs)
{
    // A negative timeout waits for ever, and 0 has already expired, so a wait with 0 simply checks
    // the condition once.
    return timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
}

} // namespace

ScriptedTableServer::ScriptedTableServer(TableScript script, TableServerOptions options)
    : m_script(std::move(script))
    , m_options(std::move(options))
    , m_state(std::make_unique<TableServerState>())
{
}

ScriptedTableServer::~ScriptedTableServer()
{
    stop();
}

bool ScriptedTableServer::start(quint16 port, const QHostAddress& address)
{
    if (m_thread)
        return false;
    {
        QMutexLocker lock(&m_state->mutex);
        // Clearing listenDone first keeps a true value left over from an earlier start from ending
        // the wait below too early.
        m_state->listenDone = false;
    }
    m_thread = std::make_unique<ServerThread>(m_script, m_options, *m_state, address, port);
    m_thread->start();
    bool listening = false;
    {
        QMutexLocker lock(&m_state->mutex);
        while (!m_state->listenDone)
            m_state->changed.wait(&m_state->mutex);
        listening = m_state->listening;
    }
    // When listening failed, run() has returned without entering exec(), so the join is prompt.
    // Resetting the thread lets start be tried again.
    if (!listening) {
        m_thread->wait();
        m_thread.reset();
    }
    return listening;
}

quint16 ScriptedTableServer::port() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->port;
}

bool ScriptedTableServer::waitUntilFinished(int timeoutMs)
{
    const QDeadlineTimer deadline = deadlineAfter(timeoutMs);
    QMutexLocker lock(&m_state->mutex);
    // runInProgress is also checked, so a run that began after an earlier one ended keeps this
    // waiting.
    const auto finished = [this] { return m_state->runsEnded > 0 && !m_state->runInProgress; };
    while (!finished()) {
        // On a timeout the condition is checked once more, since it may have become true just as
        // the deadline passed.
        if (!m_state->changed.wait(&m_state->mutex, deadline))
            return finished();
    }
    return true;
}

bool ScriptedTableServer::waitForFrames(int command, int count, int timeoutMs)
{
    const QDeadlineTimer deadline = deadlineAfter(timeoutMs);
    QMutexLocker lock(&m_state->mutex);
    const auto enough = [&] {
        const auto matching
            = std::count_if(m_state->frames.begin(), m_state->frames.end(),
                            [command](const Frame& frame) { return command < 0 || frame[FrameCommandLow] == command; });
        return matching >= count;
    };
    while (!enough()) {
        if (!m_state->changed.wait(&m_state->mutex, deadline))
            return enough();
    }
    return true;
}

std::vector<Frame> ScriptedTableServer::receivedFrames() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->frames;
}

QStringList ScriptedTableServer::failures() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->failures;
}

bool ScriptedTableServer::connected() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->openConnections > 0;
}

void ScriptedTableServer::stop()
{
    if (!m_thread)
        return;
    // quit() comes before wait(), so the event loop ends and the join cannot hang.
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
    QMutexLocker lock(&m_state->mutex);
    // Zeroing the port makes port() report 0 once stopped; the frames and failures in the state
    // stay as they were.
    m_state->port = 0;
}
