#pragma once

#include "platform/handler_guard.h"

class LobbyContract;
class ProcessExit;

// The one way out for a run-time error: whatever the server, a file or the
// launch line sent that the client cannot use ends in "restore the lobby
// window, end the program". Every timer handler, socket and window event and
// click runs inside it, so no exception reaches Qt's event loop.
class FatalPath : public HandlerGuard {
public:
    FatalPath(LobbyContract& lobby, ProcessExit& exit);

    void RunHandler(const std::function<void()>& handler) noexcept override;

    // Restores the lobby window and ends the program.
    void End(const char* reason) noexcept;

private:
    LobbyContract& m_lobby;
    ProcessExit& m_exit;
};
