#include "e2e/client_end_to_end.h"
#include "e2e/virtual_display.h"

#include "protocol/frame.h"
#include "table_server/frame_dump.h"
#include "table_server/game_table.h"
#include "table_server/game_table_server.h"
#include "table_server/watched_table.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// Seed 17's first hand: the watched seat (bit 4) is offered pungs after
// discards 6, 26 and 34 and wins on discard 48.
constexpr uint32_t Seed = 17;
constexpr int QuietMs = 2000;
// A loaded machine can take the client seconds to show a window or answer a
// click.
constexpr int WindowWaitMs = 15000;
// The middle of the ready button at full size, the window at the screen's
// corner; the score sheet's caption.
const QPoint ReadyButton(648 + 70 + 60 / 2, 699 + 30 / 2);
const QString ScoreSheetTitle = u"战绩板"_s;

bool IsClaimOffer(const Frame& frame)
{
    const int offer = frame[FrameValues] << 8 | frame[FrameValues + 1];
    return frame[FrameCommandLow] == CmdOfferOperations && frame[FrameSeat] == 4 && (offer & (8 | 16 | 128)) != 0;
}

int Count(const std::vector<Frame>& frames, int command)
{
    return static_cast<int>(std::count_if(frames.begin(), frames.end(),
                                          [command](const Frame& frame) { return frame[FrameCommandLow] == command; }));
}

// The real program as a spectator of table-server's watched game: it only
// watches, whatever the watched seat is offered, and comes through the hand
// without an error.
class SpectatorEndToEnd : public ClientEndToEnd {
protected:
    // On display when given, else offscreen.
    GameTableServer& StartWatchedGame(int moveMs, int joinAfter, const VirtualDisplay* display = nullptr)
    {
        GameOptions options;
        options.seed = Seed;
        options.watch = true;
        options.paoPrompt = true;
        options.moveMs = moveMs;
        options.joinAfterDiscards = joinAfter;
        options.log = [this](const QString& line) {
            if (line.startsWith(QLatin1String("game: ")) || line.startsWith(QLatin1String("watch: "))) {
                QMutexLocker lock(&m_notesMutex);
                m_notes << line;
            }
        };
        m_server = std::make_unique<GameTableServer>(options);
        EXPECT_TRUE(m_server->start(0, loopback));
        StartLobby();
        if (display) {
            environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
            environment.insert(u"DISPLAY"_s, display->name);
        }
        StartClient(u"watcher$secret$%1$%2$一号桌$10001"_s.arg(host).arg(m_server->port()));
        return *m_server;
    }

    // The commands and seats the client's dispatcher took, in order.
    std::vector<std::pair<int, int>> Dispatched()
    {
        m_log += QString::fromUtf8(client.readAllStandardError());
        static const QRegularExpression line(u"frame from the server: command (\\d+), seat (\\d+),"_s);
        std::vector<std::pair<int, int>> taken;
        for (auto match = line.globalMatch(m_log); match.hasNext();) {
            const QRegularExpressionMatch next = match.next();
            taken.emplace_back(next.captured(1).toInt(), next.captured(2).toInt());
        }
        return taken;
    }

    int DispatchedCount(int command)
    {
        const auto taken = Dispatched();
        return static_cast<int>(std::count_if(taken.begin(), taken.end(),
                                              [command](const auto& frame) { return frame.first == command; }));
    }

    // What the spectator sent: its login and keep-alives, never a move.
    void ExpectNoMoveSent()
    {
        for (const Frame& frame : m_server->receivedFrames()) {
            const int command = frame[FrameCommandLow];
            EXPECT_TRUE(command == CmdLogin || command == CmdKeepAlive) << describeFrame(frame).toStdString();
        }
        EXPECT_EQ(Count(m_server->receivedFrames(), CmdLogin), 1);
        QMutexLocker lock(&m_notesMutex);
        EXPECT_TRUE(m_notes.isEmpty()) << m_notes.join('\n').toStdString();
    }

