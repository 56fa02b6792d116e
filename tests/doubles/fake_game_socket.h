#pragma once

#include "platform/game_socket.h"

#include <QByteArray>
#include <QList>

// A socket whose state the test sets and whose sent bytes it reads back.
class FakeGameSocket : public GameSocket {
public:
    int State() const override { return state; }
    void Connect(const QString& host, quint16 port) override
    {
        connectedTo = {host, port};
        ++connects;
    }
    void Close() override
    {
        state = StateClosed;
        ++closes;
    }
    void SendData(const QByteArray& bytes) override { sent.append(bytes); }

    int state = StateConnected;
    QList<QByteArray> sent;
    QPair<QString, quint16> connectedTo;
    int connects = 0;
    int closes = 0;
};
