#pragma once

#include "protocol/frame.h"

#include <QByteArray>

class ClientShell;
class GameSocket;
class LobbyContract;
class ProcessExit;
class PropPluginSeam;
class ProxyReplySink;
class ReceivedChatSink;
class ServerMessageSink;
class Timer;
struct LinkState;
struct SessionState;
struct TableState;

// Everything outside the link that the transport calls.
struct LinkPeers {
    ServerMessageSink& dispatcher;
    ReceivedChatSink& chat;
    ProxyReplySink& proxy;
    PropPluginSeam& props;
    ClientShell& shell;
    LobbyContract& lobby;
    ProcessExit& exit;
};

// Moves frames between the socket and the two rings. The socket's events
// only append to the rings; the main tick takes at most one frame out of
// each per tick, which is what keeps frame boundaries.
class FrameTransport {
public:
    // Silent receive jobs during a game before the player is sent back to the
    // lobby: one job every other tick of 50 ms, so about 240 seconds.
    static constexpr int SilenceLimit = 2400;
    static constexpr int MaxUnsentFrames = 127;

    FrameTransport(LinkState& link, SessionState& session, const TableState& table, GameSocket& socket,
                   Timer& keepAlive, LinkPeers peers);

    // Socket events.
    void Winsock1_DataArrival(const QByteArray& bytes);
    void Winsock1_Close();

    void ResetRings();

    // Takes the frame at the read position into Msg and info; acts itself on
    // seat-name chunks and chat frames.
    void ReadFrame();

    // Both append one frame to the send ring; false when it was refused
    // because the ring already holds MaxUnsentFrames frames.
    bool SendCommand(const CommandInfo& record);
    bool QueueRawFrame(Frame& frame);

    // The main tick's share: raise the pacing counters, then run the send
    // pump and the receive job when they are due.
    void RaiseTickCounters();
    void SendPumpJob();
    void ReceiveJob();

private:
    bool AppendToSendRing(const Frame& frame);
    void RunSendPump();
    void RunReceive();
    bool RunSilenceWatchdog();
    void CollectSeatName();
    void HandleChatFrame();

    LinkState& m_link;
    SessionState& m_session;
    const TableState& m_table;
    GameSocket& m_socket;
    Timer& m_keepAlive;
    LinkPeers m_peers;
};
