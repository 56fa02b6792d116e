#include "table_server/frame_dump.h"
#include "table_server/game_table.h"
#include "table_server/game_table_server.h"

#include "e2e/client_end_to_end.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Hands = 50;
// One-second turns leave a hand some thirty turns of the client's plus the
// board's ready countdown; four minutes means the hand is stuck.
constexpr int HandBoundMs = 240000;

// The hand numbers of info.cb's sections, in the file's order.
QList<int> RecordedHands(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression section(QStringLiteral("^\\[juNum:(\\d+)\\]\\r?$"),
                                            QRegularExpression::MultilineOption);
    QList<int> hands;
    for (const QRegularExpressionMatch& match : section.globalMatch(text))
        hands << match.captured(1).toInt();
    return hands;
}

// The server's last frames either way, in its order of recording.
QString LastFrames(const GameTableServer& server)
{
    QStringList lines;
    for (const Frame& frame : server.sentFrames())
        lines << "sent " + describeFrame(frame);
    const QStringList sent = lines.mid(std::max<qsizetype>(0, lines.size() - 30));
    lines.clear();
    for (const Frame& frame : server.receivedFrames())
        lines << "received " + describeFrame(frame);
    return (sent + lines.mid(std::max<qsizetype>(0, lines.size() - 10))).join('\n');
}

// The real client, unattended, plays hand after hand of the game mode: it
// neither crashes nor stalls a hand, the server refuses nothing it sends, and
// every hand's board is kept in info.cb beside the program. The history
// window lives inside the client's process; tests/game_flow/game_hand_flow_test.cpp
// counts its fifty rows. Run with: ctest --test-dir build-asan -C soak -L soak
TEST_F(ClientEndToEnd, AnUnattendedClientPlaysFiftyHands)
{
    GameRefusals refusals;
    std::unique_ptr<GameTableServer> game = StartUnattendedGame(77, refusals);
    ASSERT_TRUE(game);
    GameTableServer& server = *game;

    const QString records = QDir(programFolder.path()).filePath("info.cb");
    QElapsedTimer soak;
    soak.start();
    for (int hand = 1; hand <= Hands; ++hand) {
        QElapsedTimer timer;
        timer.start();
        // The board is saved as the hand ends, the ready reply after its
        // countdown; the next hand starts on the reply.
        const auto ended = [&] {
            return server.waitForFrames(16, hand, 0) && RecordedHands(records).size() >= hand;
        };
        WaitFor([&] { return ended() || client.state() == QProcess::NotRunning; }, HandBoundMs);
        ASSERT_EQ(client.state(), QProcess::Running)
            << "in hand " << hand << ": " << client.readAllStandardError().right(4000).toStdString();
        ASSERT_TRUE(ended()) << "hand " << hand << " did not end; last frames:\n" << LastFrames(server).toStdString();
        std::printf("hand %d ended after %lld ms (%lld ms in all)\n", hand, static_cast<long long>(timer.elapsed()),
                    static_cast<long long>(soak.elapsed()));
        std::fflush(stdout);
    }

    for (const Frame& frame : server.receivedFrames()) {
        if (frame[3] == 16) {
            EXPECT_EQ(frame[15], 1) << "a ready reply, never a leave";
        }
    }
    QList<int> expected;
    for (int hand = 1; hand <= Hands; ++hand)
        expected << hand;
    EXPECT_EQ(RecordedHands(records), expected);
    EXPECT_EQ(client.state(), QProcess::Running);
    server.stop();
    const QStringList refused = refusals.Take();
    EXPECT_TRUE(refused.isEmpty()) << refused.join('\n').toStdString();
}

} // namespace
