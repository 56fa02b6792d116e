#include "video_component_fixture.h"

#include "platform/bmp_frame.h"
#include "platform/offline_peer_link.h"
#include "platform/peer_link.h"

#include <QTcpServer>

#include <functional>
#include <memory>

using namespace video_component_test;
using namespace Qt::StringLiterals;

namespace {

// The slots' states and names, 1..4, as one line to compare.
QString Slots(const QtVideoComponent& component)
{
    QStringList seen;
    for (int16_t slot = 1; slot <= 4; ++slot)
        seen << QString::number(component.PeerState(slot)) + u':' + QString::fromUtf8(component.PeerName(slot).toHex());
    return seen.join(u' ');
}

} // namespace

// A program without its network stands in for the relay's links: the table
// sees its slots taken, named, refused and freed exactly as a real link
// sees them when the relay cannot be reached.
TEST(OfflinePeerLink, SlotsBehaveAsARealLinksDoWhenTheRelayCannotBeReached)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const auto toWire = [](const QByteArray& tableName) { return gbk::decode(tableName).toUtf8(); };
    VirtualClock clock;
    using Maker = std::function<std::unique_ptr<PeerLink>()>;
    const struct {
        const char* name;
        Maker make;
    } links[] = {
        {"a relay link", [&] { return std::make_unique<RelayPeerLink>(clock, toWire); }},
        {"the offline link", [&] { return std::make_unique<OfflinePeerLink>(toWire); }},
        {"none at all", [] { return std::unique_ptr<PeerLink>(); }},
    };
    // One name per slot state: too long to travel once in UTF-8 (44 GBK
    // bytes, 66 UTF-8 ones), and one for a slot the count leaves out.
    const QByteArray tooLong = TableName(QString(22, QChar(0x4E1C)));
    QStringList seenBy[std::size(links)];
    for (size_t row = 0; row < std::size(links); ++row) {
        SCOPED_TRACE(links[row].name);
        SeenEvents events;
        QtVideoComponent component(clock, {}, links[row].make);
        component.SetEvents(&events);
        component.SetVideoServerHost(u"127.0.0.1"_s);
        component.SetVideoServerPort(closedPort);
        component.SetUserCount(3);
        component.ConnectPeer(1, TableName(West));
        component.VideoLogin(East);
        component.ConnectPeer(2, tooLong);
        component.ConnectPeer(3, TableName(South));
        component.ConnectPeer(4, TableName(West));
        ASSERT_TRUE(WaitUntil([&] {
            return component.PeerState(1) != PeerLink::SlotAsking && component.PeerState(3) != PeerLink::SlotAsking;
        }));
        component.SendVideoFrame(1, QByteArray(BmpFrame::Bytes, 'x'));
        seenBy[row] << Slots(component);
        component.DisconnectPeer(3);
        seenBy[row] << Slots(component);
        component.VideoLogin(East);
        ASSERT_TRUE(WaitUntil([&] { return component.PeerState(1) != PeerLink::SlotAsking; }));
        seenBy[row] << Slots(component);
        component.VideoLogout();
        seenBy[row] << Slots(component);
        EXPECT_FALSE(component.link().loggedIn());
        EXPECT_EQ(component.link().framesSent(), 0u);
        EXPECT_TRUE(events.statuses.empty());
        EXPECT_TRUE(events.arrivals.empty());
    }
    EXPECT_EQ(seenBy[0].first(), u"3:%1 2:%2 3:%3 0:"_s.arg(QString::fromUtf8(TableName(West).toHex()),
                                                             QString::fromUtf8(tooLong.toHex()),
                                                             QString::fromUtf8(TableName(South).toHex())));
    EXPECT_EQ(seenBy[1], seenBy[0]);
    // Without the table's wire names the long name still travels: only the
    // states of names that do are compared.
    EXPECT_EQ(seenBy[2].first().section(u' ', 0, 0), seenBy[0].first().section(u' ', 0, 0));
    EXPECT_EQ(seenBy[2].last(), seenBy[0].last());
}
