#include "platform/relay_peer_link.h"

#include "platform/clock.h"
#include "platform/handler_guard.h"
#include "platform/video_component.h"

#include <QObject>

#include <algorithm>
#include <utility>

namespace {

bool IsLinkedStatus(uint8_t status)
{
    return status == RelayLinked || status == RelayLinkedFullRate;
}

bool IsTravellingName(const QByteArray& wireName)
{
    return !wireName.isEmpty() && wireName.size() <= RelayMaxNameSize;
}

} // namespace

RelayPeerLink::RelayPeerLink(Clock& clock, WireName toWire)
    : m_clock(clock)
    , m_toWire(std::move(toWire))
{
    // What the relay sent and was not yet read stays below one message in
    // the socket; the reader holds at most one unfinished message beside it.
    m_socket.setReadBufferSize(RelayMaxMessageSize);
    QObject::connect(&m_socket, &QTcpSocket::connected, [this] { RunGuarded(m_clock.handlerGuard(), [this] { connected(); }); });
    QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { RunGuarded(m_clock.handlerGuard(), [this] { readArrived(); }); });
    QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] { RunGuarded(m_clock.handlerGuard(), [this] { linkLost(); }); });
    QObject::connect(&m_socket, &QTcpSocket::errorOccurred, [this] { RunGuarded(m_clock.handlerGuard(), [this] { linkLost(); }); });
}

RelayPeerLink::~RelayPeerLink()
{
    // Closing signals nothing to the events once the link is gone.
    QObject::disconnect(&m_socket, nullptr, nullptr, nullptr);
    m_socket.abort();
}

void RelayPeerLink::SetUserCount(int16_t count)
{
    m_userCount = static_cast<int16_t>(std::clamp<int>(count, 0, MaxSlots));
}

RelayPeerLink::Slot* RelayPeerLink::slotAt(int16_t slot)
{
    if (slot < 1 || slot > m_userCount)
        return nullptr;
    return &m_slots[static_cast<size_t>(slot)];
}

const RelayPeerLink::Slot* RelayPeerLink::slotAt(int16_t slot) const
{
    if (slot < 1 || slot > m_userCount)
        return nullptr;
    return &m_slots[static_cast<size_t>(slot)];
}

bool RelayPeerLink::usable(const Slot* slot) const
{
    return slot && slot->state >= RelayLinked && m_socket.state() == QAbstractSocket::ConnectedState;
}

void RelayPeerLink::VideoLogin(const QString& userName)
{
    cutOff();
    m_ownName = userName.toUtf8();
    if (!IsTravellingName(m_ownName) || m_host.isEmpty() || m_port < 1 || m_port > 65535)
        return;
    for (Slot& slot : m_slots) {
        if (slot.state != SlotFree)
            slot.state = IsTravellingName(slot.wireName) ? SlotAsking : SlotRefused;
    }
    m_socket.connectToHost(m_host, static_cast<quint16>(m_port));
}

void RelayPeerLink::VideoLogout()
{
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        send({.type = RelayMessageType::Logout});
    ++m_connection;
    m_reader = {};
    m_loggedIn = false;
    // What was written still goes out; nothing more is read.
    m_socket.disconnectFromHost();
    m_slots.fill({});
}

void RelayPeerLink::ConnectPeer(int16_t slotNumber, const QByteArray& userName)
{
    Slot* slot = slotAt(slotNumber);
    if (!slot)
        return;
    if (slot->state != SlotFree && slot->tableName != userName && m_socket.state() == QAbstractSocket::ConnectedState
        && IsTravellingName(slot->wireName))
        send({.type = RelayMessageType::Disconnect, .name = slot->wireName});
    slot->tableName = userName;
    slot->wireName = m_toWire ? m_toWire(userName) : userName;
    askFor(*slot);
}

void RelayPeerLink::DisconnectPeer(int16_t slotNumber)
{
    Slot* slot = slotAt(slotNumber);
    if (!slot || slot->state == SlotFree)
        return;
    const QByteArray wireName = slot->wireName;
    *slot = {};
    // Another slot may still want the same user (the table never does this).
    for (const Slot& other : m_slots) {
        if (other.state != SlotFree && other.wireName == wireName)
            return;
    }
    if (m_socket.state() == QAbstractSocket::ConnectedState && IsTravellingName(wireName))
        send({.type = RelayMessageType::Disconnect, .name = wireName});
}

int16_t RelayPeerLink::PeerState(int16_t slotNumber) const
{
    const Slot* slot = slotAt(slotNumber);
    return slot ? slot->state : SlotFree;
}

QByteArray RelayPeerLink::PeerName(int16_t slotNumber) const
{
    const Slot* slot = slotAt(slotNumber);
    return slot ? slot->tableName : QByteArray();
}

void RelayPeerLink::SendVideoFormat(int16_t slotNumber, const QByteArray& format)
{
    const Slot* slot = slotAt(slotNumber);
    if (usable(slot))
        send({.type = RelayMessageType::Format, .name = slot->wireName, .data = format});
}

