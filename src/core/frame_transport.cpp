#include "core/frame_transport.h"

#include "core/core_services.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/received_chat_sink.h"
#include "core/seams/server_message_sink.h"
#include "core/seams/table_seam.h"
#include "core/session_state.h"
#include "core/table_leave.h"
#include "platform/game_socket.h"
#include "platform/process_exit.h"
#include "platform/timer.h"
#include "protocol/frame_codec.h"
#include "protocol/frame_reader.h"
#include "protocol/run_time_error.h"

#include <QDebug>

namespace {

constexpr int SendPumpDueTicks = 1;
constexpr int ReceiveDueTicks = 2;

// Plug-in command frames whose first value word, divided by 8, is one of
// these are parked at the end of a hand.
constexpr int ParkedWordA = 129;
constexpr int ParkedWordB = 386;

// Chat frames so marked belong to the props plug-in.
constexpr uint32_t PropMarkFull = 272;
constexpr uint32_t PropMarkShort = 260;

constexpr int SeatNameChunk = 16;

// Server seat index of a seat nibble: its highest set bit, 0 for none.
int SeatIndexOfNibble(uint8_t nibble)
{
    for (int bit = 3; bit >= 0; --bit) {
        if (nibble & (1 << bit))
            return bit;
    }
    return 0;
}

} // namespace

FrameTransport::FrameTransport(LinkState& link, SessionState& session, GameSocket& socket, Timer& keepAlive,
                               LobbyContract& lobby, ProcessExit& exit, ServerMessageSink& dispatcher,
                               ReceivedChatSink& chat, ProxyConnector& proxy, PropPluginSeam& props, TableSeam& table,
                               TableLeave& leave)
    : m_link(link)
    , m_session(session)
    , m_socket(socket)
    , m_keepAlive(keepAlive)
    , m_lobby(lobby)
    , m_exit(exit)
    , m_dispatcher(dispatcher)
    , m_chat(chat)
    , m_proxy(proxy)
    , m_props(props)
    , m_table(table)
    , m_leave(leave)
{
}

void FrameTransport::Winsock1_DataArrival(const QByteArray& bytes)
{
    if (m_link.DataMode) {
        const bool frameWaiting = m_link.RecvRing.queued() >= FrameSize;
        for (char byte : bytes) {
            if (!m_link.RecvRing.push(static_cast<uint8_t>(byte)))
                RingOverrun();
        }
        m_link.RecvPending = true;
        // New data postpones reading until the data pauses, but never a whole
        // frame already waiting: a server that talks steadily would otherwise
        // fill the ring faster than it is read.
        if (!frameWaiting)
            m_link.RecvTicks = 0;
        return;
    }
    for (char byte : bytes) {
        if (!m_link.ProxyRing.push(static_cast<uint8_t>(byte)))
            RingOverrun();
    }
    m_proxy.HandleProxyReply();
}

void FrameTransport::Winsock1_Connect()
{
    // A direct connection is found by the login job; only the proxy
    // handshake waits for this event.
    m_proxy.StartHandshake();
}

void FrameTransport::RingOverrun()
{
    m_lobby.RestoreLobbyWindow();
    m_exit.EndProgram();
}

void FrameTransport::Winsock1_Close()
{
    // The loss is noticed later by the connection watch.
    m_socket.Close();
}

void FrameTransport::ResetRings()
{
    m_link.RecvRing.reset();
    m_link.SendRing.reset();
    m_link.HeldLeaveFrames.clear();
}

void FrameTransport::DropReceivedFrames()
{
    m_link.RecvRing.reset();
    m_link.HeldLeaveFrames.clear();
    m_link.RecvPending = false;
}

void FrameTransport::ReadFrame()
{
    for (uint8_t& byte : m_link.Msg)
        byte = m_link.RecvRing.pop();
    m_link.info = DecodeHeader(m_link.Msg);
    // A frame whose decoding fails is dropped quietly; it still counts as read.
    try {
        if (m_link.info.cmd == CmdSeatName)
            CollectSeatName();
        else if (m_link.info.cmd == CmdChat)
            HandleChatFrame();
    } catch (const RunTimeError& error) {
        qWarning("frame of command %d not decoded: %s", m_link.info.cmd, error.what());
    }
}

void FrameTransport::CollectSeatName()
{
    m_link.ServerSeatName[SeatIndexOfNibble(m_link.info.Seat)] += FrameReader(m_link.Msg).name(FramePayload, SeatNameChunk);
}

void FrameTransport::HandleChatFrame()
{
    const uint32_t mark = FrameReader(m_link.Msg).word32BE(FramePropMark);
    if (mark == PropMarkFull || mark == PropMarkShort) {
        if (m_props.Prop_GameDllState() > 0)
            m_props.Rec_MSG(m_link.Msg);
        return;
    }
    m_chat.ShowReceivedChat(m_link.info);
}

bool FrameTransport::SendCommand(const CommandInfo& record)
{
    const std::optional<Frame> frame = BuildCommandFrame(record, m_link.SessionStamp, m_link.ChatText);
    return frame && AppendToSendRing(*frame);
}

