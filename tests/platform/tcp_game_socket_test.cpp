/*
 * Drives TcpGameSocket against a QTcpServer on the loopback address, pumping the Qt event loop
 * with WaitFor until a condition holds. SetUp connects, records each onDataArrival chunk and
 * counts onClose calls. It takes the server-side peer once the server has the pending connection
 * and the socket's State() reads 7. The tests separate a close started by the peer, which must
 * raise onClose, from Close, Abort and a refused connection, which must not.
 */
#include "platform/tcp_game_socket.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until the condition holds or two seconds pass.
template <typename Condition>
bool WaitFor(Condition condition)
{
    QDeadlineTimer deadline(2000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Checked once more after the loop, so a condition that came true just as the deadline passed
    // still counts.
    return condition();
}

class TcpGameSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        socket.onDataArrival = [this](const QByteArray& bytes) { arrivals.append(bytes); };
        socket.onClose = [this] { ++peerCloses; };
        socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(WaitFor([&] { return server.hasPendingConnections() && socket.State() == 7; }));
        peer = server.nextPendingConnection();
        ASSERT_NE(peer, nullptr);
    }

    // Incoming bytes may be split across any number of arrivals, so only their concatenation is
    // compared.
    QByteArray Received() const
    {
        QByteArray all;
        for (const QByteArray& piece : arrivals)
            all += piece;
        return all;
    }

    QTcpServer server;
    QTcpSocket* peer = nullptr;
    TcpGameSocket socket;
    QList<QByteArray> arrivals;
    int peerCloses = 0;
};

TEST_F(TcpGameSocketTest, DeliversBytesInOrderAndSendsFrames)
{
    peer->write(QByteArray(100, 'a'));
    peer->flush();
    ASSERT_TRUE(WaitFor([&] { return Received().size() == 100; }));
    peer->write(QByteArray(172, 'b'));
    ASSERT_TRUE(WaitFor([&] { return Received().size() == 272; }));
    EXPECT_EQ(Received(), QByteArray(100, 'a') + QByteArray(172, 'b'));

    socket.SendData(QByteArray(272, 'c'));
    ASSERT_TRUE(WaitFor([&] { return peer->bytesAvailable() == 272; }));
    EXPECT_EQ(peer->readAll(), QByteArray(272, 'c'));
}

TEST_F(TcpGameSocketTest, PeerCloseIsAnEventAndOwnCloseIsNot)
{
    socket.SendData(QByteArray(272, 'z'));
    socket.Close();
    // What was written before closing still reaches the server.
    ASSERT_TRUE(WaitFor([&] { return peer->bytesAvailable() == 272; }));
    EXPECT_TRUE(WaitFor([&] { return socket.State() == GameSocket::StateClosed; }));
    EXPECT_EQ(peerCloses, 0);

    // The same object is reused after Close to open a second connection.
    socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
    ASSERT_TRUE(WaitFor([&] { return server.hasPendingConnections() && socket.State() == 7; }));
    QTcpSocket* second = server.nextPendingConnection();
    // This time the server side closes, the one case here that must raise onClose.
    second->disconnectFromHost();
    EXPECT_TRUE(WaitFor([&] { return peerCloses == 1; }));
}

TEST_F(TcpGameSocketTest, AbortDropsTheConnectionAtOnceWithoutAnEvent)
{
    // Abort must reach the closed state synchronously, with no event loop run between the call and
    // the check.
    socket.Abort();
    EXPECT_EQ(socket.State(), GameSocket::StateClosed);
    EXPECT_TRUE(WaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(peerCloses, 0);
}

TEST(TcpGameSocket, ConnectionRefusedLeavesTheSocketClosed)
{
    // Listening and then closing at once yields a local port that nothing listens on, so the
    // connect is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    TcpGameSocket socket;
    int closes = 0;
    socket.onClose = [&] { ++closes; };
    socket.Connect(QStringLiteral("127.0.0.1"), port);
    EXPECT_TRUE(WaitFor([&] { return socket.State() == GameSocket::StateClosed; }));
    // A refused connection ends closed without raising onClose.
    EXPECT_EQ(closes, 0);
}

} // namespace
