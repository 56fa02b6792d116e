/*
 * Runs a TableScript against the client connections of a QTcpServer. Each accepted socket becomes
 * a ClientLink that cuts its incoming bytes into whole frames and queues them. A run claims the
 * oldest open link not yet claimed, and advance() steps through the script until a step has to
 * wait for a frame, a connection or a sleep. readFrames, onNewConnection and onTimer end those
 * waits and call advance() again, and finishRun closes a run and may start the next at once.
 * Everything the other thread reads goes into m_state under its mutex, followed by wakeAll.
 */
#include "table_server/table_session.h"

#include "table_server/frame_dump.h"
#include "table_server/listen_for_clients.h"
#include "table_server/table_server_state.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QStringList>
#include <QTcpSocket>

#include <algorithm>

namespace {

// A link no run will take can still be claimed later by accept or a replay;
// this many of its frames are kept for that, the oldest dropped first.
constexpr size_t MaxQueuedFrames = 4096;

// How long stopping waits for what is left to send on each connection.
constexpr int ShutdownFlushMs = 1000;

} // namespace

TableSession::TableSession(const TableScript& script, const TableServerOptions& options, TableServerState& state)
    : m_script(script)
    , m_options(options)
    , m_state(state)
{
    // One timer serves every kind of wait. The kind that is pending lives in m_wait, which onTimer
    // reads.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { onTimer(); });
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { onNewConnection(); });
}

TableSession::~TableSession()
{
    m_timer.stop();
    for (const auto& link : m_links) {
        // The sockets would otherwise report their closing to a half-destroyed session.
        QObject::disconnect(link->socket, nullptr, nullptr, nullptr);
        // Frames the script sent last may still sit in the socket's buffer.
        if (link->open) {
            link->socket->disconnectFromHost();
            if (link->socket->state() != QAbstractSocket::UnconnectedState)
                link->socket->waitForDisconnected(ShutdownFlushMs);
        }
        delete link->socket;
    }
    m_links.clear();
    m_server.close();
    QMutexLocker lock(&m_state.mutex);
    // A run cut short did not pass.
    if (m_running && m_next < m_script.steps.size())
        m_state.failures << QStringLiteral("line %1: the server stopped while the script was running")
                                .arg(m_script.steps[m_next].line);
    m_state.openConnections = 0;
    m_state.runInProgress = false;
    m_state.changed.wakeAll();
}

bool TableSession::listen(const QHostAddress& address, quint16 port)
{
    return ListenForClients(m_server, address, port, m_state, [this](const QString& line) { log(line); });
}

void TableSession::onNewConnection()
{
    // Closed links other than the current one are released before new links are added. The current
    // link stays even when closed, because m_current points to it.
    pruneClosedLinks();
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto owned = std::make_unique<ClientLink>();
        ClientLink& link = *owned;
        link.socket = socket;
        link.number = ++m_connectionsSeen;
        m_links.push_back(std::move(owned));
        // These lambdas hold a reference to the link. It lives in a unique_ptr, so growing m_links
        // never moves it, and pruneClosedLinks cuts the lambdas before the link goes.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, &link] { readFrames(link); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, &link] { onDisconnected(link); });
        {
            QMutexLocker lock(&m_state.mutex);
            ++m_state.openConnections;
            m_state.changed.wakeAll();
        }
        log(QStringLiteral("connection %1 opened from port %2").arg(link.number).arg(socket->peerPort()));

        // If an accept in a running script is waiting, it takes this connection at once and its
        // step passes. Otherwise the new link may start a run, or it waits unclaimed for a later
        // accept or replay.
        if (m_running && m_wait == Wait::Connection) {
            claim(link);
            endWait();
            ++m_next;
            advance();
        } else {
            startRunIfIdle();
        }
        // Bytes may have come with the connection, before readyRead was connected.
        if (socket->bytesAvailable() > 0)
            readFrames(link);
    }
}

