#pragma once

#include "platform/lobby_link.h"

#include <functional>
#include <memory>

// The lobby link made at its first use, so that the program can hand one
// out before the network is loaded. Without a real link (no network at all)
// no window is ever found.
class LateLobbyLink : public LobbyLink {
public:
    using LinkMaker = std::function<std::unique_ptr<LobbyLink>()>;

    explicit LateLobbyLink(LinkMaker makeLink);
    ~LateLobbyLink() override;

    bool FindWindow(const QString& caption) override;
    bool PostMessage(const QString& caption, uint32_t message, int32_t wParam, int32_t lParam) override;
    std::optional<int32_t> SendMessage(const QString& caption, uint32_t message, int32_t wParam,
                                       int32_t lParam) override;

private:
    LobbyLink* link();

    LinkMaker m_makeLink;
    std::unique_ptr<LobbyLink> m_link;
};
