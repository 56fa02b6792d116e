#pragma once

#include "platform/prop_plugin.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

// What the client fetches with GetSendBuff, oldest first.
struct SendItem {
    enum Kind : int16_t {
        ChatText = 0,
        Label = 1,
        ServerFrame = 2,
    };
    int16_t kind = ChatText;
    QString text;
    QByteArray frame;
    PropPlugin::Geometry geometry;
    PropPlugin::Style style;
};

class SendQueue {
public:
    // A client that stops fetching does not make the plug-in grow without end:
    // items beyond this are dropped.
    static constexpr std::size_t MostWaiting = 64;

    void Push(SendItem item)
    {
        if (m_items.size() < MostWaiting)
            m_items.push_back(std::move(item));
    }
    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // Nothing when none waits.
    std::optional<SendItem> Take()
    {
        if (m_items.empty())
            return std::nullopt;
        SendItem item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }
    void Clear() { m_items.clear(); }

private:
    std::deque<SendItem> m_items;
};
