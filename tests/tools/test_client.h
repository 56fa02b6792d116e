#pragma once

#include "protocol/frame.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <optional>
#include <utility>

// A client of the table servers with blocking calls: the server must not
// need this thread's event loop.
namespace table_server_test {

// Long enough for a loaded machine; a passing test never waits it out.
inline constexpr int WaitMs = 3000;

inline QByteArray Bytes(const Frame& frame)
{
    return QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize);
}

class TestClient {
public:
    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        return m_socket.waitForConnected(WaitMs);
    }

    void write(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(WaitMs)) { }
    }

    void send(const Frame& frame) { write(Bytes(frame)); }

    std::optional<Frame> receive(int timeoutMs = WaitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_buffer.size() < FrameSize) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0 || !m_socket.waitForReadyRead(static_cast<int>(left)))
                return std::nullopt;
            m_buffer += m_socket.readAll();
        }
        Frame frame;
        std::copy_n(m_buffer.constData(), FrameSize, reinterpret_cast<char*>(frame.data()));
        m_buffer.remove(0, FrameSize);
        return frame;
    }

    bool waitForServerClose()
    {
        return m_socket.state() == QAbstractSocket::UnconnectedState || m_socket.waitForDisconnected(WaitMs);
    }

    void close() { m_socket.disconnectFromHost(); }

    // What came after the last whole frame received.
    QByteArray rest()
    {
        m_buffer += m_socket.readAll();
        return std::exchange(m_buffer, {});
    }

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
};

} // namespace table_server_test
