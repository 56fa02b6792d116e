#pragma once

#include "platform/game_socket.h"

#include <functional>
#include <memory>

// The game socket made at the first Connect, so that the program can hand
// one out before the network is loaded. Until then it is closed and sends
// nothing, as any socket not yet connected. The real socket's events are
// passed on. Without a real socket (no network at all) a connection is
// never made, as when the server refuses it.
class LateGameSocket : public GameSocket {
public:
    using SocketMaker = std::function<std::unique_ptr<GameSocket>()>;

    explicit LateGameSocket(SocketMaker makeSocket);
    ~LateGameSocket() override;

    int State() const override;
    void Connect(const QString& host, quint16 port) override;
    void Close() override;
    void Abort() override;
    void SendData(const QByteArray& bytes) override;

private:
    SocketMaker m_makeSocket;
    std::unique_ptr<GameSocket> m_socket;
};
