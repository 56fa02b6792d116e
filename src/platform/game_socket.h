#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The one TCP connection to the game server, with the operations the client
// relies on: connect, close, its state, sending bytes, and two events.
class GameSocket {
public:
    // The state numbers the client compares with.
    static constexpr int StateClosed = 0;
    static constexpr int StateConnected = 7;

    virtual ~GameSocket() = default;
    virtual int State() const = 0;
    virtual void Connect(const QString& host, quint16 port) = 0;
    // A graceful close: what was written still goes out.
    virtual void Close() = 0;
    // Drops the connection at once, unsent bytes and all.
    virtual void Abort() = 0;
    virtual void SendData(const QByteArray& bytes) = 0;

    // The connection asked for by Connect is made.
    std::function<void()> onConnected;
    // Bytes arrived, in order.
    std::function<void(const QByteArray&)> onDataArrival;
    // The peer closed the connection.
    std::function<void()> onClose;
};
