/*
 * Exercises FrameTransport, which reads bytes from the game socket into rings and turns them into
 * dispatched frames, and which sends queued frames out. Received bytes enter through
 * Winsock1_DataArrival. Each Tick raises the counters, pumps one send and runs one receive step,
 * and the tests expect at most one frame dispatched per tick. They cover frames split across
 * arrivals, pacing, ring overruns that end the program, proxy handshake bytes, send queuing and
 * its limit, plug-in frames parked by rule, leave frames held during settlement, seat name chunks,
 * chat for the plug-in, failing handlers, the silence watchdog and random input.
 */
#include "core/frame_transport.h"

#include "doubles/table_world.h"
#include "platform/timer.h"
#include "protocol/frame_codec.h"
#include "protocol/frame_writer.h"
#include "protocol/lobby_messages.h"
#include "protocol/run_time_error.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

// One value used both as the table's own seat and as the seat byte of frames for that seat.
constexpr uint8_t OwnSeatBit = 4;

// Builds one whole frame: command, seat, then any listed bytes written at their offsets.
Frame MakeFrame(int command, uint8_t seat = 0, std::initializer_list<std::pair<int, uint8_t>> bytes = {})
{
    FrameWriter frame;
    frame.command(static_cast<int16_t>(command)).seat(seat);
    for (auto [offset, value] : bytes)
        frame.byte(offset, value);
    return frame.frame();
}

// The frame's FrameSize bytes, as they would come off the socket.
QByteArray Bytes(const Frame& frame)
{
    return QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize);
}

class FrameTransportTest : public ::testing::Test {
protected:
    FrameTransportTest()
    {
        // Frames are read as game data; false would route bytes to the proxy handshake instead.
        link->DataMode = true;
        w.tableSeam.ownSeat = OwnSeatBit;
        w.lobby.LobbyCaption = QStringLiteral("翠宝山庄");
    }

    // The transport's share of one main tick.
    void Tick()
    {
        transport.RaiseTickCounters();
        transport.SendPumpJob();
        transport.ReceiveJob();
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            Tick();
    }
    void Arrive(const Frame& frame) { transport.Winsock1_DataArrival(Bytes(frame)); }

    TableWorld w;
    LinkState* link = &w.state.link;
    SessionState& session = w.state.session;
    FakeGameSocket& socket = w.socket;
    VirtualClock& clock = w.clock;
    Timer& keepAlive = w.timers.TimerKeepAlive;
    FakeLobbyLink& lobbyLink = w.lobbyLink;
    RecordingExit& exit = w.exit;
    QStringList& journal = w.journal;
    FrameTransport transport{w.state.link, w.state.session, w.socket,      w.timers.TimerKeepAlive,
                             w.lobby,      w.exit,          w.dispatcher, w.chat,
                             w.proxy,      w.propPlugin,    w.tableSeam,  w.leave};
};

// The frame is whole after the third piece, yet the tick right after it dispatches nothing; the
// next tick does. Byte 15 of the frame is expected as value[3] of the command, and raw in Msg[15].
TEST_F(FrameTransportTest, FrameInThreePiecesIsDispatchedOnceOnTheSecondTickAfterTheLast)
{
    const QByteArray frame = Bytes(MakeFrame(CmdDrawTile, 2, {{15, 0x21}}));
    transport.Winsock1_DataArrival(frame.left(100));
    Tick();
    transport.Winsock1_DataArrival(frame.mid(100, 100));
    Tick();
    transport.Winsock1_DataArrival(frame.mid(200));
    Tick();
    EXPECT_TRUE(w.dispatcher.dispatched.empty());
    Tick();
    ASSERT_EQ(w.dispatcher.dispatched.size(), 1u);
    EXPECT_EQ(w.dispatcher.dispatched[0].cmd, CmdDrawTile);
    EXPECT_EQ(w.dispatcher.dispatched[0].value[3], 0x21);
    EXPECT_EQ(link->Msg[15], 0x21);
    Ticks(10);
    EXPECT_EQ(w.dispatcher.dispatched.size(), 1u);
}

