#include "protocol/frame.h"
#include "protocol/frame_writer.h"
#include "table_server/game_table_server.h"
#include "table_server/spectator_frames.h"

#include "tools/test_client.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace table_server_test;

Frame Login(const char* name)
{
    return FrameWriter().command(CmdLogin).byte(14, 1).bytes(16, name).bytes(32, "secret").frame();
}

// Every frame up to and including the first of command.
std::vector<Frame> ReceiveThrough(TestClient& client, int command)
{
    std::vector<Frame> frames;
    while (const std::optional<Frame> frame = client.receive()) {
        frames.push_back(*frame);
        if ((*frame)[FrameCommandLow] == command)
            break;
    }
    return frames;
}

// Over the socket: the login is answered, the players and the hand follow,
// a second spectator joins the running hand from a snapshot, and moves a
// spectator sends are noted and change nothing.
TEST(WatchSession, SpectatorsWatchOverTheSocketAndTheirMovesAreIgnored)
{
    QStringList lines;
    QMutex linesMutex;
    GameOptions options;
    options.seed = 17;
    options.watch = true;
    options.moveMs = 20;
    options.log = [&](const QString& line) {
        QMutexLocker lock(&linesMutex);
        lines << line;
    };
    GameTableServer server(options);
    ASSERT_TRUE(server.start());

    TestClient first;
    ASSERT_TRUE(first.connectTo(server.port()));
    first.send(Login("watcher1"));
    const std::vector<Frame> opening = ReceiveThrough(first, CmdHandStart);
    ASSERT_EQ(opening.size(), 6u);
    EXPECT_EQ(opening[0][FrameCommandLow], CmdLogin);
    EXPECT_EQ(opening[0][15], 1);
    EXPECT_EQ(std::vector<Frame>(opening.begin() + 1, opening.begin() + 5), spectator_frames::Players());

    // Moves of every kind, with the watched seat's bit: none is played.
    first.send(FrameWriter().command(CmdDiscard).seat(4).value(3, DiscardTileFlag | 0x23).frame());
    first.send(FrameWriter().command(CmdOperation).seat(4).value(0, 1).frame());
    first.send(FrameWriter().command(CmdContinue).seat(4).value(3, 1).frame());
    first.send(FrameWriter().command(CmdPaoChoice).seat(4).value(3, 1).frame());
    first.send(FrameWriter().command(CmdKeepAlive).seat(4).frame());
    ASSERT_TRUE(server.waitForFrames(CmdKeepAlive, 1, WaitMs));

    TestClient second;
    ASSERT_TRUE(second.connectTo(server.port()));
    second.send(Login("watcher2"));
    const std::vector<Frame> joined = ReceiveThrough(second, CmdDrawTile);
    ASSERT_EQ(joined.size(), 11u);
    EXPECT_EQ(joined[1][FrameCommandLow], CmdRoundSetup);
    for (size_t k = 6; k < 10; ++k)
        EXPECT_EQ(joined[k][FrameCommandLow], CmdTableSnapshot) << k;

    // The first spectator's hand goes on as the game plays it, to its end.
    const std::vector<Frame> hand = ReceiveThrough(first, CmdContinue);
    ASSERT_FALSE(hand.empty());
    EXPECT_EQ(hand.back()[15], 2) << "the next-dealer notice";
    EXPECT_EQ(hand.back()[268], 0) << "without the player's ticket";
    QMutexLocker lock(&linesMutex);
    EXPECT_EQ(lines.filter(QStringLiteral("a spectator's move ignored")).size(), 4) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("refused")).isEmpty()) << lines.join('\n').toStdString();
}

} // namespace
