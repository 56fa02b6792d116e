#pragma once

#include "platform/relay_message.h"
#include "platform/relay_message_reader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <deque>
#include <optional>
#include <ostream>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Failure messages name the message's fields; a frame shows its size and start.
inline void PrintTo(const RelayMessage& message, std::ostream* out)
{
    *out << "{type " << static_cast<int>(message.type) << " name \"" << message.name.toStdString() << "\" data "
         << message.data.size() << " bytes \"" << message.data.first(std::min<qsizetype>(message.data.size(), 24)).toStdString()
         << "\" value " << message.value << " state " << static_cast<int>(message.state) << "}";
}

namespace video_relay_test {

// Long enough for a loaded machine; a passing test never waits it out.
inline constexpr int WaitMs = 5000;
// How long a test watches for something that must not come.
inline constexpr int QuietMs = 100;

// Runs the event loop until done() holds, without the idle sleeps of a
// plain test wait: the relay and its clients share this thread, so a slow
// reader's small window is refilled only as fast as the loop turns.
template <typename Done>
bool WaitUntil(Done done, int timeoutMs = WaitMs)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop now and then, so a time-out is noticed.
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A client of the relay for tests that run the relay on the same thread:
// every wait processes events, so the relay works while the test waits.

inline RelayMessage Login(const QByteArray& name)
{
    return {.type = RelayMessageType::Login, .name = name};
}

inline RelayMessage Logout()
{
    return {.type = RelayMessageType::Logout};
}

inline RelayMessage Connect(const QByteArray& peer)
{
    return {.type = RelayMessageType::Connect, .name = peer};
}

inline RelayMessage Disconnect(const QByteArray& peer)
{
    return {.type = RelayMessageType::Disconnect, .name = peer};
}

inline RelayMessage Format(const QByteArray& peer, const QByteArray& format)
{
    return {.type = RelayMessageType::Format, .name = peer, .data = format};
}

inline RelayMessage Value(const QByteArray& peer, int16_t value)
{
    return {.type = RelayMessageType::Value, .name = peer, .value = value};
}

inline RelayMessage Frame(const QByteArray& peer, const QByteArray& frame)
{
    return {.type = RelayMessageType::Frame, .name = peer, .data = frame};
}

inline RelayMessage Status(const QByteArray& peer, uint8_t status)
{
    return {.type = RelayMessageType::PeerStatus, .name = peer, .state = status};
}

inline RelayMessage Answer(uint8_t state)
{
    return {.type = RelayMessageType::LoginAnswer, .state = state};
}

// A frame the size of a 160 x 120 24-bit picture whose bytes tell who sent
// it to whom, and which one it was.
inline QByteArray VideoFrame(const QByteArray& from, const QByteArray& to, int number)
{
    constexpr int FrameBytes = 57654;
    QByteArray frame = from + "->" + to + " #" + QByteArray::number(number) + ' ';
    while (frame.size() < FrameBytes)
        frame += static_cast<char>('a' + frame.size() % 26);
    frame.truncate(FrameBytes);
    return frame;
}

class RelayTestClient {
public:
    // from: the address the connection comes from, any when null.
    explicit RelayTestClient(quint16 port, const QHostAddress& from = {})
    {
        if (!from.isNull())
            m_socket.bind(from);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        // A connection that never comes shows as a client not connected.
        (void)WaitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState; });
    }

    // A client whose kernel takes in only a few KiB before the reader picks
    // them up, so that one that stops reading is soon felt by the relay.
    static std::unique_ptr<RelayTestClient> WithSmallReceiveBuffer(quint16 port)
    {
        auto client = std::unique_ptr<RelayTestClient>(new RelayTestClient());
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int size = 4096;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The listening socket's backlog completes the handshake without the relay's event loop.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || !client->m_socket.setSocketDescriptor(fd)) {
            ::close(fd);
        }
        return client;
    }

    bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    void send(const RelayMessage& message) { sendBytes(EncodeRelayMessage(message)); }

    void sendBytes(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }

    // Logs in and waits for the answer.
    bool login(const QByteArray& name)
    {
        send(Login(name));
        const auto answer = next();
        return answer && *answer == Answer(RelayLoggedIn);
    }

    // The next message from the relay, waiting for it up to timeoutMs.
    std::optional<RelayMessage> next(int timeoutMs = WaitMs)
    {
        (void)WaitUntil([this] { return pump(); }, timeoutMs);
        if (m_received.empty())
            return std::nullopt;
        RelayMessage message = std::move(m_received.front());
        m_received.pop_front();
        return message;
    }

    // What has come without waiting for more than a short quiet spell.
    std::deque<RelayMessage> drain(int quietMs = QuietMs)
    {
        QTest::qWait(quietMs);
        pump();
        return std::exchange(m_received, {});
    }

    bool waitForClose(int timeoutMs = WaitMs)
    {
        return WaitUntil([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
    }

    // Stops taking bytes from the kernel, as a client that hangs would.
    void stopReading() { m_socket.setReadBufferSize(1); }

    void resumeReading() { m_socket.setReadBufferSize(0); }

    // Takes at most bytes of what has arrived, as a reader slower than what
    // is sent to it; for a client that has stopped reading. What the socket
    // took in before the kernel's bytes comes first.
    void readAtMost(qint64 bytes)
    {
        m_reader.append(m_socket.read(m_socket.bytesAvailable()));
        QByteArray taken(bytes, '\0');
        const ssize_t n = ::recv(static_cast<int>(m_socket.socketDescriptor()), taken.data(),
                                 static_cast<size_t>(bytes), MSG_DONTWAIT);
        if (n > 0)
            m_reader.append(taken.first(n));
        while (auto message = m_reader.next())
            m_received.push_back(std::move(*message));
    }

    void close() { m_socket.abort(); }

    quint16 localPort() const { return m_socket.localPort(); }
    RelayStreamError streamError() const { return m_reader.error(); }
    qint64 bytesToWrite() const { return m_socket.bytesToWrite(); }

private:
    RelayTestClient() = default;

    // Takes what has arrived; true when a message is waiting.
    bool pump()
    {
        if (m_socket.readBufferSize() != 1) {
            m_reader.append(m_socket.readAll());
            while (auto message = m_reader.next())
                m_received.push_back(std::move(*message));
        }
        return !m_received.empty();
    }

    QTcpSocket m_socket;
    RelayMessageReader m_reader;
    std::deque<RelayMessage> m_received;
};

} // namespace video_relay_test
