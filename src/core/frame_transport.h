#pragma once

#include "core/frame_sender.h"
#include "core/link_state.h"
#include "protocol/frame.h"

#include <QByteArray>

class GameSocket;
class LobbyContract;
class ProcessExit;
class PropPluginSeam;
class ProxyConnector;
class ReceivedChatSink;
class ServerMessageSink;
class TableLeave;
class TableSeam;
class Timer;
struct SessionState;

// Moves frames between the socket and the two rings. The socket's events
// only append to the rings; the main tick takes at most one frame out of
// each per tick, which is what keeps frame boundaries.
class FrameTransport : public FrameSender {
public:
    // Silent receive jobs during a game before the player is sent back to the
    // lobby: one job every other tick of 50 ms, so about 240 seconds.
    static constexpr int SilenceLimit = 2400;
    static constexpr int MaxUnsentFrames = 127;
    // As many leave frames as the receive ring holds frames.
    static constexpr int MaxHeldLeaveFrames = RingSize / FrameSize;

    FrameTransport(LinkState& link, SessionState& session, GameSocket& socket, Timer& keepAlive,
                   LobbyContract& lobby, ProcessExit& exit, ServerMessageSink& dispatcher, ReceivedChatSink& chat,
                   ProxyConnector& proxy, PropPluginSeam& props, TableSeam& table, TableLeave& leave);

    // Socket events.
    void Winsock1_Connect();
    void Winsock1_DataArrival(const QByteArray& bytes);
    void Winsock1_Close();

    void ResetRings();
    // The session closed under the client: frames already received, held
    // ones too, belong to the closed table and are dropped.
    void DropReceivedFrames();

    // Takes the frame at the read position into Msg and info; acts itself on
    // seat-name chunks and chat frames.
    void ReadFrame();

    bool SendCommand(const CommandInfo& record) override;
    bool QueueRawFrame(Frame& frame) override;
    int UnsentFrames() const override;

    // The main tick's share: raise the pacing counters, then run the send
    // pump and the receive job when they are due.
    void RaiseTickCounters();
    void SendPumpJob();
    void ReceiveJob();

private:
    bool AppendToSendRing(const Frame& frame);
    void RunSendPump();
    void RunReceive();
    void DispatchHeldLeaveFrame();
    void RunSilenceWatchdog();
    void CollectSeatName();
    void HandleChatFrame();
    [[noreturn]] void RingOverrun();

    LinkState& m_link;
    SessionState& m_session;
    GameSocket& m_socket;
    Timer& m_keepAlive;
    LobbyContract& m_lobby;
    ProcessExit& m_exit;
    ServerMessageSink& m_dispatcher;
    ReceivedChatSink& m_chat;
    ProxyConnector& m_proxy;
    PropPluginSeam& m_props;
    TableSeam& m_table;
    TableLeave& m_leave;
};
