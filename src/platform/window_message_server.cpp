#include "platform/window_message_server.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>

#include <algorithm>
#include <deque>
#include <utility>

namespace {

// A live window accepts at once; a name left behind by a dead one refuses at
// once. The wait only matters for a window too busy to accept.
constexpr int LiveWindowProbeMs = 500;

bool WindowAnswers(const QString& endpoint)
{
    QLocalSocket probe;
    probe.connectToServer(endpoint);
    const bool answered = probe.waitForConnected(LiveWindowProbeMs);
    probe.abort();
    return answered;
}

// Before a sent record is answered, what is on its way is taken in early.
// Those takes stop once they have brought this many records in one run over a
// connection, so that a peer that never stops writing cannot hold the window
// there; the rest comes with the next readyRead.
constexpr int MaxRecordsTakenEarly = 64;

// Moves every whole record the socket holds into records.
void TakeRecords(QLocalSocket& socket, std::deque<WindowMessageRecord>& records)
{
    char bytes[WindowRecordSize];
    while (socket.bytesAvailable() >= WindowRecordSize && socket.read(bytes, WindowRecordSize) == WindowRecordSize)
        records.push_back(DecodeWindowRecord(bytes));
}

// Takes in, without waiting, what has reached the socket, and an end the peer
// has made: one pass for the bytes, one for the end.
void TakeInArrived(QLocalSocket& socket)
{
    for (int pass = 0; pass < 2; ++pass) {
        if (socket.state() != QLocalSocket::ConnectedState || !socket.waitForReadyRead(0))
            return;
    }
}

} // namespace

QString WindowEndpointName(const QString& caption)
{
    const QString name = QStringLiteral("mjwin-") + QString::fromLatin1(caption.toUtf8().toHex());
    return QDir(QDir::tempPath()).filePath(name);
}

QByteArray EncodeWindowRecord(const WindowMessageRecord& record)
{
    QByteArray bytes(WindowRecordSize, '\0');
    char* out = bytes.data();
    qToLittleEndian<quint32>(record.message, out);
    qToLittleEndian<qint32>(record.wParam, out + 4);
    qToLittleEndian<qint32>(record.lParam, out + 8);
    qToLittleEndian<quint32>(record.flags, out + 12);
    return bytes;
}

WindowMessageRecord DecodeWindowRecord(const char* bytes)
{
    WindowMessageRecord record;
    record.message = qFromLittleEndian<quint32>(bytes);
    record.wParam = qFromLittleEndian<qint32>(bytes + 4);
    record.lParam = qFromLittleEndian<qint32>(bytes + 8);
    record.flags = qFromLittleEndian<quint32>(bytes + 12);
    return record;
}

QByteArray EncodeWindowReply(int32_t result)
{
    QByteArray bytes(WindowReplySize, '\0');
    qToLittleEndian<qint32>(result, bytes.data());
    return bytes;
}

int32_t DecodeWindowReply(const char* bytes)
{
    return qFromLittleEndian<qint32>(bytes);
}

WindowMessageServer::WindowMessageServer(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_server(std::make_unique<QLocalServer>())
{
    connect(m_server.get(), &QLocalServer::newConnection, this, &WindowMessageServer::AcceptConnections);
}

WindowMessageServer::~WindowMessageServer()
{
    Close();
}

bool WindowMessageServer::Listen(const QString& caption)
{
    // Connections of the old caption stay: a sent record on one of them still
    // gets its answer.
    m_server->close();
    disconnect(m_keepListening);
    m_caption.clear();
    if (ListenUnder(caption) != ListenOutcome::Listening)
        return false;
    m_caption = caption;
    // QLocalServer stops listening for good when an accept fails (no
    // descriptor left, say) and tells nobody. Rather than rely on how it
    // stops, we look before this thread's event loop goes to sleep and listen
    // again under the caption: a flag test per pass of the loop, and never a
    // wake-up of our own.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        m_keepListening = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                                  &WindowMessageServer::KeepListening);
    return true;
}

void WindowMessageServer::Close()
{
    m_server->close();
    disconnect(m_keepListening);
    m_caption.clear();
    ++m_closes;
    const auto sockets = findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly);
    for (QLocalSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        // A handler may be running for this connection; it finds the socket
        // closed when it returns.
        socket->deleteLater();
    }
}

