/*
 * Gives relay tests a VideoRelayServer on the test's own thread, listening on a system-chosen
 * local port, with helpers that log clients in, link pairs and wait on the relay's counters.
 */
#pragma once

#include "video_relay/video_relay_server.h"

#include "video_relay/relay_test_client.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QHostAddress>
#include <QTest>

#include <functional>
#include <memory>

namespace video_relay_test {

inline const QByteArray East = "东风";
inline const QByteArray West = "西风";
inline const QByteArray South = "南风";
inline const QByteArray North = "北风";

// The relay on the test's thread, with clients that log in and link.
class VideoRelay : public testing::Test {
protected:
    void startRelay(bool fullRate = false, VideoRelayLimits limits = {})
    {
        relay = std::make_unique<VideoRelayServer>(fullRate, limits);
        ASSERT_TRUE(relay->listen(QHostAddress::LocalHost, 0)) << relay->errorString().toStdString();
    }

    std::unique_ptr<RelayTestClient> loggedIn(const QByteArray& name)
    {
        auto client = std::make_unique<RelayTestClient>(relay->port());
        // EXPECT rather than ASSERT, since the function returns a value.
        EXPECT_TRUE(client->login(name)) << name.toStdString();
        return client;
    }

    // Both ask for each other; each is told the link is up.
    void link(RelayTestClient& a, const QByteArray& aName, RelayTestClient& b, const QByteArray& bName,
              uint8_t status = RelayLinked)
    {
        a.send(Connect(bName));
        b.send(Connect(aName));
        // Each side expects the status as its very next message, so nothing else may be waiting
        // before it.
        EXPECT_EQ(a.next(), Status(bName, status));
        EXPECT_EQ(b.next(), Status(aName, status));
    }

    bool waitForStats(const std::function<bool(const VideoRelayStats&)>& done)
    {
        // Turns the event loop, so the relay keeps working while the counters are polled.
        return WaitUntil([&] { return done(relay->stats()); });
    }

    std::unique_ptr<VideoRelayServer> relay;
};

} // namespace video_relay_test
