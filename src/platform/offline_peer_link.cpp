/*
 * Keeps the table's slot names and states locally, with no relay behind them. Slots are numbered
 * 1..m_userCount. ConnectPeer stores a name as offline when its wire name can travel and as
 * refused otherwise. A login replays ConnectPeer on each taken slot, so no slot ever becomes
 * SlotAsking.
 */
#include "platform/offline_peer_link.h"

#include "platform/relay_message.h"

#include <algorithm>
#include <utility>

OfflinePeerLink::OfflinePeerLink(WireName toWire)
    : m_toWire(std::move(toWire))
{
}

void OfflinePeerLink::SetUserCount(int16_t count)
{
    // For example 12 becomes MaxSlots (8) and -3 becomes 0; slots above a lowered count keep their
    // contents but inRange no longer reaches them.
    m_userCount = static_cast<int16_t>(std::clamp<int>(count, 0, MaxSlots));
}

void OfflinePeerLink::VideoLogin(const QString&)
{
    // Replaying ConnectPeer runs each name through m_toWire again; slots above the current count
    // are ignored by its range check.
    for (Slot& slot : m_slots) {
        if (slot.state != SlotFree)
            ConnectPeer(static_cast<int16_t>(&slot - m_slots.data()), slot.tableName);
    }
}

void OfflinePeerLink::VideoLogout()
{
    // Logout frees every slot, names included.
    m_slots.fill({});
}

void OfflinePeerLink::ConnectPeer(int16_t slot, const QByteArray& userName)
{
    if (!inRange(slot))
        return;
    // Without a wire-name function the table name travels as it is.
    const QByteArray wireName = m_toWire ? m_toWire(userName) : userName;
    // An empty name, or one longer than RelayMaxNameSize, cannot be sent to a relay, so the slot
    // is refused.
    const bool travels = !wireName.isEmpty() && wireName.size() <= RelayMaxNameSize;
    m_slots[static_cast<size_t>(slot)] = {userName, travels ? SlotOffline : SlotRefused};
}

void OfflinePeerLink::DisconnectPeer(int16_t slot)
{
    if (inRange(slot))
        m_slots[static_cast<size_t>(slot)] = {};
}

int16_t OfflinePeerLink::PeerState(int16_t slot) const
{
    return inRange(slot) ? m_slots[static_cast<size_t>(slot)].state : SlotFree;
}

QByteArray OfflinePeerLink::PeerName(int16_t slot) const
{
    return inRange(slot) ? m_slots[static_cast<size_t>(slot)].tableName : QByteArray();
}
