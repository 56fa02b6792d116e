#pragma once

#include "platform/game_socket.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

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
        if (!closeHangs)
            state = StateClosed;
        ++closes;
        note(QStringLiteral("close"));
    }
    void Abort() override
    {
        state = StateClosed;
        ++aborts;
        note(QStringLiteral("abort"));
    }
    void SendData(const QByteArray& bytes) override
    {
        sent.append(bytes);
        note(QStringLiteral("send %1").arg(bytes.size()));
    }

    int state = StateConnected;
    // A peer that never answers the close: the socket stays connected.
    bool closeHangs = false;
    QList<QByteArray> sent;
    QPair<QString, quint16> connectedTo;
    int connects = 0;
    int closes = 0;
    int aborts = 0;
    // When set, sends, closes and aborts are also written here, to check
    // their order against other calls.
    QStringList* journal = nullptr;

private:
    void note(const QString& entry)
    {
        if (journal)
            journal->append(entry);
    }
};
