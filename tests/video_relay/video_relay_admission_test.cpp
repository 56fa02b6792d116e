/*
 * Checks whom the relay admits and how long it keeps them: a second login under a live name, a
 * flood of idle connections from one address, connections that never log in or that log out, and
 * the keep-alive and user-time-out options on the relay's side of a socket. The relay and its
 * clients share the test's thread and process. Waits therefore turn the event loop for both, and
 * the relay's sockets can be found among the process's own descriptors.
 */
#include "video_relay/video_relay_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace video_relay_test;

namespace {

// Another loopback address, so all the flood's connections come from one address, apart from the
// tables' connections.
const QHostAddress Flooder(QStringLiteral("127.0.0.2"));

TEST_F(VideoRelay, ASecondLoginOfALiveNameIsRefusedAndTheHolderKeepsItsLinks)
{
    startRelay();
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    link(*east, East, *west, West);

    RelayTestClient impostor(relay->port());
    impostor.send(Login(East));
    // The refusal comes as an answer; the connection stays open.
    EXPECT_EQ(impostor.next(), Answer(RelayNameInUse));
    // Not logged in: its request and frames go nowhere, and nobody is told.
    impostor.send(Connect(West));
    impostor.send(Frame(West, VideoFrame(East, West, 1)));
    // Waits until the relay counts one unrouted message from the impostor.
    ASSERT_TRUE(waitForStats([](const VideoRelayStats& s) { return s.unroutedMessages == 1; }));
    EXPECT_TRUE(east->drain().empty());

    west->send(Frame(East, VideoFrame(West, East, 1)));
    EXPECT_EQ(east->next(), Frame(West, VideoFrame(West, East, 1)));
    east->send(Frame(West, VideoFrame(East, West, 2)));
    EXPECT_EQ(west->next(), Frame(East, VideoFrame(East, West, 2)));
    EXPECT_TRUE(impostor.drain().empty()) << "the impostor receives nothing";
    EXPECT_TRUE(west->drain(0).empty()) << "the mate's link never went down";
    // The refused login is counted once.
    EXPECT_EQ(relay->stats().namesInUse, 1u);

    // Once the holder's connection has ended, the name is free.
    east->close();
    // West hearing of the loss also shows that the relay has handled the close before the name is
    // tried again.
    EXPECT_EQ(west->next(), Status(East, RelayNoLink));
    // Logs in again on the same connection that was refused.
    impostor.send(Login(East));
    EXPECT_EQ(impostor.next(), Answer(RelayLoggedIn));
}

TEST_F(VideoRelay, AFloodOfIdleConnectionsFromOneAddressLeavesRoomForATableAndIsClosedWhenItsLoginTimeRunsOut)
{
    const VideoRelayLimits limits{.loginTimeoutMs = 5000};
    startRelay(false, limits);
    constexpr int FloodSize = 500;
    // A few at a time: the listening socket's backlog holds only so many,
    // and a connection it drops tries again only seconds later.
    constexpr int FloodBatch = 20;
    // The most connections seen open at once, checked against the per-address limit at the end.
    int mostOpen = 0;
    // Every connection so far accepted and still open, refused or timed out.
    const auto settled = [&](quint64 count) {
        mostOpen = std::max(mostOpen, relay->connectionCount());
        const VideoRelayStats& stats = relay->stats();
        const auto open = static_cast<quint64>(relay->connectionCount());
        // Example: after two batches, 40 sockets made, with 15 open, 25 refused and none timed
        // out, the sum is 40 and the batch has settled.
        return stats.connectionsRefused + stats.loginsTimedOut + open == count;
    };
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    while (flood.size() < FloodSize) {
        for (int k = 0; k < FloodBatch; ++k) {
            flood.push_back(std::make_unique<QTcpSocket>());
            flood.back()->bind(Flooder);
            flood.back()->connectToHost(QHostAddress::LocalHost, relay->port());
        }
        // Each batch must settle before the next one is made.
        ASSERT_TRUE(WaitUntil([&] { return settled(flood.size()); }))
            << relay->stats().connectionsRefused << " refused, " << relay->connectionCount() << " open";
    }
    EXPECT_GT(relay->stats().connectionsRefused, 0u);

    // Tables from the usual loopback address still log in and link while the flood is held.
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    link(*east, East, *west, West);
    east->send(Frame(West, VideoFrame(East, West, 1)));
    EXPECT_EQ(west->next(), Frame(East, VideoFrame(East, West, 1)));

    // Waits until every flood connection is closed; the two tables bring the settled count to 502.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return settled(FloodSize + 2)
                   && std::all_of(flood.begin(), flood.end(), [](const auto& idle) {
                          return idle->state() == QAbstractSocket::UnconnectedState;
                      });
        },
        limits.loginTimeoutMs + 2 * WaitMs));
    // The two tables are counted on top of what one address may hold.
    EXPECT_LE(mostOpen, limits.maxConnectionsPerAddress + 2);
    // Every flood connection was either refused or timed out, and neither happened to the tables.
    EXPECT_EQ(relay->stats().connectionsRefused + relay->stats().loginsTimedOut, static_cast<quint64>(FloodSize));
    // At least as many connections as one address may keep open were accepted and then timed out.
    EXPECT_GE(relay->stats().loginsTimedOut, static_cast<quint64>(limits.maxConnectionsPerAddress));
    EXPECT_EQ(relay->connectionCount(), 2) << "the logged-in pair stays";
    west->send(Frame(East, VideoFrame(West, East, 1)));
    EXPECT_EQ(east->next(), Frame(West, VideoFrame(West, East, 1)));
}

