#include "app/client_state.h"
#include "app/table_client.h"
#include "doubles/table_world.h"
#include "protocol/frame.h"
#include "table_server/frame_dump.h"
#include "table_server/game_table.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

// An unattended client, as the soak runs it, on the platform's doubles: its
// automatic player answers every offer when the one-second countdown runs out.
struct UnattendedClient {
    UnattendedClient()
    {
        world.socket.state = GameSocket::StateClosed;
        loaded = client.Form_Load(QStringLiteral("player1$secret$127.0.0.1$4000$一号桌$0$$0$$$1$翠宝山庄$一号窗$0$$"));
        world.socket.state = GameSocket::StateConnected;
        world.clock.advanceBy(200);
    }

    PlatformWorld world;
    PlatformServices platform{world.clock,          world.exit,     world.notice, world.screen, world.instance,
                              world.lobbyLink,      world.videoComponent, world.pictures, world.socket, world.audio,
                              world.propPlugins,    world.webViews, world.folder.path(), world.urlOpener,
                              world.windowListeners};
    TableClient client{platform};
    bool loaded = false;
};

// Sixty hands of seed 77 (the soak's), among them a pung offered on the
// dealer's first discard, before the player has had a turn: every hand
// ends, nothing the client sends is refused, and the client never leaves.
TEST(UnattendedGame, SixtyHandsEndWithoutAStall)
{
    constexpr int Hands = 60;
    // Far beyond a hand of one-second turns and the board's countdown.
    constexpr qint64 HandBoundMs = 600'000;
    QStringList refusals;
    GameOptions options;
    options.seed = 77;
    options.turnSeconds = 1;
    options.log = [&](const QString& line) { refusals << line; };
    GameTable table(options);
    UnattendedClient u;
    ASSERT_TRUE(u.loaded);

    std::deque<QString> recent;
    auto keep = [&](const QString& line) {
        recent.push_back(line);
        if (recent.size() > 40)
            recent.pop_front();
    };
    int hand = 0;
    qint64 handStartMs = 0;
    while (table.handNumber() <= Hands) {
        const QList<QByteArray> sent = u.world.socket.sent;
        u.world.socket.sent.clear();
        for (const QByteArray& bytes : sent) {
            for (qsizetype at = 0; at + FrameSize <= bytes.size(); at += FrameSize) {
                Frame frame{};
                std::copy_n(bytes.constData() + at, FrameSize, reinterpret_cast<char*>(frame.data()));
                keep("client " + describeFrame(frame));
                for (const Frame& answer : table.onClientFrame(frame)) {
                    keep("server " + describeFrame(answer));
                    u.world.socket.onDataArrival(QByteArray(reinterpret_cast<const char*>(answer.data()), FrameSize));
                }
            }
        }
        if (table.handNumber() != hand) {
            hand = table.handNumber();
            handStartMs = u.world.clock.nowMs();
        }
        ASSERT_LT(u.world.clock.nowMs() - handStartMs, HandBoundMs)
            << "hand " << hand << " stalled; last frames:\n"
            << QStringList(recent.begin(), recent.end()).join('\n').toStdString();
        ASSERT_FALSE(u.world.exit.ended()) << "in hand " << hand;
        u.world.clock.advanceBy(50);
    }
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join('\n').toStdString();
}

} // namespace