    // The client still runs, its dispatcher met no run-time error, and it
    // took every frame it was sent up to the last one, in order.
    void ExpectWatchedWithoutError(size_t sentUpTo)
    {
        EXPECT_EQ(client.state(), QProcess::Running);
        const auto taken = Dispatched();
        EXPECT_FALSE(m_log.contains(u"run-time error"_s)) << m_log.right(3000).toStdString();
        EXPECT_FALSE(m_log.contains(u"snapshot frame dropped"_s)) << m_log.right(3000).toStdString();
        const std::vector<Frame> sent = m_server->sentFrames();
        ASSERT_GE(sent.size(), sentUpTo);
        ASSERT_GE(taken.size(), sentUpTo);
        for (size_t k = 0; k < sentUpTo; ++k) {
            EXPECT_EQ(taken[k], std::make_pair(int{sent[k][FrameCommandLow]}, sent[k][FrameSeat] & 0x0F))
                << k << ": " << describeFrame(sent[k]).toStdString();
        }
    }

    std::unique_ptr<GameTableServer> m_server;
    QString m_log;
    QMutex m_notesMutex;
    QStringList m_notes;
};

// From the login on: the four players, the hand start with the 跑 prompt,
// the deal and every draw, discard, claim offer to the watched seat, claim
// and the win, the reveals, results and score details. The client answers
// none of it, neither the 跑 prompt nor the offers, nor a click on the ready
// button, which only puts the score sheet away; it is still there after the
// hand.
TEST_F(SpectatorEndToEnd, ASpectatorWatchesAWholeHandFromTheDealToItsResults)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "no virtual X server";
    GameTableServer& server = StartWatchedGame(300, 0, &display);
    ASSERT_TRUE(WaitFor([&] { return DispatchedCount(CmdScoreDetail) >= 4 || client.state() != QProcess::Running; },
                        100000))
        << m_log.right(3000).toStdString();
    // The sheet stays up, into the next hand too, until something puts it away.
    ASSERT_TRUE(WaitFor([&] { return !display.ShownWindowsOf(client.processId(), ScoreSheetTitle).empty(); },
                        WindowWaitMs))
        << "no score sheet: " << m_log.right(3000).toStdString();
    ASSERT_TRUE(display.Click(ReadyButton));
    EXPECT_TRUE(WaitFor([&] { return display.ShownWindowsOf(client.processId(), ScoreSheetTitle).empty(); },
                        WindowWaitMs))
        << "the click did not reach the ready button";
    WaitFor([] { return false; }, QuietMs);
    EXPECT_FALSE(display.ShownWindowsOf(client.processId()).empty()) << "the table went";

    const std::vector<Frame> sent = server.sentFrames();
    size_t results = 0;
    int details = 0;
    while (results < sent.size() && details < 4)
        details += sent[results++][FrameCommandLow] == CmdScoreDetail;
    const std::vector<Frame> hand(sent.begin(), sent.begin() + static_cast<long>(results));
    EXPECT_EQ(hand[0][FrameCommandLow], CmdLogin);
    EXPECT_EQ(Count(hand, CmdPlayerJoin), 4);
    EXPECT_EQ(Count(hand, CmdHandStart), 1);
    EXPECT_EQ(Count(hand, CmdPaoChoice), 1);
    EXPECT_EQ(Count(hand, CmdDeal), 1);
    EXPECT_EQ(Count(hand, CmdDiscard), 48);
    EXPECT_EQ(std::count_if(hand.begin(), hand.end(), IsClaimOffer), 4);
    EXPECT_EQ(Count(hand, CmdHandResult), 4);
    ExpectWatchedWithoutError(results);
    ExpectNoMoveSent();
}

