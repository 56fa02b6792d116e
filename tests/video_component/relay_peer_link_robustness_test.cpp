/*
 * Drives RelayPeerLink against FakeRelay, a local TCP server that logs East in, reports West as
 * linked and then writes whatever bytes a test gives it, never reading anything back. Its small
 * receive buffer makes East's outgoing bytes back up. The parameterized test sends malformed
 * streams followed by a valid frame and expects the link to close, keeping only what came before
 * the break. Another test sends messages for names no slot holds, and the last one checks that
 * frames are dropped under back pressure rather than queued.
 */
#include "video_component_fixture.h"

#include "platform/bmp_frame.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <sys/socket.h>

using namespace video_component_test;
using video_relay_test::QuietMs;

namespace {

QByteArray Wire(const RelayMessage& message)
{
    return EncodeRelayMessage(message);
}

// Builds a bare header with the type in byte 0 and the length big-endian from byte 1, so a test
// can claim a length that no body follows, such as RelayMaxPayloadSize + 1.
QByteArray Header(uint8_t type, quint32 length)
{
    QByteArray header(RelayHeaderSize, '\0');
    header[0] = static_cast<char>(type);
    qToBigEndian(length, header.data() + 1);
    return header;
}

// A stand-in for the relay that answers the login, links West at once and
// then says whatever the test gives it; it reads nothing.
class FakeRelay {
public:
    explicit FakeRelay(QByteArray afterLink)
        : m_afterLink(std::move(afterLink))
    {
        // Port 0 lets the system pick a free port, which port() reports to the player.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            m_client = m_server.nextPendingConnection();
            // Takes nothing from the kernel: the client's bytes pile up.
            m_client->setReadBufferSize(1);
            ::setsockopt(static_cast<int>(m_client->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &SmallBuffer,
                         sizeof SmallBuffer);
            m_client->write(Wire({.type = RelayMessageType::LoginAnswer, .state = RelayLoggedIn}));
            m_client->write(Wire({.type = RelayMessageType::PeerStatus, .name = "West", .state = RelayLinked}));
            // The test's bytes follow the linked status in the same stream, so any break comes
            // after West's slot is already linked.
            m_client->write(m_afterLink);
        });
    }

    quint16 port() const { return m_server.serverPort(); }

private:
    static constexpr int SmallBuffer = 4096;
    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    QByteArray m_afterLink;
};

// A valid frame is appended after each broken stream; if it ever arrived, the link would have kept
// reading past the break.
const QByteArray AFrameFromWest = Wire({.type = RelayMessageType::Frame, .name = "West", .data = "picture"});

} // namespace

struct BrokenStream {
    const char* what;
    QByteArray bytes;
};

class BrokenRelayStream : public testing::TestWithParam<BrokenStream> {};

TEST_P(BrokenRelayStream, ClosesTheLinkQuietlyAndNothingAfterItTakesEffect)
{
    VirtualClock clock;
    FakeRelay relay(GetParam().bytes + AFrameFromWest);
    Player east(clock, QStringLiteral("East"));
    east.login(relay.port());
    east.component.ConnectPeer(1, "West");

    ASSERT_TRUE(WaitUntil([&] { return !east.events.statuses.empty() && !east.component.link().loggedIn(); }));
    // Gives any bytes after the break time to take effect, so the empty arrivals below actually
    // prove something.
    QTest::qWait(QuietMs);
    // What came before the break counts; nothing after it does.
    EXPECT_EQ(east.events.logins, std::vector<int16_t>{2});
    EXPECT_EQ(east.events.statuses, (std::vector<SeenEvents::Status>{{1, 14}}));
    EXPECT_TRUE(east.events.arrivals.empty());
    EXPECT_FALSE(east.component.link().loggedIn());
    // The slot keeps West's name but goes offline once the link closes.
    EXPECT_EQ(east.component.PeerState(1), RelayPeerLink::SlotOffline);
    EXPECT_EQ(east.component.PeerName(1), QByteArray("West"));
    // A send on the closed link is made with no expectation, so the test passes as long as it
    // returns.
    east.component.SendVideoFrame(1, QByteArray(BmpFrame::Bytes, 'e'));
}

