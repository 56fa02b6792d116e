#include "protocol/frame.h"
#include "protocol/frame_writer.h"
#include "table_server/frame_dump.h"
#include "table_server/game_table_server.h"
#include "table_server/robot_chat.h"
#include "table_server/watched_table.h"

#include "tools/test_client.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace table_server_test;

// A short wait for a frame that must not come.
constexpr int NothingMs = 300;

Frame Login(const char* name)
{
    return FrameWriter().command(CmdLogin).byte(14, 1).bytes(16, name).bytes(32, "secret").frame();
}

// A line as a client sends it: its own seat, a whisper's target, its stamp.
Frame ChatLine(const QString& text, int16_t whisperSeat = 0)
{
    return FrameWriter()
        .command(CmdChat)
        .seat(4)
        .value(1, whisperSeat)
        .text(16, text)
        .stamp({0x5a, 0x01})
        .frame();
}

// The first frame of command, the others passed over; nothing when none
// comes in time (a watched table goes on sending its hand meanwhile).
std::optional<Frame> ReceiveCommand(TestClient& client, int command)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < WaitMs) {
        const std::optional<Frame> frame = client.receive(static_cast<int>(WaitMs - clock.elapsed()));
        if (!frame)
            break;
        if ((*frame)[FrameCommandLow] == command)
            return frame;
    }
    return std::nullopt;
}

struct ServerLog {
    GameOptions Options(bool watch)
    {
        GameOptions options;
        options.seed = 17;
        options.watch = watch;
        options.moveMs = 1000;
        options.log = [this](const QString& line) {
            QMutexLocker lock(&mutex);
            lines << line;
        };
        return options;
    }
    QStringList Lines()
    {
        QMutexLocker lock(&mutex);
        return lines;
    }
    QMutex mutex;
    QStringList lines;
};

// The player hears its own line back as it sent it, which is when its
// client shows it; the log tells what came and what went, byte for byte.
TEST(TableChatRelay, TheGameSendsAPlayersLineBackToItByteForByte)
{
    ServerLog log;
    GameTableServer server(log.Options(false));
    ASSERT_TRUE(server.start());
    TestClient player;
    ASSERT_TRUE(player.connectTo(server.port()));
    player.send(Login("player1"));
    ASSERT_TRUE(ReceiveCommand(player, CmdOfferOperations)) << "the player's first turn";

    const Frame whisper = ChatLine(QStringLiteral("张三对小红说: hi"), 2);
    player.send(whisper);
    const std::optional<Frame> back = ReceiveCommand(player, CmdChat);
    ASSERT_TRUE(back);
    EXPECT_EQ(Bytes(*back), Bytes(whisper));
    EXPECT_EQ(player.receive(NothingMs), std::nullopt) << "one line, one copy, and the turn still waits";
    const QStringList lines = log.Lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("recv ") + describeFrame(whisper))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("send ") + describeFrame(whisper))) << lines.join('\n').toStdString();
}

// Every spectator who has logged in hears a spectator's line, the sender
// too; a connection that has not logged in hears nothing, though what it
// says is heard.
TEST(TableChatRelay, AWatchedTableSendsASpectatorsLineToEverySpectator)
{
    ServerLog log;
    GameTableServer server(log.Options(true));
    ASSERT_TRUE(server.start());
    TestClient first;
    TestClient second;
    TestClient stranger;
    ASSERT_TRUE(first.connectTo(server.port()));
    ASSERT_TRUE(second.connectTo(server.port()));
    ASSERT_TRUE(stranger.connectTo(server.port()));
    first.send(Login("watcher1"));
    second.send(Login("watcher2"));
    ASSERT_TRUE(ReceiveCommand(first, CmdLogin));
    ASSERT_TRUE(ReceiveCommand(second, CmdLogin));

    const Frame line = ChatLine(QStringLiteral("watcher1说道: 你好"));
    first.send(line);
    for (TestClient* spectator : {&first, &second}) {
        const std::optional<Frame> heard = ReceiveCommand(*spectator, CmdChat);
        ASSERT_TRUE(heard);
        EXPECT_EQ(Bytes(*heard), Bytes(line));
    }

    const Frame phrase = FrameWriter(ChatLine(QStringLiteral("某人说道: 大家好"))).value(0, 1).value(3, 1).frame();
    stranger.send(phrase);
    for (TestClient* spectator : {&first, &second}) {
        const std::optional<Frame> heard = ReceiveCommand(*spectator, CmdChat);
        ASSERT_TRUE(heard);
        EXPECT_EQ(Bytes(*heard), Bytes(phrase));
    }
    EXPECT_EQ(stranger.receive(NothingMs), std::nullopt);
    EXPECT_EQ(log.Lines().filter(QStringLiteral("send ") + describeFrame(phrase)).size(), 2);
}

// A watched table's opponents say their phrases to the spectators too,
// each right after the speaker's discard.
TEST(TableChatRelay, SpectatorsHearTheOpponentsPhrases)
{
    GameOptions options;
    options.seed = 17;
    options.watch = true;
    options.moveMs = 0;
    options.robotPhrases = {QStringLiteral("大家好"), QStringLiteral("快点出牌吧")};
    WatchedTable table(options);
    table.join(1);
    std::vector<Frame> watched;
    for (int step = 0; step < 3000 && watched.size() < 400; ++step) {
        const WatchStep next = table.step();
        ASSERT_GE(next.waitMs, 0);
        for (const auto& [spectator, frame] : next.deliveries)
            watched.push_back(frame);
    }
    int phrases = 0;
    for (size_t k = 1; k < watched.size(); ++k) {
        if (watched[k][FrameCommandLow] != CmdChat)
            continue;
        ++phrases;
        EXPECT_EQ(watched[k - 1][FrameCommandLow], CmdDiscard);
        EXPECT_EQ(watched[k - 1][FrameSeat], watched[k][FrameSeat]);
        EXPECT_NE(watched[k][FrameSeat], 4) << "the watched seat is the server's own player";
        EXPECT_EQ(watched[k][FrameValues + 1], 1) << "a voice phrase";
    }
    EXPECT_GE(phrases, 2);
}

} // namespace
