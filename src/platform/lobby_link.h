#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The lobby program's window, reached by its caption. Posting does not wait;
// sending waits (bounded) for the receiver's answer.
class LobbyLink {
public:
    virtual ~LobbyLink() = default;
    virtual bool FindWindow(const QString& caption) = 0;
    virtual bool PostMessage(const QString& caption, uint32_t message, int32_t wParam, int32_t lParam) = 0;
    virtual std::optional<int32_t> SendMessage(const QString& caption, uint32_t message, int32_t wParam,
                                               int32_t lParam) = 0;
};
