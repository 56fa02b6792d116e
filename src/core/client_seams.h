#pragma once

#include <cstdint>

// What start-up, the main tick and the window handlers call of parts of the
// client that live elsewhere: countdowns and plug-in polling, reconnection,
// sound, the window skin, the table layout, the proxy, the pop-up windows and
// the own video.

class TickJobs {
public:
    virtual ~TickJobs() = default;
    // Turn, ready and "跑" countdowns.
    virtual void RunCountdowns() = 0;
    // False when the polling ended the tick's work early.
    virtual bool PollPropPlugin() = 0;
};

class ReconnectStarter {
public:
    virtual ~ReconnectStarter() = default;
    // Loads the reconnect dialog hidden; it runs the attempts itself.
    virtual void LoadReconnectDialog() = 0;
};

class SoundControl {
public:
    virtual ~SoundControl() = default;
    // Fills the sound table and, when sound is on, starts the background music.
    virtual void StartSound() = 0;
    // Stops the main buffer when sound is on; nothing otherwise.
    virtual void StopSound() = 0;
};

class TableLayout {
public:
    virtual ~TableLayout() = default;
    // Paints the window frame and places the title bar.
    virtual void DrawSkin() = 0;
};

class ProxyConnector {
public:
    virtual ~ProxyConnector() = default;
    // Blocks, processing events, until the proxy accepts the connection, then
    // starts the handshake.
    virtual void ConnectViaProxy() = 0;
};

class PopupWindows {
public:
    virtual ~PopupWindows() = default;
    // The main window was minimised: speech bubbles and notices go with it.
    virtual void HideForMinimize() = 0;
    // The main window came back after a hand was played: bubbles reset.
    virtual void ResetSpeakBoxes() = 0;
    // Shutdown, before the plug-in goes: zoom windows and speech bubbles.
    virtual void UnloadFloatingWindows() = 0;
    // Shutdown, after it: the dialogs and the other forms.
    virtual void UnloadDialogs() = 0;
};

class OwnVideoDisplay {
public:
    virtual ~OwnVideoDisplay() = default;
    virtual void ShowOwnVideo(bool cameraOn, int16_t flag) = 0;
};