void RelayPeerLink::SendVideoValue(int16_t slotNumber, int16_t value)
{
    const Slot* slot = slotAt(slotNumber);
    if (usable(slot))
        send({.type = RelayMessageType::Value, .name = slot->wireName, .value = value});
}

void RelayPeerLink::SendVideoFrame(int16_t slotNumber, const QByteArray& frame)
{
    const Slot* slot = slotAt(slotNumber);
    if (!usable(slot))
        return;
    // A later frame replaces this one soon; queueing it would only make the
    // picture lag behind a slow connection.
    if (m_socket.bytesToWrite() > FrameQueueBytes) {
        ++m_framesDropped;
        return;
    }
    const QByteArray bytes = EncodeRelayMessage({.type = RelayMessageType::Frame, .name = slot->wireName, .data = frame});
    if (bytes.isEmpty()) {
        ++m_framesDropped;
        return;
    }
    m_socket.write(bytes);
    ++m_framesSent;
}

void RelayPeerLink::askFor(Slot& slot)
{
    if (!IsTravellingName(slot.wireName)) {
        slot.state = SlotRefused;
        return;
    }
    slot.state = m_socket.state() == QAbstractSocket::UnconnectedState ? SlotOffline : SlotAsking;
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        send({.type = RelayMessageType::Connect, .name = slot.wireName});
    // While connecting, connected() asks for every taken slot after the login.
}

void RelayPeerLink::send(const RelayMessage& message)
{
    const QByteArray bytes = EncodeRelayMessage(message);
    if (!bytes.isEmpty())
        m_socket.write(bytes);
}

void RelayPeerLink::connected()
{
    send({.type = RelayMessageType::Login, .name = m_ownName});
    // The relay takes messages in order, so the requests follow the login
    // without waiting for its answer.
    for (Slot& slot : m_slots) {
        if (slot.state == SlotAsking)
            send({.type = RelayMessageType::Connect, .name = slot.wireName});
    }
}

void RelayPeerLink::readArrived()
{
    const quint64 connection = m_connection;
    const QByteArray bytes = m_socket.readAll();
    // A connection being closed after the logout has nothing more to say.
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        return;
    m_reader.append(bytes);
    while (connection == m_connection) {
        const std::optional<RelayMessage> message = m_reader.next();
        if (!message)
            break;
        handle(*message);
    }
    if (connection == m_connection && m_reader.error() != RelayStreamError::None)
        cutOff();
}

void RelayPeerLink::handle(const RelayMessage& message)
{
    switch (message.type) {
    case RelayMessageType::LoginAnswer:
        loginAnswer(message.state);
        return;
    case RelayMessageType::PeerStatus:
        peerStatus(message.name, message.state);
        return;
    case RelayMessageType::Frame:
        frameArrived(message.name, message.data);
        return;
    case RelayMessageType::Format:
    case RelayMessageType::Value:
        // Every camera here sends the one format and mode; the frames
        // themselves say what they are.
        return;
    case RelayMessageType::Login:
    case RelayMessageType::Logout:
    case RelayMessageType::Connect:
    case RelayMessageType::Disconnect:
        // Only a client sends these: whatever sent them is no relay.
        cutOff();
        return;
    }
}

void RelayPeerLink::loginAnswer(uint8_t state)
{
    m_loggedIn = state == RelayLoggedIn;
    if (!m_loggedIn) {
        // The name is in use on another connection: the relay ignores our
        // requests, so this hand goes without video.
        for (Slot& slot : m_slots) {
            if (slot.state != SlotFree)
                slot.state = SlotOffline;
        }
    }
    if (m_events)
        m_events->LoginState(state);
}

void RelayPeerLink::peerStatus(const QByteArray& wireName, uint8_t status)
{
    const quint64 connection = m_connection;
    for (int16_t number = 1; number <= m_userCount && connection == m_connection; ++number) {
        Slot& slot = m_slots[static_cast<size_t>(number)];
        if (slot.state == SlotFree || slot.state == SlotOffline || slot.wireName != wireName)
            continue;
        if (IsLinkedStatus(status)) {
            slot.state = status;
        } else if (slot.state >= RelayLinked) {
            // The peer went or let go. The relay forgot our request with the
            // link; asking again lets the link come back when the peer asks
            // for us anew.
            askFor(slot);
        } else {
            slot.state = SlotRefused;
        }
        if (m_events)
            m_events->PeerStatus(number, static_cast<int16_t>(status));
    }
}

void RelayPeerLink::frameArrived(const QByteArray& wireName, const QByteArray& frame)
{
    const quint64 connection = m_connection;
    for (int16_t number = 1; number <= m_userCount && connection == m_connection; ++number) {
        const Slot& slot = m_slots[static_cast<size_t>(number)];
        if (slot.state >= RelayLinked && slot.wireName == wireName && m_events)
            m_events->FrameArrival(number, frame);
    }
}

void RelayPeerLink::cutOff()
{
    ++m_connection;
    m_reader = {};
    m_socket.abort();
    linkLost();
}

void RelayPeerLink::linkLost()
{
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        return;
    m_loggedIn = false;
    for (Slot& slot : m_slots) {
        if (slot.state != SlotFree && slot.state != SlotRefused)
            slot.state = SlotOffline;
    }
}
