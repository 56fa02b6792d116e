#pragma once

// Parts of the core that start-up, the main tick, the frame transport and the
// window handlers call. The program has stand-ins for those not built yet;
// tests put recorders here.

class SoundControl {
public:
    virtual ~SoundControl() = default;
    // Fills the sound table and, when sound is on, starts the background music.
    virtual void StartSound() = 0;
    // Stops the main buffer when sound is on; nothing otherwise.
    virtual void StopSound() = 0;
};

class SkinPainter {
public:
    virtual ~SkinPainter() = default;
    // Paints the window frame and places the title bar.
    virtual void DrawSkin() = 0;
};

class ProxyConnector {
public:
    virtual ~ProxyConnector() = default;
    // Starts connecting the socket to the proxy and returns at once; the
    // handshake begins when the socket reports the connection.
    virtual void ConnectViaProxy() = 0;
    // The socket's connected event: the greeting goes out when a proxy
    // connection was asked for.
    virtual void StartHandshake() = 0;
    // Runs the handshake on the bytes gathered in the link's ProxyRing.
    virtual void HandleProxyReply() = 0;
};

class ReconnectStarter {
public:
    virtual ~ReconnectStarter() = default;
    // Loads the reconnect dialog hidden; it runs the attempts itself.
    virtual void LoadReconnectDialog() = 0;
};

class TickJobs {
public:
    virtual ~TickJobs() = default;
    // Turn, ready and "跑" countdowns.
    virtual void RunCountdowns() = 0;
    // False when the polling ended the tick's work early.
    virtual bool PollPropPlugin() = 0;
};
