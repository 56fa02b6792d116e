#pragma once

#include "core/core_services.h"
#include "platform/timer.h"
#include "protocol/frame.h"

class Clock;
class GameSocket;
class LobbyContract;
class NoticeService;
class ProcessExit;
struct LaunchSettings;
struct LinkState;
struct TickState;
struct ToolbarControls;

// What the reconnect dialog uses.
struct ReconnectParts {
    Clock& clock;
    LinkState& link;
    TickState& tick;
    const LaunchSettings& launch;
    GameSocket& socket;
    ProxyConnector& proxy;
    ToolbarControls& toolbar;
    NoticeService& notice;
    LobbyContract& lobby;
    ProcessExit& exit;
};

// The hidden reconnect window `frmReconnect`: it holds only its two timers.
// A one-second countdown, then one attempt every three seconds until the
// socket is up or the attempts run out.
class ReconnectDialog : public ReconnectStarter {
public:
    static constexpr int CountdownIntervalMs = 1000;
    static constexpr int AttemptIntervalMs = 3000;
    static constexpr int MaxAttempts = 21;

    explicit ReconnectDialog(const ReconnectParts& parts);

    // Loading a loaded dialog changes nothing, as with a form.
    void LoadReconnectDialog() override;
    void Unload();
    bool isLoaded() const { return m_loaded; }

    // One attempt: LoginFrame becomes the reconnect frame for good, and the
    // socket connects again.
    void ReconnectToServer(Frame& frame);

    int ReconnectAttempts = 0;
    int ReconnectCountdown = 1;

    Timer TimerReconnect;
    Timer TimerCount;

private:
    void TimerReconnect_Timer();
    void TimerCount_Timer();
    [[noreturn]] void GiveUp();

    ReconnectParts m_parts;
    bool m_loaded = false;
};
