#pragma once

#include "platform/lobby_link.h"

// Reaches another program's window through its WindowMessageServer.
class LocalLobbyLink : public LobbyLink {
public:
    // A sent message waits this long for its answer.
    static constexpr int SendTimeoutMs = 2000;

    bool FindWindow(const QString& caption) override;
    bool PostMessage(const QString& caption, uint32_t message, int32_t wParam, int32_t lParam) override;
    std::optional<int32_t> SendMessage(const QString& caption, uint32_t message, int32_t wParam,
                                       int32_t lParam) override;
};