void TableSession::readFrames(ClientLink& link)
{
    link.partial += link.socket->readAll();
    // Only whole frames are taken off. For example, one and a half frames leave half a frame in
    // partial until the rest arrives.
    while (link.partial.size() >= FrameSize) {
        // Taken out before acting on it: a close in the script reports the
        // disconnect at once, and that reads this buffer again.
        Frame frame;
        std::copy_n(link.partial.constData(), FrameSize, reinterpret_cast<char*>(frame.data()));
        link.partial.remove(0, FrameSize);
        {
            QMutexLocker lock(&m_state.mutex);
            m_state.frames.push_back(frame);
            m_state.changed.wakeAll();
        }
        log(QStringLiteral("recv [%1] %2").arg(link.number).arg(describeFrame(frame)));

        // An unclaimed link queues every frame for whoever claims it later. A claimed link queues
        // frames only while it is the running script's link; otherwise they are only recorded in
        // m_state.
        const bool forScript = link.claimed ? (&link == m_current && m_running) : true;
        if (!forScript)
            continue;
        link.unmatched.push_back(frame);
        if (link.unmatched.size() > MaxQueuedFrames)
            link.unmatched.pop_front();
        // Only the step at m_next is tried, and only while the run waits on a frame; otherwise the
        // frame stays queued for the next expect. On a match, tryExpect has already moved m_next
        // past the step.
        if (&link == m_current && m_wait == Wait::Frame) {
            // A failure has already ended the run, and may have started another.
            if (tryExpect(m_script.steps[m_next]) == Match::Matched) {
                endWait();
                advance();
            }
        }
    }
}

void TableSession::onDisconnected(ClientLink& link)
{
    // Whatever arrived just before the close still counts.
    readFrames(link);
    // A link already marked closed is not counted down a second time.
    if (!link.open)
        return;
    link.open = false;
    {
        QMutexLocker lock(&m_state.mutex);
        --m_state.openConnections;
        m_state.changed.wakeAll();
    }
    if (link.partial.isEmpty())
        log(QStringLiteral("connection %1 closed").arg(link.number));
    else
        log(QStringLiteral("connection %1 closed, dropping %2 bytes of an unfinished frame")
                .arg(link.number)
                .arg(link.partial.size()));
    link.partial.clear();

    // An expect waiting on this link fails now instead of at its time-out. If the run is not
    // waiting, the next expect finds the link closed in advance() and fails there.
    if (&link == m_current && m_running && m_wait == Wait::Frame) {
        const ScriptStep& step = m_script.steps[m_next];
        endWait();
        finishRun(QStringLiteral("line %1: the client closed the connection while command %2 was expected")
                      .arg(step.line)
                      .arg(step.command));
    }
}

void TableSession::onTimer()
{
    if (!m_running || m_next >= m_script.steps.size())
        return;
    const ScriptStep& step = m_script.steps[m_next];
    // m_wait is cleared before acting, so finishRun and advance see no wait pending. A time-out
    // arriving with no wait set does nothing.
    const Wait wait = m_wait;
    m_wait = Wait::None;
    switch (wait) {
    case Wait::Frame:
        finishRun(QStringLiteral("line %1: no frame with command %2 within %3 ms")
                      .arg(step.line)
                      .arg(step.command)
                      .arg(step.ms));
        break;
    case Wait::Connection:
        finishRun(QStringLiteral("line %1: no new connection within %2 ms").arg(step.line).arg(step.ms));
        break;
    case Wait::Sleep:
        // A sleep ends by passing its step.
        ++m_next;
        advance();
        break;
    case Wait::None:
        break;
    }
}

void TableSession::startRunIfIdle()
{
    // After the first run, a new one starts only with replayOnReconnect. Each run begins at step 0
    // with an empty ignore set, on its own link.
    if (m_running || (m_everRan && !m_options.replayOnReconnect))
        return;
    ClientLink* link = oldestUnclaimed();
    if (!link)
        return;
    // claim runs before m_running is set, so it logs nothing here; the "continues" line appears
    // only for an accept in mid-run.
    claim(*link);
    m_running = true;
    m_everRan = true;
    m_next = 0;
    m_wait = Wait::None;
    m_ignored.clear();
    {
        QMutexLocker lock(&m_state.mutex);
        m_state.runInProgress = true;
        m_state.changed.wakeAll();
    }
    log(QStringLiteral("script starts on connection %1").arg(link->number));
    advance();
}

