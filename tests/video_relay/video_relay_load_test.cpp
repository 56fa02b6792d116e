/*
 * Loads the relay with readers that stop, slow down or fall behind, and with many tables at once.
 * It checks that frames to a slow reader are dropped while other messages and other pairs are
 * served in full, that a reader is given up by queue limit or by TCP user time-out, and that
 * frames reach only linked mates. Frames carry their sender, receiver and number in their bytes,
 * so the tests parse the number to check that what arrives is whole and in rising order.
 */
#include "video_relay/video_relay_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>
#include <memory>
#include <vector>

using namespace video_relay_test;

namespace {

// Senders stop here if the relay never drops anything; far more than the
// kernel's socket buffers hold.
constexpr int MaxFramesToAStalledReader = 4000;
// The relay's user time-out in the tests of readers that stop or slow down.
// The system probes a shut window at backed-off times and gives up at the
// first probe past it.
constexpr int TestUserTimeoutMs = 2000;
// Bounds for a loaded machine: a stalled reader is gone well before this,
// and a slow one outlives a few of its user time-outs.
constexpr int ClosedWithinMs = 20000;
// At 50 ms a frame, about 120 frames.
constexpr int SlowReadingMs = 6000;
// Frames come 20 a second, about 1.1 MB/s; the slow reader takes 32 KiB
// every other frame, about 320 KiB/s.
constexpr int FrameIntervalMs = 50;
// 32 KiB every 100 ms is 320 KiB/s, against 57654 bytes 20 times a second, about 1.15 MB/s.
constexpr qint64 SlowReadBytes = 32 * 1024;

TEST_F(VideoRelay, ClientThatStopsReadingHasFramesDroppedWhileTheOthersAreServedInFull)
{
    startRelay();
    auto east = loggedIn(East);
    auto stalled = RelayTestClient::WithSmallReceiveBuffer(relay->port());
    ASSERT_TRUE(stalled->connected());
    ASSERT_TRUE(stalled->login(West));
    auto south = loggedIn(South);
    auto north = loggedIn(North);
    link(*east, East, *stalled, West);
    link(*south, South, *north, North);
    // From here the stalled client leaves bytes in the kernel, so the relay's queue for it fills.
    stalled->stopReading();

    int sent = 0;
    // Each round sends one frame to the stalled West and one to the healthy North, until the relay
    // has dropped 20 frames.
    while (relay->stats().framesDropped < 20 && sent < MaxFramesToAStalledReader) {
        ++sent;
        east->send(Frame(West, VideoFrame(East, West, sent)));
        south->send(Frame(North, VideoFrame(South, North, sent)));
        // Waits until both senders' bytes have left their sockets before the next round.
        ASSERT_TRUE(WaitUntil([&] { return east->bytesToWrite() == 0 && south->bytesToWrite() == 0; }));
        // The healthy receiver keeps up, as a client reading along would.
        for (int k = 0; k < 4; ++k)
            QCoreApplication::processEvents();
    }
    ASSERT_GE(relay->stats().framesDropped, 20u) << "after " << sent << " frames";

    // North must get every frame from 1 to sent, none dropped and in order.
    for (int i = 1; i <= sent; ++i) {
        const auto frame = north->next();
        ASSERT_TRUE(frame.has_value()) << "frame " << i << " of " << sent;
        ASSERT_EQ(*frame, Frame(South, VideoFrame(South, North, i)));
    }
    const VideoRelayLimits limits;
    // The queue and its peak stay within the frame budget plus one largest message.
    EXPECT_LE(relay->stats().peakQueuedBytes, limits.frameQueueBytes + RelayMaxMessageSize);
    EXPECT_LE(relay->queuedBytes(), limits.frameQueueBytes + RelayMaxMessageSize);
    // No client was given up: dropping frames kept the queue within bounds.
    EXPECT_EQ(relay->stats().clientsDroppedBehind, 0u) << "dropping frames is enough";
    EXPECT_EQ(relay->connectionCount(), 4);

    // What was queued arrives whole and in order: a dropped frame never cuts a message.
    stalled->resumeReading();
    // framesForwarded covers both pairs; North's share is sent, so the rest went to the stalled
    // client. Example: 300 sent and 420 forwarded leave 120 for it.
    const quint64 toStalled = relay->stats().framesForwarded - static_cast<quint64>(sent);
    int last = 0;
    for (quint64 i = 0; i < toStalled; ++i) {
        const auto frame = stalled->next();
        ASSERT_TRUE(frame.has_value()) << "frame " << i << " of " << toStalled;
        ASSERT_EQ(frame->type, RelayMessageType::Frame);
        // A frame starts with the sender, "->", the receiver, " #", its number and a space;
        // splitting at '#' and then at the first space gives the number.
        const int number = frame->data.split('#').value(1).split(' ').value(0).toInt();
        // Numbers must rise: drops leave gaps but never reorder.
        ASSERT_GT(number, last);
        ASSERT_EQ(*frame, Frame(East, VideoFrame(East, West, number)));
        last = number;
    }
    EXPECT_LT(static_cast<int>(toStalled), sent);
}

TEST_F(VideoRelay, ClientThatStopsReadingIsDroppedWhenOtherMessagesPassTheHardLimit)
{
    // Small limits, so that the hard limit is reached after few formats.
    const VideoRelayLimits limits{.frameQueueBytes = 64 * 1024, .hardQueueBytes = 256 * 1024};
    startRelay(false, limits);
    auto east = loggedIn(East);
    auto stalled = RelayTestClient::WithSmallReceiveBuffer(relay->port());
    ASSERT_TRUE(stalled->login(West));
    auto south = loggedIn(South);
    auto north = loggedIn(North);
    link(*east, East, *stalled, West);
    link(*south, South, *north, North);
    stalled->stopReading();

    // Formats are never dropped; a receiver that takes none in the end goes.
    const QByteArray longFormat(RelayMaxFormatSize, 'f');
    int sent = 0;
    // Batches of 100 until the relay gives a client up; the cap of 100000 ends the loop if it
    // never does.
    while (relay->stats().clientsDroppedBehind == 0 && sent < 100000) {
        for (int k = 0; k < 100; ++k, ++sent)
            east->send(Format(West, longFormat));
        ASSERT_TRUE(WaitUntil([&] { return east->bytesToWrite() == 0; }));
        QCoreApplication::processEvents();
    }
    // Exactly one client given up, the stalled West.
    ASSERT_EQ(relay->stats().clientsDroppedBehind, 1u) << "after " << sent << " formats";
    EXPECT_EQ(east->next(), Status(West, RelayNoLink));
    EXPECT_LE(relay->stats().peakQueuedBytes, limits.hardQueueBytes);
    // The three others stay, and South and North still exchange frames.
    EXPECT_EQ(relay->connectionCount(), 3);

    south->send(Frame(North, VideoFrame(South, North, 1)));
    EXPECT_EQ(north->next(), Frame(South, VideoFrame(South, North, 1)));
}

TEST_F(VideoRelay, ALinkedClientThatStopsReadingIsClosedAfterTheUserTimeOutAndItsNameLogsInAgain)
{
    startRelay(false, VideoRelayLimits{.userTimeoutMs = TestUserTimeoutMs});
    auto east = loggedIn(East);
    auto stalled = RelayTestClient::WithSmallReceiveBuffer(relay->port());
    ASSERT_TRUE(stalled->login(West));
    link(*east, East, *stalled, West);
    stalled->stopReading();

    // Frames until some wait in the relay itself, the kernel's buffers full
    // and the stalled client's window shut; on a slow machine the relay may
    // give the client up before that.
    int sent = 0;
    // Sends until the relay itself holds queued bytes or has already closed the stalled client;
    // the cap ends the loop if neither happens.
    while (relay->queuedBytes() == 0 && relay->connectionCount() == 2 && sent < MaxFramesToAStalledReader) {
        ++sent;
        east->send(Frame(West, VideoFrame(East, West, sent)));
        ASSERT_TRUE(WaitUntil([&] { return east->bytesToWrite() == 0; }));
        QCoreApplication::processEvents();
    }
    ASSERT_LT(sent, MaxFramesToAStalledReader);

    // The stalled client is closed within the bound, and East is told.
    EXPECT_EQ(east->next(ClosedWithinMs), Status(West, RelayNoLink));
    EXPECT_EQ(relay->connectionCount(), 1);
    EXPECT_EQ(relay->stats().clientsDroppedBehind, 0u) << "its queue stayed below the hard limit";

    // West's name is free again after the close.
    auto back = loggedIn(West);
    link(*east, East, *back, West);
    east->send(Frame(West, VideoFrame(East, West, 1)));
    EXPECT_EQ(back->next(), Frame(East, VideoFrame(East, West, 1)));
}

TEST_F(VideoRelay, ALinkedClientThatReadsMoreSlowlyThanFramesComeIsNotClosed)
{
    startRelay(false, VideoRelayLimits{.userTimeoutMs = TestUserTimeoutMs});
    auto east = loggedIn(East);
    // The receive buffer the system gives: it fills between reads, and its
    // window shuts.
    auto slow = loggedIn(West);
    link(*east, East, *slow, West);
    // From here only readAtMost takes bytes, since drain's pump reads nothing while the read
    // buffer is held at 1.
    slow->stopReading();

    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    std::vector<RelayMessage> received;
    while (clock.elapsed() < SlowReadingMs) {
        // The time this frame's 50 ms end.
        const qint64 nextFrame = clock.elapsed() + FrameIntervalMs;
        ++sent;
        east->send(Frame(West, VideoFrame(East, West, sent)));
        // Reads on every other frame only.
        if (sent % 2 == 0)
            slow->readAtMost(SlowReadBytes);
        (void)WaitUntil([&] { return clock.elapsed() >= nextFrame; });
        // Hands over only what readAtMost has parsed.
        for (auto& message : slow->drain(0))
            received.push_back(std::move(message));
    }
    // East was told nothing, so the link never ended.
    EXPECT_TRUE(east->drain(0).empty()) << "the link never ended";
    EXPECT_EQ(relay->connectionCount(), 2);
    ASSERT_GE(received.size(), 2u) << "of " << sent << " frames";
    // Fewer than half the frames sent were received, so the reader really was slower than the
    // sender.
    EXPECT_LT(2 * received.size(), static_cast<std::size_t>(sent)) << "the frames came faster than they were read";
    int last = 0;
    for (const auto& frame : received) {
        const int number = frame.data.split('#').value(1).split(' ').value(0).toInt();
        ASSERT_GT(number, last);
        ASSERT_EQ(frame, Frame(East, VideoFrame(East, West, number)));
        last = number;
    }
}

TEST_F(VideoRelay, SixteenClientsAtFourTablesEachGetTheirTableMatesFramesOnly)
{
    startRelay();
    constexpr int Tables = 4;
    constexpr int Seats = 4;
    const auto nameOf = [](int table, int seat) { return "table" + QByteArray::number(table) + "-seat" + QByteArray::number(seat); };
    std::vector<std::unique_ptr<RelayTestClient>> clients;
    for (int t = 0; t < Tables; ++t) {
        for (int s = 0; s < Seats; ++s)
            clients.push_back(loggedIn(nameOf(t, s)));
    }
    // Clients are stored table by table, four seats each: table t, seat s sits at t*4+s.
    const auto client = [&](int t, int s) -> RelayTestClient& { return *clients[t * Seats + s]; };

    // Each client asks for its three mates; once both of a pair have asked, each of them is told.
    for (int t = 0; t < Tables; ++t) {
        for (int s = 0; s < Seats; ++s) {
            for (int mate = 0; mate < Seats; ++mate) {
                if (mate != s)
                    client(t, s).send(Connect(nameOf(t, mate)));
            }
        }
    }
    for (int t = 0; t < Tables; ++t) {
        for (int s = 0; s < Seats; ++s) {
            std::map<QByteArray, uint8_t> statuses;
            // Statuses are keyed by name because the order they arrive in is not fixed.
            for (int k = 0; k < Seats - 1; ++k) {
                const auto status = client(t, s).next();
                ASSERT_TRUE(status.has_value());
                ASSERT_EQ(status->type, RelayMessageType::PeerStatus);
                statuses[status->name] = status->state;
            }
            for (int mate = 0; mate < Seats; ++mate) {
                if (mate != s) {
                    EXPECT_EQ(statuses[nameOf(t, mate)], RelayLinked);
                }
            }
        }
    }

    // Everyone sends a frame to everyone, the other tables' users included.
    for (int t = 0; t < Tables; ++t) {
        for (int s = 0; s < Seats; ++s) {
            for (int t2 = 0; t2 < Tables; ++t2) {
                for (int s2 = 0; s2 < Seats; ++s2) {
                    // Each client sends to all 15 others, of whom only its 3 mates are linked.
                    if (t2 != t || s2 != s)
                        client(t, s).send(Frame(nameOf(t2, s2), VideoFrame(nameOf(t, s), nameOf(t2, s2), 1)));
                }
            }
        }
    }
    for (int t = 0; t < Tables; ++t) {
        for (int s = 0; s < Seats; ++s) {
            std::map<QByteArray, QByteArray> frames;
            for (int k = 0; k < Seats - 1; ++k) {
                const auto frame = client(t, s).next();
                ASSERT_TRUE(frame.has_value());
                ASSERT_EQ(frame->type, RelayMessageType::Frame);
                frames[frame->name] = frame->data;
            }
            for (int mate = 0; mate < Seats; ++mate) {
                if (mate != s) {
                    EXPECT_EQ(frames[nameOf(t, mate)], VideoFrame(nameOf(t, mate), nameOf(t, s), 1));
                }
            }
            // Nothing more came: the frames sent to other tables were not delivered.
            EXPECT_TRUE(client(t, s).drain(0).empty());
        }
    }
    // 4 tables x 4 seats x 3 mates = 48 frames.
    EXPECT_EQ(relay->stats().framesForwarded, static_cast<quint64>(Tables * Seats * (Seats - 1)));
    // Each of the 16 senders sends to 3 other tables x 4 seats = 12 unlinked users: 16 x 12 = 192.
    EXPECT_EQ(relay->stats().unroutedMessages, static_cast<quint64>(Tables * Seats * (Tables - 1) * Seats));
}

TEST_F(VideoRelay, ConnectionsBeyondTheLimitAreClosedAndTheOthersStay)
{
    startRelay(false, VideoRelayLimits{.maxConnections = 2});
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    RelayTestClient third(relay->port());
    // The third connection is closed, not held until a place frees.
    EXPECT_TRUE(third.waitForClose());
    link(*east, East, *west, West);
    // Destroying West's client closes its connection.
    west.reset();
    EXPECT_EQ(east->next(), Status(West, RelayNoLink));
    // Its place frees once the relay has seen the close.
    EXPECT_TRUE(WaitUntil([&] { return relay->connectionCount() == 1; }));
    auto again = loggedIn(West);
    EXPECT_TRUE(again->connected()) << "a place that came free is taken";
}

} // namespace