// Joined after 40 discards of the hand: the round set-up, the players and
// the four snapshot frames rebuild the table, the hand is watched live to
// its end (the watched seat offered and taking the win) and into the next
// hand's 跑 prompt, with nothing answered.
TEST_F(SpectatorEndToEnd, ASpectatorJoiningInTheMiddleOfAHandIsRebuiltAndWatchesItEnd)
{
    GameTableServer& server = StartWatchedGame(1000, 40);
    ASSERT_TRUE(WaitFor([&] { return DispatchedCount(CmdPaoChoice) >= 1 || client.state() != QProcess::Running; },
                        100000))
        << m_log.right(3000).toStdString();
    WaitFor([] { return false; }, QuietMs);

    const std::vector<Frame> sent = server.sentFrames();
    ASSERT_GE(sent.size(), 11u);
    const std::vector<int> opening = {CmdLogin, CmdRoundSetup, CmdPlayerJoin, CmdPlayerJoin, CmdPlayerJoin,
                                      CmdPlayerJoin, CmdTableSnapshot, CmdTableSnapshot, CmdTableSnapshot,
                                      CmdTableSnapshot, CmdDrawTile};
    for (size_t k = 0; k < opening.size(); ++k)
        EXPECT_EQ(sent[k][FrameCommandLow], opening[k]) << k;
    const auto prompt = std::find_if(sent.begin(), sent.end(),
                                     [](const Frame& frame) { return frame[FrameCommandLow] == CmdPaoChoice; });
    ASSERT_NE(prompt, sent.end());
    const std::vector<Frame> watched(sent.begin(), prompt + 1);
    EXPECT_EQ(Count(watched, CmdDiscard), 8);
    EXPECT_EQ(std::count_if(watched.begin(), watched.end(), IsClaimOffer), 1) << "the win";
    EXPECT_EQ(Count(watched, CmdHandResult), 4);
    EXPECT_EQ(Count(watched, CmdScoreDetail), 4);
    EXPECT_EQ(Count(watched, CmdHandStart), 1) << "the next hand's";
    ExpectWatchedWithoutError(watched.size());
    ExpectNoMoveSent();
}

// The program's watched game: a spectator held back for 30 discards gets
// what the watched table gives it in-process; the watch options go with
// --watch and keep to their ranges.
TEST(TableServerProgram, TheWatchedGameShowsTheFirstSpectatorItsSnapshotAndRefusesBadArguments)
{
    QProcess server;
    server.start(QStringLiteral(MJ_TABLE_SERVER_PROGRAM),
                 {"--game", "--watch", "--seed", "17", "--join-after", "30", "--move-ms", "0", "--quiet-robots"});
    ASSERT_TRUE(server.waitForStarted(5000));
    QByteArray announced;
    QDeadlineTimer deadline(10000);
    while (!announced.contains('\n') && server.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        announced += server.readAllStandardOutput();
    ASSERT_TRUE(announced.startsWith("listening on ")) << announced.toStdString();
    const quint16 port = announced.mid(13, announced.indexOf('\n') - 13).toUShort();

    GameOptions options;
    options.seed = 17;
    options.watch = true;
    options.moveMs = 0;
    options.joinAfterDiscards = 30;
    WatchedTable table(options);
    std::vector<Frame> expected = table.join(1);
    while (expected.size() < 11) {
        const WatchStep step = table.step();
        for (const auto& [spectator, frame] : step.deliveries)
            expected.push_back(frame);
        ASSERT_GE(step.waitMs, 0);
    }
    expected.resize(11);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(socket.waitForConnected(5000));
    Frame login{};
    login[3] = CmdLogin;
    login[14] = 1;
    std::copy_n("watcher", 7, login.begin() + 16);
    socket.write(reinterpret_cast<const char*>(login.data()), FrameSize);
    const qint64 wanted = static_cast<qint64>(expected.size()) * FrameSize;
    QByteArray received;
    deadline = QDeadlineTimer(10000);
    while (received.size() < wanted && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        received += socket.readAll();
    ASSERT_GE(received.size(), wanted);
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(received.mid(static_cast<qsizetype>(k) * FrameSize, FrameSize),
                  QByteArray(reinterpret_cast<const char*>(expected[k].data()), FrameSize))
            << "frame " << k;
    EXPECT_EQ(expected[6][FrameCommandLow], CmdTableSnapshot);
    server.kill();
    server.waitForFinished(5000);

    const QStringList refused[] = {
        {"--script", "x.script", "--watch"},
        {"--game", "--move-ms", "100"},
        {"--game", "--join-after", "3"},
        {"--game", "--watch", "--move-ms", "-1"},
        {"--game", "--watch", "--move-ms", "60001"},
        {"--game", "--watch", "--join-after", "137"},
        {"--game", "--watch", "--join-after", "x"},
    };
    for (const QStringList& arguments : refused) {
        QProcess bad;
        bad.start(QStringLiteral(MJ_TABLE_SERVER_PROGRAM), arguments);
        ASSERT_TRUE(bad.waitForFinished(10000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(bad.exitCode(), 2) << arguments.join(' ').toStdString();
    }
}

} // namespace
