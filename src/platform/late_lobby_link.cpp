/*
 * Makes the real lobby link at its first use and forwards every call; without one, each call
 * reports failure.
 */
#include "platform/late_lobby_link.h"

#include <utility>

LateLobbyLink::LateLobbyLink(LinkMaker makeLink)
    : m_makeLink(std::move(makeLink))
{
}

LateLobbyLink::~LateLobbyLink() = default;

LobbyLink* LateLobbyLink::link()
{
    // The maker is exchanged out before it runs, so it runs at most once, even when it returns
    // nothing.
    if (m_makeLink)
        m_link = std::exchange(m_makeLink, nullptr)();
    return m_link.get();
}

bool LateLobbyLink::FindWindow(const QString& caption)
{
    LobbyLink* real = link();
    return real && real->FindWindow(caption);
}

bool LateLobbyLink::PostMessage(const QString& caption, uint32_t message, int32_t wParam, int32_t lParam)
{
    LobbyLink* real = link();
    return real && real->PostMessage(caption, message, wParam, lParam);
}

std::optional<int32_t> LateLobbyLink::SendMessage(const QString& caption, uint32_t message, int32_t wParam,
                                                  int32_t lParam)
{
    LobbyLink* real = link();
    // No link gives nullopt, the same as no answer.
    return real ? real->SendMessage(caption, message, wParam, lParam) : std::nullopt;
}
