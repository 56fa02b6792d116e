#pragma once

#include <cstdint>

// Window messages between the lobby program and the client, both directions.
constexpr uint32_t LobbyMsgConnect = 22;
constexpr uint32_t LobbyMsgStatus = 771;
constexpr uint32_t LobbyMsgLeaveNow = 1024;
constexpr uint32_t LobbyMsgPlaying = 1125;
constexpr uint32_t LobbyMsgLoginPending = 1126;
constexpr uint32_t LobbyMsgHandStart = 1127;

// The system command that restores or minimises a window.
constexpr uint32_t WmSysCommand = 0x112;
constexpr int32_t ScRestore = 0xF120;
constexpr int32_t ScMinimize = 0xF020;
