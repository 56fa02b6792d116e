#pragma once

#include "protocol/lobby_messages.h"

#include <QString>

#include <cstdint>

class LobbyLink;
class ProcessExit;

// The client's side of the lobby window: found by caption, restored,
// minimised and notified. Losing the lobby ends the client.
class LobbyContract {
public:
    LobbyContract(LobbyLink& link, ProcessExit& exit);

    QString LobbyCaption;

    bool FindLobbyWindow();
    void PostToLobby(uint32_t message);
    void RestoreLobbyWindow();
    void MinimizeLobbyWindow();

private:
    void SendSysCommand(int32_t command);

    LobbyLink& m_link;
    ProcessExit& m_exit;
};