void TableSession::claim(ClientLink& link)
{
    link.claimed = true;
    m_current = &link;
    if (m_running)
        log(QStringLiteral("script continues on connection %1").arg(link.number));
}

TableSession::ClientLink* TableSession::oldestUnclaimed()
{
    // m_links keeps connection order, so the first unclaimed open link is the oldest.
    for (const auto& link : m_links) {
        if (!link->claimed && link->open)
            return link.get();
    }
    return nullptr;
}

bool TableSession::currentCanSend() const
{
    // A close step sets closing, so nothing more is sent on the link even before the socket
    // reports the disconnect.
    return m_current && m_current->open && !m_current->closing;
}

void TableSession::advance()
{
    // Closing a socket can report the close at once; the loop below picks
    // up whatever that changed.
    if (m_advancing)
        return;
    m_advancing = true;
    // Steps run until the run ends or one sets a wait. Each case either moves m_next on, sets a
    // wait, or calls finishRun, which clears m_running.
    while (m_running && m_wait == Wait::None) {
        if (m_next >= m_script.steps.size()) {
            finishRun({});
            break;
        }
        const ScriptStep& step = m_script.steps[m_next];
        switch (step.kind) {
        case StepKind::Send: {
            if (!currentCanSend()) {
                finishRun(QStringLiteral("line %1: cannot send command %2, the client is not connected")
                              .arg(step.line)
                              .arg(step.command));
                break;
            }
            const auto* bytes = reinterpret_cast<const char*>(step.frame.data());
            // write returns the byte count it queued, and anything short of sendBytes, including
            // -1, fails the run. A cut step sends only the first sendBytes bytes of its frame.
            if (m_current->socket->write(bytes, step.sendBytes) != step.sendBytes) {
                finishRun(
                    QStringLiteral("line %1: cannot send: %2").arg(step.line).arg(m_current->socket->errorString()));
                break;
            }
            const QString cut = step.sendBytes < FrameSize ? QStringLiteral(" (its first %1 bytes)").arg(step.sendBytes)
                                                           : QString();
            log(QStringLiteral("send [%1] %2%3").arg(m_current->number).arg(describeFrame(step.frame), cut));
            ++m_next;
            break;
        }
        case StepKind::Expect: {
            const Match match = tryExpect(step);
            // A match has already moved m_next on, and a mismatch has already finished the run, so
            // only Pending needs handling here. It waits with the step's time-out while the link
            // is open, and fails at once otherwise.
            if (match == Match::Pending) {
                if (m_current && m_current->open)
                    beginWait(Wait::Frame, step.ms);
                else
                    finishRun(QStringLiteral("line %1: the client closed the connection while command %2 was expected")
                                  .arg(step.line)
                                  .arg(step.command));
            }
            break;
        }
        case StepKind::Ignore:
            m_ignored.insert(step.command);
            ++m_next;
            break;
        case StepKind::Sleep:
            beginWait(Wait::Sleep, step.ms);
            break;
        case StepKind::Close:
            // A close on a link that cannot send still passes. The disconnect itself arrives later
            // through onDisconnected.
            if (currentCanSend()) {
                m_current->closing = true;
                log(QStringLiteral("closing connection %1").arg(m_current->number));
                m_current->socket->disconnectFromHost();
            }
            ++m_next;
            break;
        case StepKind::Accept:
            // accept claims a link that is already waiting without any wait. Otherwise
            // onNewConnection ends the wait when a connection arrives.
            if (ClientLink* link = oldestUnclaimed()) {
                claim(*link);
                ++m_next;
            } else {
                beginWait(Wait::Connection, step.ms);
            }
            break;
        case StepKind::End:
            finishRun({});
            break;
        }
    }
    m_advancing = false;
}