TEST_F(FrameTransportTest, WaitingFramesGoOnePerTick)
{
    // Three frames arriving together: the first is dispatched on the second tick, then one per
    // tick, and the read position ends three frames in.
    transport.Winsock1_DataArrival(Bytes(MakeFrame(1)) + Bytes(MakeFrame(2)) + Bytes(MakeFrame(5)));
    Ticks(2);
    EXPECT_EQ(w.dispatcher.dispatched.size(), 1u);
    Tick();
    EXPECT_EQ(w.dispatcher.dispatched.size(), 2u);
    Tick();
    EXPECT_EQ(w.dispatcher.dispatched.size(), 3u);
    EXPECT_EQ(link->RecvRing.read, 3 * FrameSize);
}

// A server that talks steadily, 15 frames a second arriving a piece every
// tick, is read as fast as it talks: each frame is dispatched within two
// ticks of being whole, and the ring never fills.
TEST_F(FrameTransportTest, AServerThatTalksSteadilyIsReadAsItTalks)
{
    // Fifteen frames over twenty ticks is three quarters of a frame per tick. Bytes 16 and 17
    // number each frame, so the dispatch handler can check that the order is kept.
    constexpr int BytesPerTick = FrameSize * 15 / 20;
    constexpr int Seconds = 30;
    QByteArray stream;
    for (int i = 0; i < 15 * Seconds; ++i)
        stream += Bytes(MakeFrame(CmdDrawTile, 2, {{16, uint8_t(i >> 8)}, {17, uint8_t(i)}}));
    std::vector<int> dispatchedOnTick;
    int tick = 0;
    w.dispatcher.onDispatch = [&](CommandInfo&) {
        EXPECT_EQ(link->Msg[16] * 256 + link->Msg[17], int(dispatchedOnTick.size()));
        dispatchedOnTick.push_back(tick);
    };
    for (tick = 1; tick * BytesPerTick <= stream.size(); ++tick) {
        transport.Winsock1_DataArrival(stream.mid((tick - 1) * BytesPerTick, BytesPerTick));
        Tick();
        // Fewer than two frames ever wait, so the reader keeps up.
        ASSERT_LT(link->RecvRing.queued(), 2 * FrameSize);
    }
    ASSERT_FALSE(exit.ended());
    for (int i = 0; i < int(dispatchedOnTick.size()); ++i) {
        // The arrival before this tick completed frame i.
        const int whole = ((i + 1) * FrameSize + BytesPerTick - 1) / BytesPerTick;
        EXPECT_LE(dispatchedOnTick[i] - whole, 2) << "frame " << i;
    }
    // The loop stops with the last arrival, so the final frames may still be waiting.
    EXPECT_GE(dispatchedOnTick.size(), 15u * Seconds - 2);
}

TEST_F(FrameTransportTest, ReceiveRingOverrunRestoresTheLobbyAndEnds)
{
    // RingSize − 1 bytes still fit; the next byte overruns the ring.
    transport.Winsock1_DataArrival(QByteArray(RingSize - 1, 'x'));
    EXPECT_FALSE(exit.ended());
    EXPECT_TRUE(lobbyLink.messages.empty());

    // The overrun posts one restore command to the lobby and ends the program once.
    EXPECT_TRUE(EndsProgram([&] { transport.Winsock1_DataArrival(QByteArray(1, 'x')); }));
    ASSERT_EQ(exit.count(), 1);
    ASSERT_EQ(lobbyLink.messages.size(), 1u);
    EXPECT_EQ(lobbyLink.messages[0].message, WmSysCommand);
    EXPECT_EQ(lobbyLink.messages[0].wParam, ScRestore);
    EXPECT_TRUE(lobbyLink.messages[0].sent);
}

TEST_F(FrameTransportTest, HandshakeBytesGoToTheProxyRing)
{
    // In handshake mode, bytes go to the proxy ring and the proxy is told, while the receive ring
    // stays empty.
    link->DataMode = false;
    transport.Winsock1_DataArrival(QByteArray::fromHex("0500"));
    EXPECT_EQ(link->ProxyRing.queued(), 2);
    EXPECT_EQ(link->RecvRing.queued(), 0);
    EXPECT_FALSE(link->RecvPending);
    EXPECT_EQ(journal, QStringList{"proxy reply"});

    // With the 2 bytes already queued, this fills the proxy ring to ProxyRingSize − 1; one more
    // byte ends the program.
    transport.Winsock1_DataArrival(QByteArray(ProxyRingSize - 3, 0));
    EXPECT_FALSE(exit.ended());
    EXPECT_TRUE(EndsProgram([&] { transport.Winsock1_DataArrival(QByteArray(1, 0)); }));
    EXPECT_EQ(exit.count(), 1);
}

