/*
 * Wraps a QTcpSocket behind the GameSocket interface. Qt's connected, readyRead and disconnected
 * signals become calls to the optional onConnected, onDataArrival and onClose callbacks. The
 * m_closing flag is set by Close and Abort and cleared by Connect, so a close the program asked
 * for raises no onClose.
 */
#include "platform/tcp_game_socket.h"

TcpGameSocket::TcpGameSocket()
{
    QObject::connect(&m_socket, &QTcpSocket::connected, [this] {
        if (onConnected)
            onConnected();
    });
    QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] {
        // Takes everything buffered at once, so each readyRead hands over one chunk; an empty read
        // is not passed on.
        const QByteArray bytes = m_socket.readAll();
        if (onDataArrival && !bytes.isEmpty())
            onDataArrival(bytes);
    });
    QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] {
        // Only a close by the peer is an event; our own Close is not.
        if (!m_closing && onClose)
            onClose();
    });
}

int TcpGameSocket::State() const
{
    // Any state not listed falls through to StateClosed.
    switch (m_socket.state()) {
    case QAbstractSocket::UnconnectedState:
        return StateClosed;
    case QAbstractSocket::HostLookupState:
        return 4;
    case QAbstractSocket::ConnectingState:
        return 6;
    case QAbstractSocket::ConnectedState:
        return StateConnected;
    case QAbstractSocket::BoundState:
        return 1;
    case QAbstractSocket::ListeningState:
        return 2;
    case QAbstractSocket::ClosingState:
        return 8;
    }
    return StateClosed;
}

void TcpGameSocket::Connect(const QString& host, quint16 port)
{
    // Any earlier connection or attempt is dropped at once, without flushing, before the new one
    // starts.
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
    m_closing = false;
    m_socket.connectToHost(host, port);
}

void TcpGameSocket::Close()
{
    // A graceful close: what was already written still goes out.
    m_closing = true;
    m_socket.disconnectFromHost();
}

void TcpGameSocket::Abort()
{
    m_closing = true;
    m_socket.abort();
}

void TcpGameSocket::SendData(const QByteArray& bytes)
{
    // Bytes given while not connected are discarded, not queued.
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.write(bytes);
}