TEST_F(VideoRelay, AConnectionNotLoggedInForItsLoginTimeIsClosedAndALoggedInOneIsNot)
{
    const VideoRelayLimits limits{.loginTimeoutMs = 2000};
    startRelay(false, limits);
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    RelayTestClient silent(relay->port());
    EXPECT_TRUE(silent.waitForClose(limits.loginTimeoutMs + WaitMs)) << "one that never logs in";

    // Logged out, a connection has its login time again.
    east->send(Logout());
    EXPECT_TRUE(east->waitForClose(limits.loginTimeoutMs + WaitMs)) << "one that logged out";
    EXPECT_TRUE(west->connected());
    // The silent connection and East.
    EXPECT_EQ(relay->stats().loginsTimedOut, 2u);
    EXPECT_EQ(relay->loggedInCount(), 1);
}

// The relay's own end of the connection from the given local port, found
// among this process's sockets; -1 when there is none.
int RelaySideOf(quint16 relayPort, quint16 clientPort)
{
    // Linux lists a process's descriptors under /proc/self/fd; the relay's sockets are among them
    // because it runs in this process.
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& entry : descriptors.entryList(QDir::Files | QDir::System)) {
        const int fd = entry.toInt();
        sockaddr_in own{};
        sockaddr_in peer{};
        socklen_t ownSize = sizeof own;
        socklen_t peerSize = sizeof peer;
        // getsockname or getpeername fails on anything that is not a connected socket, which skips
        // it. The relay's end has the listening port as its own and the client's port as its peer;
        // the client's end is the reverse and does not match.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&own), &ownSize) == 0
            && ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 && own.sin_family == AF_INET
            && ntohs(own.sin_port) == relayPort && ntohs(peer.sin_port) == clientPort)
            return fd;
    }
    return -1;
}

std::optional<int> SocketOption(int fd, int level, int option)
{
    int value = 0;
    socklen_t size = sizeof value;
    // Any failure, such as a descriptor that does not take the option, gives nullopt.
    if (::getsockopt(fd, level, option, &value, &size) != 0)
        return std::nullopt;
    return value;
}

TEST_F(VideoRelay, AClientWhoseMachineVanishesIsProbedAfterThirtySilentSecondsAndGivenUpAfterSixty)
{
    startRelay();
    auto east = loggedIn(East);
    const int fd = RelaySideOf(relay->port(), east->localPort());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(SocketOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
    // 30 s idle, then a probe every 10 s, given up after 3 probes: 30 + 3 x 10 = 60 s, the same
    // bound as the user time-out below.
    EXPECT_EQ(SocketOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), 30);
    EXPECT_EQ(SocketOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), 10);
    EXPECT_EQ(SocketOption(fd, IPPROTO_TCP, TCP_KEEPCNT), 3);
    // Also when frames wait for it, which keep-alive does not probe.
    EXPECT_EQ(SocketOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), 60 * 1000);
}

} // namespace
