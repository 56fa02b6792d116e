#pragma once

#include "platform/lobby_link.h"

#include <QStringList>

#include <functional>
#include <vector>

// A lobby that either is there or is not, recording what reaches it.
class FakeLobbyLink : public LobbyLink {
public:
    struct Message {
        QString caption;
        uint32_t message;
        int32_t wParam;
        bool sent;  // false: posted
    };

    bool FindWindow(const QString& caption) override
    {
        lookups.append(caption);
        return lobbyPresent;
    }
    bool PostMessage(const QString& caption, uint32_t message, int32_t wParam, int32_t) override
    {
        if (!lobbyPresent)
            return false;
        messages.push_back({caption, message, wParam, false});
        if (journal)
            journal->append(QStringLiteral("post %1").arg(message));
        return true;
    }
    std::optional<int32_t> SendMessage(const QString& caption, uint32_t message, int32_t wParam, int32_t) override
    {
        if (!lobbyPresent)
            return std::nullopt;
        messages.push_back({caption, message, wParam, true});
        if (journal)
            journal->append(QStringLiteral("lobby %1 %2").arg(message).arg(wParam, 0, 16));
        if (onSend)
            onSend();
        return 0;
    }

    bool lobbyPresent = true;
    // Runs when a sent message arrives, to look at the client at that moment.
    std::function<void()> onSend;
    // When set, sent messages are also written here, to check their order
    // against other calls.
    QStringList* journal = nullptr;
    QStringList lookups;
    std::vector<Message> messages;

    std::vector<uint32_t> posted() const
    {
        std::vector<uint32_t> numbers;
        for (const Message& m : messages) {
            if (!m.sent)
                numbers.push_back(m.message);
        }
        return numbers;
    }
};
