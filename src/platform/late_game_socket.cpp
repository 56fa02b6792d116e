/*
 * Makes the real game socket at the first Connect, then forwards each call to it and relays its
 * events.
 */
#include "platform/late_game_socket.h"

#include <utility>

LateGameSocket::LateGameSocket(SocketMaker makeSocket)
    : m_makeSocket(std::move(makeSocket))
{
}

LateGameSocket::~LateGameSocket() = default;

int LateGameSocket::State() const
{
    return m_socket ? m_socket->State() : StateClosed;
}

void LateGameSocket::Connect(const QString& host, quint16 port)
{
    if (m_makeSocket) {
        // The maker is exchanged out before the call, so the socket is made at most once; a null
        // result leaves every later call a no-op.
        m_socket = std::exchange(m_makeSocket, nullptr)();
        if (m_socket) {
            // The forwarders read this object's callbacks when each event fires, so ones assigned
            // after Connect are still reached.
            m_socket->onConnected = [this] {
                if (onConnected)
                    onConnected();
            };
            m_socket->onDataArrival = [this](const QByteArray& bytes) {
                if (onDataArrival)
                    onDataArrival(bytes);
            };
            m_socket->onClose = [this] {
                if (onClose)
                    onClose();
            };
        }
    }
    if (m_socket)
        m_socket->Connect(host, port);
}

void LateGameSocket::Close()
{
    if (m_socket)
        m_socket->Close();
}

void LateGameSocket::Abort()
{
    if (m_socket)
        m_socket->Abort();
}

void LateGameSocket::SendData(const QByteArray& bytes)
{
    if (m_socket)
        m_socket->SendData(bytes);
}
