#pragma once

#include <cstdint>
#include <functional>

class ClientShell;
class FrameTransport;
class GameSocket;
class LobbyContract;
class MainForm;
class PictureLoader;
class ProxyConnector;
class Timer;
struct LaunchSettings;
struct LinkState;
struct PictureIdTables;
struct SessionState;
struct TickState;

// Answers the lobby's window messages: are you playing (1125), leave if idle
// (771), leave now (1024) and connect again now (22). Every other message
// goes to the window's previous procedure.
class LobbyWindowProc {
public:
    using WindowProc = std::function<int32_t(uint32_t message, int32_t wParam, int32_t lParam)>;

    struct Parts {
        LobbyContract& lobby;
        SessionState& session;
        TickState& tick;
        LinkState& link;
        const LaunchSettings& launch;
        GameSocket& socket;
        FrameTransport& transport;
        ClientShell& shell;
        ProxyConnector& proxy;
        MainForm& form;
        PictureLoader& pictures;
        const PictureIdTables& pictureIds;
        Timer& TimerBong;
    };

    LobbyWindowProc(Parts parts, WindowProc oldWndProc);

    int32_t operator()(uint32_t message, int32_t wParam, int32_t lParam);

private:
    void AnswerPlaying();
    void LeaveIfIdle();
    void LeaveNow();
    void ConnectAgain();

    Parts m;
    WindowProc m_oldWndProc;
};