WindowMessageServer::ListenOutcome WindowMessageServer::ListenUnder(const QString& caption)
{
    const QString endpoint = WindowEndpointName(caption);
    if (m_server->listen(endpoint))
        return ListenOutcome::Listening;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return ListenOutcome::Failed;
    if (WindowAnswers(endpoint))
        return ListenOutcome::Taken;
    QLocalServer::removeServer(endpoint);
    return m_server->listen(endpoint) ? ListenOutcome::Listening : ListenOutcome::Failed;
}

void WindowMessageServer::KeepListening()
{
    if (m_server->isListening())
        return;
    // A failure (still no descriptor, say) is tried again on the next pass of
    // the loop. A live window that has since taken the caption keeps it.
    if (ListenUnder(m_caption) == ListenOutcome::Taken) {
        disconnect(m_keepListening);
        m_caption.clear();
    }
}

int WindowMessageServer::OpenConnections() const
{
    const auto sockets = findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly);
    return int(std::count_if(sockets.cbegin(), sockets.cend(), [](const QLocalSocket* socket) {
        return socket->state() != QLocalSocket::UnconnectedState;
    }));
}

void WindowMessageServer::AcceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (OpenConnections() >= MaxConnections) {
            // Hung up on before anything is read; the peer sees its
            // connection end at once.
            socket->abort();
            delete socket;
            continue;
        }
        // Owned by us, not the listener, so that Close() can take them down
        // and the listener can be reused under another caption.
        socket->setParent(this);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRecords(socket); });
        // A poster writes and leaves at once: whatever is still buffered is
        // read before the connection goes.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { ReadRecords(socket); });
        ReadRecords(socket);
    }
}

void WindowMessageServer::ReadRecords(QLocalSocket* socket)
{
    if (m_reading.contains(socket))
        return;  // the loop below, further up the stack, takes what has arrived
    m_reading.insert(socket);
    const QPointer<WindowMessageServer> self(this);
    const QPointer<QLocalSocket> connection(socket);
    const int closes = m_closes;
    // Whole records are taken out of the socket before any answer is written:
    // writing to a peer that has gone fails, and the socket then throws away
    // what it still held.
    std::deque<WindowMessageRecord> records;
    TakeRecords(*socket, records);
    int takenEarly = 0;
    while (!records.empty()) {
        const WindowMessageRecord record = records.front();
        records.pop_front();
        const bool sent = record.flags == WindowMessageRecord::Sent;
        const bool wasInSend = m_inSend;
        m_inSend = sent;
        const int32_t result = m_handler ? m_handler(record.message, record.wParam, record.lParam) : 0;
        if (!self)
            return;  // the handler closed the window for good
        m_inSend = wasInSend;
        if (m_closes != closes)
            break;  // the handler closed the window: what is left goes with the connection
        if (!connection)
            continue;
        TakeRecords(*connection, records);  // what the handler's event loop let in
        if (sent && takenEarly < MaxRecordsTakenEarly) {
            // And what is on its way, with an end the peer has made: a peer
            // that has gone gets no answer.
            const size_t before = records.size();
            TakeInArrived(*connection);
            TakeRecords(*connection, records);
            takenEarly += int(records.size() - before);
        }
        if (sent && connection->state() == QLocalSocket::ConnectedState) {
            connection->write(EncodeWindowReply(result));
            connection->flush();
        }
    }
    m_reading.remove(socket);
    // A partial record left by a peer that has gone is dropped with it.
    if (connection && connection->state() == QLocalSocket::UnconnectedState)
        connection->deleteLater();
}

std::unique_ptr<WindowListener> WindowMessageServers::CreateWindowListener(WindowListener::Handler handler)
{
    return std::make_unique<WindowMessageServer>(std::move(handler));
}
