/*
 * Declares the game socket over QTcpSocket; m_closing marks a close the program itself asked for.
 */
#pragma once

#include "platform/game_socket.h"

#include <QTcpSocket>

class TcpGameSocket : public GameSocket {
public:
    TcpGameSocket();

    int State() const override;
    void Connect(const QString& host, quint16 port) override;
    void Close() override;
    void Abort() override;
    void SendData(const QByteArray& bytes) override;

private:
    QTcpSocket m_socket;
    bool m_closing = false;
};