TEST_F(FrameTransportTest, PeerCloseClosesTheSocketOnly)
{
    // A close from the peer only closes the socket; nothing is journaled.
    transport.Winsock1_Close();
    EXPECT_EQ(socket.closes, 1);
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(FrameTransportTest, SendCommandGoesOutOnTheNextTick)
{
    link->SessionStamp = {0x01, 0x02};
    CommandInfo record;
    record.cmd = CmdKeepAlive;
    record.Seat = OwnSeatBit;
    // SendCommand only queues the frame and sets SendPending. The next tick sends it as
    // BuildCommandFrame makes it, with the session stamp and chat text, and a second tick sends
    // nothing more.
    ASSERT_TRUE(transport.SendCommand(record));
    EXPECT_TRUE(link->SendPending);
    Tick();
    ASSERT_EQ(socket.sent.size(), 1);
    EXPECT_EQ(socket.sent[0], Bytes(*BuildCommandFrame(record, {0x01, 0x02}, link->ChatText)));
    Tick();
    EXPECT_EQ(socket.sent.size(), 1);
    EXPECT_FALSE(link->SendPending);
}

TEST_F(FrameTransportTest, QueueRawFrameStampsTheCallersFrame)
{
    link->SessionStamp = {0xAB, 0xCD};
    Frame frame = MakeFrame(CmdPropCommand, 0, {{100, 7}});
    // The stamp is written into bytes 260 and 261 of the caller's own frame, so the frame sent
    // equals the caller's copy.
    ASSERT_TRUE(transport.QueueRawFrame(frame));
    EXPECT_EQ(frame[260], 0xAB);
    EXPECT_EQ(frame[261], 0xCD);
    Tick();
    ASSERT_EQ(socket.sent.size(), 1);
    EXPECT_EQ(socket.sent[0], Bytes(frame));
}

TEST_F(FrameTransportTest, PlugInFramesAreParkedByTheirRule)
{
    struct Case {
        const char* name;
        int word;
        bool parkA;
        bool parkB;
        bool inGame;
        bool parkedInA;
        bool parkedInB;
    };
    // The word sits in bytes 8 and 9. A frame is parked in A when A is armed and the word is 1035.
    // It goes to B when B is armed, the word is 3090 and no game is running. Parking sends
    // nothing, disarms that slot and leaves the send ring empty.
    const Case cases[] = {
        {"A armed", 1035, true, false, false, true, false},
        {"A clear", 1035, false, false, false, false, false},
        {"A armed, word beside", 1040, true, false, false, false, false},
        {"B armed, no game", 3090, false, true, false, false, true},
        {"B armed, in game", 3090, false, true, true, false, false},
        {"B clear", 3090, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *link = LinkState{};
        link->DataMode = true;
        socket.sent.clear();
        link->ParkPropA = c.parkA;
        link->ParkPropB = c.parkB;
        session.InGame = c.inGame;

        Frame frame = MakeFrame(CmdPropCommand, OwnSeatBit,
                                {{8, static_cast<uint8_t>(c.word >> 8)}, {9, static_cast<uint8_t>(c.word & 0xFF)}});
        transport.QueueRawFrame(frame);
        Tick();

        const bool parked = c.parkedInA || c.parkedInB;
        EXPECT_EQ(socket.sent.size(), parked ? 0 : 1);
        EXPECT_EQ(link->ParkedPropA == frame, c.parkedInA);
        EXPECT_EQ(link->ParkedPropB == frame, c.parkedInB);
        EXPECT_EQ(link->ParkPropA, c.parkA && !c.parkedInA);
        EXPECT_EQ(link->ParkPropB, c.parkB && !c.parkedInB);
        EXPECT_EQ(link->SendRing.queued(), 0);
    }
}

TEST_F(FrameTransportTest, FramesQueuedWhileDisconnectedWaitForTheNextQueuing)
{
    // A frame queued while the socket is closed is not sent, and the tick clears SendPending.
    socket.state = GameSocket::StateClosed;
    CommandInfo first;
    first.cmd = CmdKeepAlive;
    transport.SendCommand(first);
    Tick();
    EXPECT_FALSE(link->SendPending);
    EXPECT_TRUE(socket.sent.isEmpty());

    // After reconnecting, nothing goes out until the next queuing sets SendPending again. Then
    // both frames go, oldest first, one per tick.
    socket.state = GameSocket::StateConnected;
    Ticks(5);
    EXPECT_TRUE(socket.sent.isEmpty());

    CommandInfo second;
    second.cmd = CmdContinue;
    second.value[3] = 1;
    transport.SendCommand(second);
    Ticks(3);
    ASSERT_EQ(socket.sent.size(), 2);
    EXPECT_EQ(socket.sent[0][3], CmdKeepAlive);
    EXPECT_EQ(socket.sent[1][3], CmdContinue);
}

TEST_F(FrameTransportTest, A128thUnsentFrameIsRefusedAndNothingIsLost)
{
    socket.state = GameSocket::StateClosed;
    CommandInfo record;
    record.cmd = CmdKeepAlive;
    // All MaxUnsentFrames commands are accepted while closed, and they fill the ring with 127
    // frames, so the limit is 127 here.
    for (int i = 0; i < FrameTransport::MaxUnsentFrames; ++i)
        ASSERT_TRUE(transport.SendCommand(record)) << i;
    EXPECT_EQ(link->SendRing.queued(), 127 * FrameSize);

    // The refused command must leave the ring's bytes exactly as they were.
    const auto before = *link;
    record.cmd = CmdContinue;
    EXPECT_FALSE(transport.SendCommand(record));
    EXPECT_EQ(link->SendRing.queued(), 127 * FrameSize);
    EXPECT_EQ(link->SendRing.data, before.SendRing.data);

    socket.state = GameSocket::StateConnected;
    link->SendPending = true;
    // Once connected, 127 ticks send all 127 frames. The last one is still a keep-alive, so the
    // refused command was never queued, and after that a new command is accepted.
    Ticks(FrameTransport::MaxUnsentFrames);
    EXPECT_EQ(socket.sent.size(), 127);
    EXPECT_EQ(socket.sent.back()[3], CmdKeepAlive);
    EXPECT_TRUE(transport.SendCommand(record));
}

// A player who leaves during the settlement is held back, but the frames
// behind the leave frame, which bring the settlement that ends the hold, go
// on; once the hold ends, the held leave frames come first, in order.
TEST_F(FrameTransportTest, HeldPlayerLeaveWaitsWhileTheFramesBehindItGoOn)
{
    session.HoldPlayerLeave = true;
    QByteArray leaveNames;
    w.dispatcher.onDispatch = [&](CommandInfo& info) {
        if (info.cmd == CmdScoreDetail)
            session.HoldPlayerLeave = false;
        if (info.cmd == CmdPlayerLeave)
            leaveNames += static_cast<char>(link->Msg[16]);
    };
    // Two leave frames around a chat frame. The first has seat byte 0x12 and is expected to
    // dispatch as seat 2.
    transport.Winsock1_DataArrival(Bytes(MakeFrame(CmdPlayerLeave, 0x12)) + Bytes(MakeFrame(CmdChat))
                                   + Bytes(MakeFrame(CmdPlayerLeave, 4, {{16, 'b'}})));
    // The leave frames are held and only the chat goes on. Keep-alive stays on, because neither
    // leave is for the own seat.
    Ticks(12);
    ASSERT_EQ(w.dispatcher.dispatched.size(), 1u);
    EXPECT_EQ(w.dispatcher.dispatched[0].cmd, CmdChat);
    EXPECT_TRUE(keepAlive.isEnabled());
    EXPECT_EQ(link->HeldLeaveFrames.size(), 2u);

    // Dispatching the score detail lifts the hold. The two held leaves then go out in arrival
    // order, before the table reset that arrived after them.
    transport.Winsock1_DataArrival(Bytes(MakeFrame(CmdScoreDetail)) + Bytes(MakeFrame(CmdTableReset)));
    Ticks(12);
    std::vector<int> order;
    for (const CommandInfo& info : w.dispatcher.dispatched)
        order.push_back(info.cmd);
    EXPECT_EQ(order, (std::vector<int>{CmdChat, CmdScoreDetail, CmdPlayerLeave, CmdPlayerLeave, CmdTableReset}));
    ASSERT_EQ(w.dispatcher.dispatched.size(), 5u);
    EXPECT_EQ(w.dispatcher.dispatched[2].Seat, 2);
    EXPECT_EQ(w.dispatcher.dispatched[3].Seat, 4);
    // Msg carries each held frame's own bytes when it is dispatched: 0 for the first, 'b' for the
    // second.
    EXPECT_EQ(leaveNames, QByteArray("\0b", 2)) << "the held frames' bytes are dispatched with them";
}

// Leave frames wait for the hand's end at most as many as the ring holds;
// later ones are dropped, and those kept are dispatched in order.
TEST_F(FrameTransportTest, HeldLeaveFramesAreKeptUpToARingful)
{
    session.HoldPlayerLeave = true;
    constexpr int Sent = 300;
    // Each of the 300 leave frames is numbered in bytes 16 and 17, and two ticks are given to
    // each.
    for (int i = 0; i < Sent; ++i) {
        Arrive(MakeFrame(CmdPlayerLeave, 2, {{16, uint8_t(i >> 8)}, {17, uint8_t(i)}}));
        Ticks(2);
    }
    // Only the first MaxHeldLeaveFrames, 128, are kept; frames 128 to 299 are dropped.
    EXPECT_EQ(link->HeldLeaveFrames.size(), size_t(FrameTransport::MaxHeldLeaveFrames));
    EXPECT_EQ(FrameTransport::MaxHeldLeaveFrames, 128);
    EXPECT_TRUE(w.dispatcher.dispatched.empty());

    std::vector<int> order;
    w.dispatcher.onDispatch = [&](CommandInfo&) { order.push_back(link->Msg[16] * 256 + link->Msg[17]); };
    session.HoldPlayerLeave = false;
    Ticks(2 * Sent);
    std::vector<int> expected(FrameTransport::MaxHeldLeaveFrames);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(exit.ended());
}

TEST_F(FrameTransportTest, DroppedFramesOfAClosedSessionAreNeverDispatched)
{
    session.HoldPlayerLeave = true;
    // Dropping the received frames while the session-end frame is dispatched discards the table
    // reset behind it. Only the held leave and the session end are dispatched.
    w.dispatcher.onDispatch = [&](CommandInfo& info) {
        if (info.cmd == CmdSessionEnd)
            transport.DropReceivedFrames();
    };
    transport.Winsock1_DataArrival(Bytes(MakeFrame(CmdPlayerLeave, 2)) + Bytes(MakeFrame(CmdSessionEnd))
                                   + Bytes(MakeFrame(CmdTableReset)));
    session.HoldPlayerLeave = false;
    Ticks(20);
    ASSERT_EQ(w.dispatcher.dispatched.size(), 2u);
    EXPECT_EQ(w.dispatcher.dispatched[1].cmd, CmdSessionEnd);
}

TEST_F(FrameTransportTest, HeldPlayerLeaveOfTheOwnSeatLeavesKeepAliveOff)
{
    session.HoldPlayerLeave = true;
    // A held leave for the own seat switches keep-alive off, even though the frame itself is not
    // dispatched yet.
    Arrive(MakeFrame(CmdPlayerLeave, OwnSeatBit));
    Ticks(4);
    EXPECT_TRUE(w.dispatcher.dispatched.empty());
    EXPECT_FALSE(keepAlive.isEnabled());
}

TEST_F(FrameTransportTest, SeatNameChunksJoinPerServerSeat)
{
    // Chunks with seat byte 2 join into server seat 1's name. The chunk ends at the first zero
    // byte, so the 'z' after the gap at byte 18 is left out.
    Arrive(MakeFrame(CmdSeatName, 2, {{16, 'a'}, {17, 'b'}}));
    Arrive(MakeFrame(CmdSeatName, 2, {{16, 'c'}, {17, 'd'}, {19, 'z'}}));
    // A chunk is at most the 16 bytes from 16 to 31, so the 'X' at byte 32 is left out. In these
    // cases seat bytes 0, 2, 6 and 8 fill server seats 0, 1, 2 and 3.
    Frame full = MakeFrame(CmdSeatName, 8);
    for (int i = 0; i < 16; ++i)
        full[16 + i] = static_cast<uint8_t>(0xB0 + i);
    full[32] = 'X';
    Arrive(full);
    Arrive(MakeFrame(CmdSeatName, 0, {{16, 'n'}}));
    Arrive(MakeFrame(CmdSeatName, 6, {{16, 'm'}}));
    Ticks(6);

    EXPECT_EQ(w.dispatcher.dispatched.size(), 5u);
    EXPECT_EQ(link->ServerSeatName[0], "n");
    EXPECT_EQ(link->ServerSeatName[1], "abcd");
    EXPECT_EQ(link->ServerSeatName[2], "m");
    EXPECT_EQ(link->ServerSeatName[3], QByteArray::fromHex("b0b1b2b3b4b5b6b7b8b9babbbcbdbebf"));
}

TEST_F(FrameTransportTest, ChatFramesMarkedForThePlugInAreNotShown)
{
    struct Case {
        const char* name;
        uint32_t mark;
        int16_t propState;
        bool toPlugIn;
        bool shown;
    };
    // The mark is the big-endian word in bytes 236 to 239. Marks 272 and 260 go to the plug-in
    // when its state is positive, and are shown to no one even when it is not. Any other mark is
    // shown. Every chat frame is dispatched.
    const Case cases[] = {
        {"272, loaded", 272, 1, true, false},
        {"260, loaded with chests", 260, 2, true, false},
        {"272, not loaded", 272, 0, false, false},
        {"272, failed", 272, -1, false, false},
        {"other mark", 273, 1, false, true},
        {"no mark", 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.dispatcher.dispatched.clear();
        w.propPlugin.messages.clear();
        w.chat.shown.clear();
        w.propPlugin.state = c.propState;
        Arrive(MakeFrame(CmdChat, 1,
                         {{236, uint8_t(c.mark >> 24)}, {237, uint8_t(c.mark >> 16)}, {238, uint8_t(c.mark >> 8)},
                          {239, uint8_t(c.mark)}, {16, 'h'}}));
        Ticks(2);
        EXPECT_EQ(w.propPlugin.messages.size(), c.toPlugIn ? 1u : 0u);
        EXPECT_EQ(w.chat.shown.size(), c.shown ? 1u : 0u);
        ASSERT_EQ(w.dispatcher.dispatched.size(), 1u);
        EXPECT_EQ(w.dispatcher.dispatched[0].cmd, CmdChat);
    }
}

TEST_F(FrameTransportTest, AFrameTheTableCannotShowSendsThePlayerBackToTheLobby)
{
    // Each dispatch throws. Inside the guard, the first failure restores the lobby and ends the
    // program, so the second frame is never dispatched.
    w.dispatcher.onDispatch = [](CommandInfo&) { throw RunTimeError("slot out of range"); };
    Arrive(MakeFrame(CmdDrawTile));
    Arrive(MakeFrame(CmdDrawTile));
    // As the main tick runs it: inside the program's guard.
    w.fatal.RunHandler([&] { Ticks(4); });
    EXPECT_EQ(exit.count(), 1);
    EXPECT_EQ(w.dispatcher.dispatched.size(), 1u);
    ASSERT_EQ(lobbyLink.messages.size(), 1u);
    EXPECT_EQ(lobbyLink.messages[0].wParam, ScRestore);
}

TEST_F(FrameTransportTest, AChatFrameThatCannotBeShownIsDroppedAndStillDispatched)
{
    // A chat display that throws loses only its display. Both frames are still dispatched and the
    // program goes on, with no guard around the ticks.
    struct FailingChat : ReceivedChatSink {
        void ShowReceivedChat(CommandInfo&) override { throw RunTimeError("no phrase"); }
    } chat;
    FrameTransport failing{w.state.link, w.state.session, w.socket,     w.timers.TimerKeepAlive,
                           w.lobby,      w.exit,          w.dispatcher, chat,
                           w.proxy,      w.propPlugin,    w.tableSeam,  w.leave};
    failing.Winsock1_DataArrival(Bytes(MakeFrame(CmdChat, 1)) + Bytes(MakeFrame(CmdDiscard)));
    for (int i = 0; i < 4; ++i) {
        failing.RaiseTickCounters();
        failing.ReceiveJob();
    }
    EXPECT_EQ(w.dispatcher.dispatched.size(), 2u);
    EXPECT_FALSE(exit.ended());
}

// The tick as the client runs it: a 50 ms timer, its handler inside the
// program's guard.
class SilenceWatchdogTest : public FrameTransportTest {
protected:
    SilenceWatchdogTest()
    {
        // The real 50 ms tick timer on the virtual clock, so advancing the clock runs the ticks.
        tick.setHandler([this] { Tick(); });
        tick.setEnabled(true);
        session.InGame = true;
        transport.Winsock1_DataArrival(QByteArray(10, 0));
    }
    Timer tick{clock, 50};
};

TEST_F(SilenceWatchdogTest, SendsThePlayerBackAfter240SilentSeconds)
{
    w.propPlugin.state = 1;
    // At 239.95 s nothing has happened. At 240 s the player is sent back, the idle count restarts
    // at zero, and the program keeps running.
    clock.advanceTo(239'950);
    EXPECT_TRUE(journal.isEmpty());

    clock.advanceTo(240'000);
    EXPECT_EQ(journal, QStringList{"ReturnAfterSilence"});
    EXPECT_EQ(link->IdleTicks, 0);
    EXPECT_FALSE(exit.ended());
}

TEST_F(SilenceWatchdogTest, EndsWhenTheLobbyIsGone)
{
    // With no lobby to return to, the silence ends the program instead of journaling a return.
    lobbyLink.lobbyPresent = false;
    clock.advanceTo(240'000);
    EXPECT_EQ(exit.count(), 1);
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(SilenceWatchdogTest, ADispatchedFrameStartsTheSilenceAgain)
{
    // A frame dispatched at 200 s restarts the silence, so the return comes at 440 s and not at
    // 240 s.
    clock.advanceTo(200'000);
    Arrive(MakeFrame(CmdDiscard));
    clock.advanceTo(240'000);
    EXPECT_EQ(w.dispatcher.dispatched.size(), 1u);
    EXPECT_TRUE(journal.filter("ReturnAfterSilence").isEmpty());
    clock.advanceTo(440'200);
    EXPECT_EQ(journal.filter("ReturnAfterSilence").size(), 1);
}

TEST_F(SilenceWatchdogTest, NoWatchdogOutsideAGame)
{
    // Outside a game the idle ticks are never counted, however long the silence lasts.
    session.InGame = false;
    clock.advanceTo(1'000'000);
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(link->IdleTicks, 0);
}

} // namespace

namespace {

// Any bytes the server sends are read as frames without fault, one dispatch
// per whole frame, and a trailing part frame waits.
TEST_F(FrameTransportTest, ArbitraryBytesAreReadFrameByFrame)
{
    // A fixed seed makes the random stream the same on every run.
    std::mt19937 random(20261212);
    w.propPlugin.state = 1;
    QByteArray stream;
    // Three hundred whole frames and 100 extra bytes that never make a frame.
    for (int i = 0; i < 300 * FrameSize + 100; ++i)
        stream.append(static_cast<char>(random() & 0xFF));
    // Fix the command byte of every frame so that each kind the reader acts on
    // appears, without holding any frame back.
    const int commands[] = {CmdSeatName, CmdChat, CmdScoreDetail, CmdPlayerLeave, 0, 255};
    for (int i = 0; i < 300; ++i)
        stream[i * FrameSize + FrameCommandLow] = static_cast<char>(commands[i % 6]);

    // Arrivals of 1000 bytes, eight ticks each, then 600 ticks to drain the rest.
    for (int offset = 0; offset < stream.size(); offset += 1000) {
        transport.Winsock1_DataArrival(stream.mid(offset, 1000));
        Ticks(8);
    }
    Ticks(600);
    // One dispatch per whole frame, with the 100 trailing bytes still queued.
    EXPECT_EQ(w.dispatcher.dispatched.size(), 300u);
    EXPECT_EQ(link->RecvRing.queued(), 100);
    EXPECT_FALSE(exit.ended());
    // Every sixth frame is a seat name, so 50 of them, and each adds at most 16 bytes: 800 at most
    // per seat.
    for (const QByteArray& name : link->ServerSeatName)
        EXPECT_LE(name.size(), 50 * 16);
}

} // namespace