bool FrameTransport::QueueRawFrame(Frame& frame)
{
    frame[FrameStamp] = m_link.SessionStamp[0];
    frame[FrameStamp + 1] = m_link.SessionStamp[1];
    return AppendToSendRing(frame);
}

int FrameTransport::UnsentFrames() const
{
    return m_link.SendRing.queued() / FrameSize;
}

bool FrameTransport::AppendToSendRing(const Frame& frame)
{
    // A 128th frame would make the write position meet the read position and
    // the whole ring would read as empty: refuse it and keep what is queued.
    if (m_link.SendRing.queued() + FrameSize > MaxUnsentFrames * FrameSize) {
        qWarning("send ring full: frame of command %d refused", frame[FrameCommandLow]);
        return false;
    }
    for (uint8_t byte : frame)
        m_link.SendRing.push(byte);
    m_link.SendPending = true;
    m_link.SendTicks = 0;
    return true;
}

void FrameTransport::RaiseTickCounters()
{
    ++m_link.SendTicks;
    ++m_link.RecvTicks;
}

void FrameTransport::SendPumpJob()
{
    if (m_link.SendTicks >= SendPumpDueTicks && m_link.SendPending)
        RunSendPump();
    if (m_link.SendTicks >= SendPumpDueTicks)
        m_link.SendTicks = 0;
}

void FrameTransport::ReceiveJob()
{
    const bool heldFramesDue = !m_session.HoldPlayerLeave && !m_link.HeldLeaveFrames.empty();
    if (m_link.RecvTicks >= ReceiveDueTicks && (m_link.RecvPending || heldFramesDue))
        RunReceive();
    if (m_link.RecvTicks >= ReceiveDueTicks)
        m_link.RecvTicks = 0;
}

void FrameTransport::RunSendPump()
{
    // Frames left behind while disconnected wait for the next queuing to
    // raise SendPending again.
    if (m_link.SendRing.queued() < FrameSize || m_socket.State() != GameSocket::StateConnected) {
        m_link.SendPending = false;
        m_link.SendTicks = 0;
        return;
    }
    Frame frame;
    for (uint8_t& byte : frame)
        byte = m_link.SendRing.pop();

    const int word = (frame[FrameValues] * 256 + frame[FrameValues + 1]) / 8;
    const bool propCommand = frame[FrameCommandLow] == CmdPropCommand;
    if (propCommand && m_link.ParkPropA && word == ParkedWordA) {
        m_link.ParkPropA = false;
        m_link.ParkedPropA = frame;
    } else if (propCommand && !m_session.InGame && m_link.ParkPropB && word == ParkedWordB) {
        m_link.ParkPropB = false;
        m_link.ParkedPropB = frame;
    } else {
        m_socket.SendData(QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize));
    }
    m_link.SendTicks = 0;
}

void FrameTransport::RunReceive()
{
    if (m_session.InGame)
        RunSilenceWatchdog();

    if (!m_session.HoldPlayerLeave && !m_link.HeldLeaveFrames.empty()) {
        DispatchHeldLeaveFrame();
    } else if (m_link.RecvRing.queued() >= FrameSize) {
        ReadFrame();
        if (m_session.HoldPlayerLeave && m_link.info.cmd == CmdPlayerLeave) {
            // A player's leaving waits for the settlement, but the frames
            // behind it, which bring the settlement, go on.
            if (m_link.HeldLeaveFrames.size() < static_cast<size_t>(MaxHeldLeaveFrames))
                m_link.HeldLeaveFrames.push_back(m_link.Msg);
            else
                qWarning("%d leave frames already wait for the hand's end: one more dropped", MaxHeldLeaveFrames);
            if ((m_link.info.Seat & 0x0F) != m_table.OwnSeatBit() && !m_keepAlive.isEnabled())
                m_keepAlive.setEnabled(true);
        } else {
            if (m_session.InGame)
                m_link.IdleTicks = 0;
            // A run-time error of the dispatcher ends the program through the
            // tick's guard.
            m_dispatcher.DispatchServerMessage(m_link.info);
        }
    }
    const bool moreDue = m_link.RecvRing.queued() >= FrameSize
        || (!m_session.HoldPlayerLeave && !m_link.HeldLeaveFrames.empty());
    m_link.RecvTicks = moreDue ? 1 : 0;
}

void FrameTransport::DispatchHeldLeaveFrame()
{
    m_link.Msg = m_link.HeldLeaveFrames.front();
    m_link.HeldLeaveFrames.pop_front();
    m_link.info = DecodeHeader(m_link.Msg);
    if (m_session.InGame)
        m_link.IdleTicks = 0;
    m_dispatcher.DispatchServerMessage(m_link.info);
}

void FrameTransport::RunSilenceWatchdog()
{
    if (++m_link.IdleTicks < SilenceLimit)
        return;
    m_link.IdleTicks = 0;
    if (!m_lobby.FindLobbyWindow())
        m_exit.EndProgram();
    m_leave.ReturnAfterSilence();
}
