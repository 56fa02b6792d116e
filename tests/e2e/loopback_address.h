#pragma once

#include <QAbstractSocket>
#include <QHostAddress>
#include <QString>
#include <QTcpSocket>

#include <functional>

// Each test's game server and video relay listen on a loopback address of
// the test's own, so that its clients, which look for the relay at the game
// server's host, never meet another run's relay, and two copies of the suite
// (or a scripts/run) can run side by side. 127.0.0.1 is left to whatever else
// the machine runs.

// Where the clients look for the video relay, on the game server's host.
inline constexpr quint16 VideoRelayPort = 8888;

// The first of 127.0.0.2, 127.0.0.3, ... at which take(address) succeeds,
// tried in order as scripts/run does; null when none does (a relay listening
// on 0.0.0.0:8888 holds the port at every address).
inline QHostAddress TakeLoopbackAddress(const std::function<bool(const QHostAddress&)>& take)
{
    constexpr int FirstHost = 2;
    constexpr int LastHost = 254;
    for (int host = FirstHost; host <= LastHost; ++host) {
        const QHostAddress address(QStringLiteral("127.0.0.%1").arg(host));
        if (take(address))
            return address;
    }
    return {};
}

// Holds the relay's port at an address for a test that runs no relay: bound
// without listening and without sharing, so no relay can listen there, and a
// client looking for one is refused as where none runs.
class RelayPortHold {
public:
    bool take(const QHostAddress& address)
    {
        m_socket.abort();
        return m_socket.bind(address, VideoRelayPort, QAbstractSocket::DontShareAddress);
    }

    void release() { m_socket.abort(); }

private:
    QTcpSocket m_socket;
};
