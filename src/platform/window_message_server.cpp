#include "platform/window_message_server.h"

#include <QByteArray>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>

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
    m_caption.clear();
    const QString endpoint = WindowEndpointName(caption);
    if (!m_server->listen(endpoint)) {
        if (m_server->serverError() != QAbstractSocket::AddressInUseError || WindowAnswers(endpoint))
            return false;
        QLocalServer::removeServer(endpoint);
        if (!m_server->listen(endpoint))
            return false;
    }
    m_caption = caption;
    return true;
}

void WindowMessageServer::Close()
{
    m_server->close();
    m_caption.clear();
    const auto sockets = findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly);
    for (QLocalSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        // A handler may be running for this connection; it finds the socket
        // closed when it returns.
        socket->deleteLater();
    }
}

void WindowMessageServer::AcceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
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
    while (connection && connection->bytesAvailable() >= WindowRecordSize) {
        char bytes[WindowRecordSize];
        if (connection->read(bytes, WindowRecordSize) != WindowRecordSize)
            break;
        const WindowMessageRecord record = DecodeWindowRecord(bytes);
        const bool wasInSend = m_inSend;
        m_inSend = record.flags == WindowMessageRecord::Sent;
        const int32_t result = m_handler ? m_handler(record.message, record.wParam, record.lParam) : 0;
        if (!self)
            return;  // the handler closed the window for good
        m_inSend = wasInSend;
        if (record.flags == WindowMessageRecord::Sent && connection
            && connection->state() == QLocalSocket::ConnectedState) {
            connection->write(EncodeWindowReply(result));
            connection->flush();
        }
    }
    m_reading.remove(socket);
    // A partial record left by a peer that has gone is dropped with it.
    if (connection && connection->state() == QLocalSocket::UnconnectedState)
        connection->deleteLater();
}
