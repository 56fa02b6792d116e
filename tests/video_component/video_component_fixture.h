/*
 * Sets up the world for the video-component tests: a relay listening on a system-chosen local
 * port, and players whose QtVideoComponent has a test-pattern camera and a RelayPeerLink. Every
 * event a component raises is recorded in SeenEvents, in order. The fixture's loggedIn and link
 * helpers turn the event loop until a login or a link has been seen, so each test starts from a
 * known state. Names are GBK bytes on the table side, and the link's converter turns them into
 * UTF-8 before they reach the relay.
 */
#pragma once

#include "platform/qt_video_component.h"
#include "platform/relay_peer_link.h"
#include "platform/test_pattern_camera.h"
#include "platform/video_component.h"
#include "protocol/gbk_codec.h"
#include "video_relay/relay_test_client.h"
#include "video_relay/video_relay_server.h"

#include "doubles/virtual_clock.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTest>

#include <memory>
#include <vector>

namespace video_component_test {

using video_relay_test::WaitUntil;

// What the component reported, in order.
struct SeenEvents : VideoEvents {
    struct Status {
        int16_t slot;
        int16_t status;
        // Two statuses are equal when both slot and status match, so whole vectors of them compare
        // in EXPECT_EQ.
        bool operator==(const Status&) const = default;
    };
    struct Arrival {
        int16_t slot;
        QByteArray frame;
    };

    void FrameCaptured(const QByteArray& frame) override { captured.push_back(frame); }
    void FrameArrival(int16_t slot, const QByteArray& frame) override { arrivals.push_back({slot, frame}); }
    void LoginState(int16_t state) override { logins.push_back(state); }
    void PeerStatus(int16_t slot, int16_t status) override { statuses.push_back({slot, status}); }

    std::vector<QByteArray> captured;
    std::vector<Arrival> arrivals;
    std::vector<int16_t> logins;
    std::vector<Status> statuses;
};

// Lets GoogleTest print a Status by its fields when an expectation on one fails.
inline void PrintTo(const SeenEvents::Status& status, std::ostream* out)
{
    *out << "PeerStatus(" << status.slot << ", " << status.status << ")";
}

// The table's names are GBK bytes; the relay's are UTF-8.
inline QByteArray TableName(const QString& name)
{
    return gbk::encode(name);
}

// One table client's component with its camera showing the test pattern.
struct Player {
    Player(Clock& clock, const QString& name)
        : name(name)
        , component(
              clock, [&clock, name] { return std::make_unique<TestPatternCamera>(clock, name); },
              [&clock] {
                  return std::make_unique<RelayPeerLink>(
                      clock, [](const QByteArray& tableName) { return gbk::decode(tableName).toUtf8(); });
              })
    {
        component.SetEvents(&events);
    }

    // As the table logs in at a hand's start.
    void login(quint16 port)
    {
        component.SetVideoServerHost(QStringLiteral("127.0.0.1"));
        component.SetVideoServerPort(port);
        // Slots 1 to 3 are then the only ones a request may use.
        component.SetUserCount(3);
        component.VideoLogin(name);
    }

    bool waitForLogin()
    {
        return WaitUntil([this] { return component.link().loggedIn(); });
    }

    QString name;
    // Declared before component, so it exists when its address is handed over and is destroyed
    // only after the component.
    SeenEvents events;
    QtVideoComponent component;
};

class VideoComponentTest : public testing::Test {
protected:
    void SetUp() override
    {
        relay = std::make_unique<VideoRelayServer>(false);
        // Port 0 lets the system pick a free port, which is read back with port().
        ASSERT_TRUE(relay->listen(QHostAddress::LocalHost, 0)) << relay->errorString().toStdString();
    }

    std::unique_ptr<Player> loggedIn(const QString& name)
    {
        auto player = std::make_unique<Player>(clock, name);
        player->login(relay->port());
        // EXPECT rather than ASSERT, since GoogleTest's ASSERT works only in functions returning
        // void.
        EXPECT_TRUE(player->waitForLogin()) << name.toStdString();
        return player;
    }

    // a's slot aSlot and b's slot bSlot ask for each other and see the link.
    void link(Player& a, int16_t aSlot, Player& b, int16_t bSlot)
    {
        a.component.ConnectPeer(aSlot, TableName(b.name));
        b.component.ConnectPeer(bSlot, TableName(a.name));
        // A failed ASSERT here returns from link only, not from the calling test.
        ASSERT_TRUE(WaitUntil([&] {
            return a.component.PeerState(aSlot) == RelayLinked && b.component.PeerState(bSlot) == RelayLinked;
        }));
    }

    VirtualClock clock;
    std::unique_ptr<VideoRelayServer> relay;
};

inline const QString East = QStringLiteral("东风");
inline const QString West = QStringLiteral("西风");
inline const QString South = QStringLiteral("南风");

} // namespace video_component_test
