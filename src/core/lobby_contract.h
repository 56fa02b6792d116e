#pragma once

#include <QString>

#include <cstdint>

class LobbyLink;
class ProcessExit;

// Lobby window messages, both directions.
constexpr uint32_t LobbyMsgConnect = 22;
constexpr uint32_t LobbyMsgStatus = 771;
constexpr uint32_t LobbyMsgLeaveNow = 1024;
constexpr uint32_t LobbyMsgPlaying = 1125;
constexpr uint32_t LobbyMsgLoginPending = 1126;
constexpr uint32_t LobbyMsgHandStart = 1127;

constexpr uint32_t WmSysCommand = 0x112;
constexpr int32_t ScRestore = 0xF120;
constexpr int32_t ScMinimize = 0xF020;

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