// Takes queued frames off the current link until one is not ignored, and
// settles the expect with it. A failure ends the run; a match moves past the step.
TableSession::Match TableSession::tryExpect(const ScriptStep& step)
{
    if (!m_current)
        return Match::Pending;
    std::deque<Frame>& queue = m_current->unmatched;
    // Ignored commands are dropped only from the front of the queue. For example, with 7 ignored,
    // the queue 7, 7, 9, 7 compares 9 and leaves the last 7 queued.
    while (!queue.empty() && m_ignored.contains(queue.front()[FrameCommandLow]))
        queue.pop_front();
    if (queue.empty())
        return Match::Pending;
    const Frame frame = queue.front();
    queue.pop_front();

    QStringList wrong;
    // A wrong command is reported alone. The required bytes are compared only when the command
    // matches, and every byte that differs is listed.
    if (frame[FrameCommandLow] != step.command) {
        wrong << QStringLiteral("command %1, expected %2").arg(frame[FrameCommandLow]).arg(step.command);
    } else {
        for (const ExpectedByte& expected : step.expected) {
            if (frame[expected.offset] != expected.value)
                wrong << QStringLiteral("byte %1 is %2, expected %3")
                             .arg(expected.offset)
                             .arg(hexByte(frame[expected.offset]), hexByte(expected.value));
        }
    }
    if (!wrong.isEmpty()) {
        finishRun(QStringLiteral("line %1: %2; frame: %3")
                      .arg(step.line)
                      .arg(wrong.join(QStringLiteral(", ")), describeFrame(frame)));
        return Match::Failed;
    }
    log(QStringLiteral("line %1: matched command %2").arg(step.line).arg(step.command));
    ++m_next;
    return Match::Matched;
}

void TableSession::beginWait(Wait wait, int ms)
{
    m_wait = wait;
    // A time-out of 0 waits for ever; a sleep of 0 still yields to the event loop.
    if (ms > 0 || wait == Wait::Sleep)
        m_timer.start(ms);
}

void TableSession::endWait()
{
    m_timer.stop();
    m_wait = Wait::None;
}

void TableSession::finishRun(const QString& failure)
{
    // The line is taken before anything changes, for the log. steps[m_next] is the End step or the
    // failing step, and 0 means the script ran off its end.
    const int line = m_next < m_script.steps.size() ? m_script.steps[m_next].line : 0;
    m_running = false;
    m_timer.stop();
    m_wait = Wait::None;
    // Frames still queued on the current link are discarded with the run.
    if (m_current)
        m_current->unmatched.clear();
    {
        QMutexLocker lock(&m_state.mutex);
        if (!failure.isEmpty())
            m_state.failures << failure;
        m_state.runInProgress = false;
        ++m_state.runsEnded;
        m_state.changed.wakeAll();
    }
    if (!failure.isEmpty())
        log(QStringLiteral("script failed: %1").arg(failure));
    else if (line > 0)
        log(QStringLiteral("script ended at line %1").arg(line));
    else
        log(QStringLiteral("script ended"));
    // With replayOnReconnect, another open unclaimed link can start a new run straight from here.
    startRunIfIdle();
}

void TableSession::pruneClosedLinks()
{
    const auto closed = [this](const std::unique_ptr<ClientLink>& link) {
        // The current link is kept even when closed, because m_current still points at it.
        if (link->open || link.get() == m_current)
            return false;
        // Its signals are cut before it leaves m_links, since the lambdas hold a reference to the
        // link being erased. deleteLater leaves the socket's deletion to the event loop.
        QObject::disconnect(link->socket, nullptr, nullptr, nullptr);
        link->socket->deleteLater();
        return true;
    };
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(), closed), m_links.end());
}

void TableSession::log(const QString& line) const
{
    if (m_options.log)
        m_options.log(line);
}