// Gtest names each case from its text with every character that is not alphanumeric replaced, so
// "huge length" becomes huge_length.
INSTANTIATE_TEST_SUITE_P(
    FromTheRelay, BrokenRelayStream,
    testing::Values(BrokenStream{"unknown type", QByteArray("\x7f garbage", 9)},
                    BrokenStream{"zero type", QByteArray(16, '\0')},
                    BrokenStream{"length beyond a message", Header(9, RelayMaxPayloadSize + 1)},
                    BrokenStream{"huge length", Header(9, 0xffffffffu)},
                    BrokenStream{"name of length 0", Header(6, 2) + QByteArray("\0\x0e", 2)},
                    BrokenStream{"status with bytes left over", Header(6, 7) + QByteArray("\x04West\x0e!", 7)},
                    BrokenStream{"a message only clients send", Wire({.type = RelayMessageType::Connect, .name = "West"})}),
    [](const testing::TestParamInfo<BrokenStream>& info) {
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(RelayPeerLinkMessages, StatusesAndFramesForNamesNoSlotHoldsChangeNothing)
{
    VirtualClock clock;
    const QByteArray after = Wire({.type = RelayMessageType::PeerStatus, .name = "North", .state = RelayLinked})
        + Wire({.type = RelayMessageType::Frame, .name = "North", .data = "stray"})
        // Case matters: "west" holds no slot.
        + Wire({.type = RelayMessageType::PeerStatus, .name = "west", .state = RelayNoLink})
        + Wire({.type = RelayMessageType::Format, .name = "West", .data = "BMP24 160x120"})
        + Wire({.type = RelayMessageType::Value, .name = "West", .value = 2}) + AFrameFromWest;
    FakeRelay relay(after);
    Player east(clock, QStringLiteral("East"));
    east.login(relay.port());
    east.component.ConnectPeer(1, "West");

    // The frame from West is written last, so once it arrives every earlier message has already
    // been handled.
    ASSERT_TRUE(WaitUntil([&] { return !east.events.arrivals.empty(); }));
    EXPECT_EQ(east.events.statuses, (std::vector<SeenEvents::Status>{{1, 14}}));
    ASSERT_EQ(east.events.arrivals.size(), 1u);
    EXPECT_EQ(east.events.arrivals[0].slot, 1);
    EXPECT_EQ(east.events.arrivals[0].frame, QByteArray("picture"));
    EXPECT_EQ(east.component.PeerState(1), RelayLinked);
    // Slot 2 was never connected and stays at state 0, whatever the stray statuses named.
    EXPECT_EQ(east.component.PeerState(2), 0);
    EXPECT_TRUE(east.component.link().loggedIn());
}

TEST(RelayPeerLinkBackPressure, FramesAreDroppedNotQueuedWhileTheRelayDoesNotRead)
{
    VirtualClock clock;
    FakeRelay relay({});
    Player east(clock, QStringLiteral("East"));
    east.login(relay.port());
    east.component.ConnectPeer(1, "West");
    ASSERT_TRUE(WaitUntil([&] { return east.component.PeerState(1) == RelayLinked; }));

    const QByteArray frame(BmpFrame::Bytes, 'e');
    // Six hundred full frames are far more than the shrunk buffers and the queue limit can hold.
    constexpr int Frames = 600;
    qint64 mostWaiting = 0;
    for (int i = 0; i < Frames; ++i) {
        east.component.SendVideoFrame(1, frame);
        mostWaiting = std::max(mostWaiting, east.component.link().bytesWaiting());
        // Lets the socket hand bytes to the kernel between sends, so the count of waiting bytes
        // reflects real back pressure.
        QCoreApplication::processEvents();
    }
    const PeerLink& link = east.component.link();
    EXPECT_GT(link.framesDropped(), 0u);
    // Every frame is counted exactly once, either as sent or as dropped.
    EXPECT_EQ(link.framesSent() + link.framesDropped(), static_cast<quint64>(Frames));
    // Never more than the limit and the one frame that crossed it.
    EXPECT_LE(mostWaiting, RelayPeerLink::FrameQueueBytes + RelayHeaderSize + 5 + frame.size());
    // Statuses and the like still go out behind the queue.
    east.component.SendVideoValue(1, 2);
    // Frames are dropped, but the value message is still queued, so bytes are left waiting.
    EXPECT_GT(link.bytesWaiting(), 0);
}
