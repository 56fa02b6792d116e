#include "protocol/frame_codec.h"
#include "protocol/ini_file.h"
#include "table_server/game_table.h"
#include "table_server/game_table_server.h"
#include "table_server/scripted_table_server.h"
#include "table_server/table_script.h"

#include "doubles/frame_bytes.h"
#include "e2e/client_end_to_end.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

TableScript LoginScript()
{
    QString error;
    const std::optional<TableScript> script = parseTableScript(
        "ignore 24\n"
        "expect 18 bytes 14 01 timeout 20000\n"
        "send 18 v1 15 v3 1\n"
        "expect 16 timeout 30000\n"
        "end\n",
        error);
    EXPECT_TRUE(script) << error.toStdString();
    return script.value_or(TableScript{});
}

TEST_F(ClientEndToEnd, LogsInToTheTableServerAndLeavesWhenTheLobbySaysSo)
{
    ScriptedTableServer server(LoginScript());
    ASSERT_TRUE(server.start(0, loopback));
    // A loaded machine can take the client seconds to log in: the lobby says
    // "leave now" a second after the client reported the accepted login (771).
    StartLobby({"--send", "leave", "--send-after", "771", "--send-delay", "1000"});
    StartClient(QStringLiteral("player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$").arg(host).arg(server.port()));

    ASSERT_TRUE(WaitFor([&] { return server.waitForFrames(18, 1, 0); }, 30000));
    const Frame login = server.receivedFrames().front();
    EXPECT_EQ(login[3], 18);
    EXPECT_EQ(login[14], 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&login[16]), 8), QByteArray("player1\0", 8));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&login[32]), 7), QByteArray("secret\0", 7));
    EXPECT_EQ(login[260], 0);
    EXPECT_EQ(login[261], 0);

    // Message 22 reached the lobby while the client was connecting.
    EXPECT_TRUE(WaitFor([&] { return LobbyLog().contains("recv 22 0 0 posted"); }))
        << LobbyLog().join('\n').toStdString();

    QFile settings(QDir(programFolder.path()).filePath("vidiosetting.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), QByteArray("[vidiosetting]\r\nvidiovalue=1\r\n"));

    // The lobby's "leave now" makes the client send the leave frame.
    ASSERT_TRUE(WaitFor([&] { return server.waitUntilFinished(0); }, 30000));
    EXPECT_TRUE(server.failures().isEmpty()) << server.failures().join('\n').toStdString();
    const Frame leave = server.receivedFrames().back();
    EXPECT_EQ(leave[3], 16);
    EXPECT_EQ(client.state(), QProcess::Running) << "the client outlives its table";
}

// Login, the keep-alive with the server's stamp, a ready notice, a coin change,
// frames for the plug-in, then the server ends the session: the client
// closes the line without a leave frame and waits for the player.
TEST_F(ClientEndToEnd, ASessionFromTheLoginToTheServersEndNotice)
{
    QString error;
    const std::optional<TableScript> script = parseTableScript(
        "expect 18 bytes 14 01 timeout 20000\n"
        "send 18 v0 3 v1 0x2A v3 1 stamp 0x12 0x34\n"
        "expect 24 bytes 260 12 34 timeout 15000\n"
        "send 23 v3 1 text 16 \"player1\" stamp 0x12 0x34\n"
        "send 91 bytes 16 00 10 stamp 0x12 0x34\n"
        "send 44 bytes 16 01 02 stamp 0x12 0x34\n"
        "send 22 text 16 \"AB你\" stamp 0x12 0x34\n"
        "end\n",
        error);
    ASSERT_TRUE(script) << error.toStdString();
    ScriptedTableServer server(*script);
    ASSERT_TRUE(server.start(0, loopback));
    StartLobby();
    StartClient(QStringLiteral("player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$").arg(host).arg(server.port()));

    ASSERT_TRUE(WaitFor([&] { return server.waitUntilFinished(0); }, 40000));
    EXPECT_TRUE(server.failures().isEmpty()) << server.failures().join('\n').toStdString();
    EXPECT_TRUE(WaitFor([&] { return LobbyLog().contains("recv 771 0 0 posted"); }))
        << LobbyLog().join('\n').toStdString();

    // The end notice closes the line after its pause; no leave frame.
    ASSERT_TRUE(WaitFor([&] { return !server.connected(); }, 10000));
    for (const Frame& frame : server.receivedFrames()) {
        EXPECT_NE(frame[3], 16) << "no leave frame after the end notice";
        if (frame[3] == 24) {
            EXPECT_EQ(frame[260], 0x12);
            EXPECT_EQ(frame[261], 0x34);
        }
    }
    EXPECT_EQ(client.state(), QProcess::Running) << "the notice waits for the player";
    client.kill();
    client.waitForFinished(5000);
    const QString log = QString::fromUtf8(client.readAllStandardError());
    for (int command : {18, 23, 91, 44, 22})
        EXPECT_TRUE(log.contains(QStringLiteral("frame from the server: command %1,").arg(command))) << command;
}

// The real SOCKS5 proxy of the distribution between the client and the table
// server: the handshake, the login and a keep-alive all pass through it.
class ClientThroughProxy : public ClientEndToEnd {
protected:
    void SetUp() override
    {
        ClientEndToEnd::SetUp();
        microsocks = QStandardPaths::findExecutable(QStringLiteral("microsocks"));
        if (microsocks.isEmpty())
            GTEST_SKIP() << "microsocks is not installed (scripts/setup installs it)";
    }

    // The proxy's port once it takes connections, 0 when it does not start.
    quint16 StartProxy(const QStringList& extra = {})
    {
        QTcpServer probe;
        if (!probe.listen(loopback, 0))
            return 0;
        const quint16 port = probe.serverPort();
        probe.close();
        proxy.setProcessChannelMode(QProcess::MergedChannels);
        proxy.start(microsocks, QStringList{"-i", host, "-p", QString::number(port)} + extra);
        if (!proxy.waitForStarted(5000))
            return 0;
        const bool listening = WaitFor([&] {
            QTcpSocket socket;
            socket.connectToHost(loopback, port);
            return socket.waitForConnected(200);
        }, 5000);
        return listening ? port : 0;
    }

    // Login accepted, then the first keep-alive, which carries the server's stamp.
    static TableScript LoginAndKeepAlive()
    {
        QString error;
        const std::optional<TableScript> script = parseTableScript(
            "expect 18 bytes 14 01 timeout 20000\n"
            "send 18 v1 15 v3 1 stamp 0x12 0x34\n"
            "expect 24 bytes 260 12 34 timeout 15000\n"
            "end\n",
            error);
        EXPECT_TRUE(script) << error.toStdString();
        return script.value_or(TableScript{});
    }

    QString ProxyLine(quint16 serverPort, quint16 proxyPort, const QString& user, const QString& password) const
    {
        return QStringLiteral("player1$secret$%1$%2$一号桌$5$%1$%3$%4$%5$0$$$0$$")
            .arg(host)
            .arg(serverPort)
            .arg(proxyPort)
            .arg(user, password);
    }

    int LobbyCount(const QString& line) const { return static_cast<int>(LobbyLog().count(line)); }

    QString microsocks;
};

TEST_F(ClientThroughProxy, LogsInAndKeepsAliveThroughTheProxy)
{
    struct Case {
        const char* name;
        QStringList proxyOptions;
        QString user;
        QString password;
    };
    const QList<Case> cases = {
        {"no authentication", {}, {}, {}},
        {"user and password", {"-u", "tableuser", "-P", "s3cret"}, "tableuser", "s3cret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const quint16 proxyPort = StartProxy(c.proxyOptions);
        ASSERT_NE(proxyPort, 0) << "microsocks did not start";
        ScriptedTableServer server(LoginAndKeepAlive());
        ASSERT_TRUE(server.start(0, loopback));
        StartLobby();
        StartClient(ProxyLine(server.port(), proxyPort, c.user, c.password));

        ASSERT_TRUE(WaitFor([&] { return server.waitUntilFinished(0); }, 40000));
        EXPECT_TRUE(server.failures().isEmpty()) << server.failures().join('\n').toStdString();
        const Frame login = server.receivedFrames().front();
        EXPECT_EQ(login[3], 18);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&login[16]), 8), QByteArray("player1\0", 8));
        // Once for the proxy's success, once for the accepted login.
        EXPECT_TRUE(WaitFor([&] { return LobbyCount("recv 771 0 0 posted") == 2; }))
            << LobbyLog().join('\n').toStdString();
        EXPECT_EQ(client.state(), QProcess::Running);
        // The proxy's own log names the table server it connected to.
        QByteArray proxyLog;
        EXPECT_TRUE(WaitFor([&] {
            proxyLog += proxy.readAll();
            return proxyLog.contains(host.toLatin1() + ':' + QByteArray::number(server.port()));
        }, 5000)) << proxyLog.toStdString();

        for (QProcess* process : {&client, &lobby, &proxy}) {
            process->kill();
            process->waitForFinished(5000);
        }
        QFile::remove(LobbyLogPath());
    }
}

TEST_F(ClientThroughProxy, AWrongPasswordNeverReachesTheServer)
{
    const quint16 proxyPort = StartProxy({"-u", "tableuser", "-P", "s3cret"});
    ASSERT_NE(proxyPort, 0) << "microsocks did not start";
    ScriptedTableServer server(LoginAndKeepAlive());
    ASSERT_TRUE(server.start(0, loopback));
    StartLobby();
    StartClient(ProxyLine(server.port(), proxyPort, "tableuser", "wrong"));

    EXPECT_FALSE(WaitFor([&] { return server.waitForFrames(18, 1, 0); }, 5000));
    EXPECT_TRUE(server.receivedFrames().empty());
    EXPECT_EQ(LobbyCount("recv 771 0 0 posted"), 0);
    EXPECT_EQ(client.state(), QProcess::Running) << "the failure box waits for the player";
}

// The opening of a hand as tools/scripts/hand.script plays it: seating, hand
// start, the 跑 prompt declined when its time runs out, the deal, the wild
// tile, draws and discards of all four seats, and the own turn, which the
// time-out move ends with a pass and a discard of the newest tile.
TEST_F(ClientEndToEnd, AHandOpensAndTheTimeOutMoveDiscardsForThePlayer)
{
    std::unique_ptr<ScriptedTableServer> played =
        PlayShippedScript("hand.script", QStringLiteral("player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"));
    ASSERT_TRUE(played);
    const ScriptedTableServer& server = *played;

    std::vector<FrameBytes> answers;
    for (const Frame& frame : server.receivedFrames()) {
        // Login, keep-alives and a ready message the 跑 prompt's countdown
        // may send on a loaded machine are not the answers looked for.
        if (frame[3] != 18 && frame[3] != 24 && frame[3] != 16)
            answers.push_back(NonzeroBytes(frame));
    }
    const std::vector<FrameBytes> expected = {
        {{3, 80}, {6, 4}, {260, 0x12}, {261, 0x34}},                      // 跑 declined
        {{3, 7}, {6, 4}, {9, 1}, {260, 0x12}, {261, 0x34}},               // pass
        {{3, 2}, {6, 4}, {14, 0x40}, {15, 0x17}, {260, 0x12}, {261, 0x34}}, // the newest tile
    };
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(client.state(), QProcess::Running);
}

// An unattended client plays tools/scripts/unattended.script by itself: its
// automatic player passes and discards on its turn and, with the win offered
// after ten operations of the table, takes it.
TEST_F(ClientEndToEnd, AnUnattendedClientPlaysItsHandAndTakesTheWin)
{
    std::unique_ptr<ScriptedTableServer> played = PlayShippedScript(
        "unattended.script", QStringLiteral("player1$secret$%1$%2$一号桌$0$$0$$$1$翠宝山庄$一号窗$0$$"));
    ASSERT_TRUE(played);
    const ScriptedTableServer& server = *played;

    // The tiles the script dealt and drew to the client.
    QList<int> held = {0x81, 0x82, 0x83, 0x45, 0x46, 0x47, 0x24, 0x25, 0x26, 0x11, 0x11, 0x12, 0x29, 0x17};
    int discards = 0;
    int wins = 0;
    for (const Frame& frame : server.receivedFrames()) {
        if (frame[3] == 2) {
            const int tile = frame[15];
            EXPECT_EQ(frame[14], 0x40) << "the discard marker";
            EXPECT_TRUE(held.removeOne(tile)) << "discarded a tile it did not hold: " << tile;
            ++discards;
        } else if (frame[3] == 7) {
            const int operation = frame[8] * 256 + frame[9];
            EXPECT_TRUE(operation == 1 || operation == 128) << "claimed what was not offered: " << operation;
            wins += operation == 128 ? 1 : 0;
        }
    }
    EXPECT_EQ(discards, 1);
    EXPECT_EQ(wins, 1);
}

// An unattended client plays a whole hand of the game mode by itself: every
// discard is a tile the server gave it and has not taken back, and the hand
// ends with the client's ready reply.
TEST_F(ClientEndToEnd, AnUnattendedClientPlaysAWholeHandOfTheGame)
{
    GameRefusals refusals;
    std::unique_ptr<GameTableServer> game = StartUnattendedGame(20, refusals);
    ASSERT_TRUE(game);
    GameTableServer& server = *game;
    const bool ready = WaitFor([&] { return server.waitForFrames(16, 1, 0); }, 240000);
    const std::vector<Frame> sent = server.sentFrames();
    const std::vector<Frame> received = server.receivedFrames();
    ASSERT_TRUE(ready) << "no ready reply; " << sent.size() << " frames sent, " << received.size() << " received";

    // What the client held, replayed from both sides in the order the server
    // answered: each own discard or claim is answered before anything else is sent.
    QList<int> held;
    int ownDiscards = 0;
    int handEnds = 0;
    for (const Frame& frame : sent) {
        const int tile = frame[15];
        switch (frame[3]) {
        case 1:
            for (int k = 0; k < 12; ++k)
                held << frame[16 + 2 * k] + 16 * frame[17 + 2 * k];
            break;
        case 5:
            if (frame[6] == 4)
                held << tile;
            break;
        case 2:
            if (frame[6] == 4) {
                EXPECT_TRUE(held.removeOne(tile)) << "discarded a tile it did not hold: " << tile;
                ++ownDiscards;
            }
            break;
        case 7:
            if (frame[6] == 4 && (frame[9] == 8 || frame[9] == 16)) {
                for (int k = 0; k < (frame[9] == 8 ? 2 : 3); ++k)
                    EXPECT_TRUE(held.removeOne(tile)) << "claimed with tiles it did not hold: " << tile;
            }
            break;
        case 9:
            ++handEnds;
            break;
        default:
            break;
        }
    }
    EXPECT_GT(ownDiscards, 5);
    EXPECT_EQ(handEnds, 4);
    int discardsSent = 0;
    for (const Frame& frame : received) {
        if (frame[3] == 2) {
            EXPECT_EQ(frame[14], 0x40) << "the discard marker";
            ++discardsSent;
        }
    }
    EXPECT_EQ(discardsSent, ownDiscards) << "every discard was taken";
    const Frame& last = received.back();
    EXPECT_EQ(last[3], 16);
    EXPECT_EQ(last[6], 4);
    EXPECT_EQ(last[15], 1) << "the ready reply";
    EXPECT_EQ(client.state(), QProcess::Running);
    server.stop();
    const QStringList refused = refusals.Take();
    EXPECT_TRUE(refused.isEmpty()) << refused.join('\n').toStdString();
}

// The client's log lines start with the wall-clock time they were written.
const char* const TimedLogPattern = "%{time yyyy-MM-ddTHH:mm:ss.zzz} %{message}";

// Wall-clock milliseconds of a timed client log line; 0 when it has no time.
qint64 LogTime(const QString& line)
{
    const QDateTime time = QDateTime::fromString(line.left(23), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

// Milliseconds from `from` to the first ready reply the server received
// after it; nothing when none came.
std::optional<qint64> ReadyReplyAfter(const std::vector<std::pair<qint64, QString>>& serverLog, qint64 from)
{
    for (const auto& [ms, line] : serverLog) {
        if (ms >= from && line.startsWith(QLatin1String("recv ")) && line.contains(QLatin1String("cmd 16 seat 4 "))
            && line.contains(QLatin1String(" v 0 0 0 1 ")))
            return ms - from;
    }
    return std::nullopt;
}

// What the client's log says of a ready countdown started on line `start`:
// the seconds left shown by each second it counted, the client-log time of
// its first count and of the count that sent the ready message (0 when no
// count sent it before the next start).
struct CountedReadySeconds {
    QList<int> shown;
    qint64 firstCountMs = 0;
    qint64 readyMessageMs = 0;
};

CountedReadySeconds CountReadySeconds(const QStringList& lines, qsizetype start)
{
    static const QRegularExpression second(QStringLiteral("ready countdown counts a second: (-?\\d+) left$"));
    CountedReadySeconds counted;
    for (qsizetype k = start + 1; k < lines.size(); ++k) {
        const QString& line = lines[k];
        if (line.contains(QLatin1String("ready countdown of ")))
            break;
        const QRegularExpressionMatch match = second.match(line);
        const bool last = line.endsWith(QLatin1String("ready countdown counts its last second: the ready message"));
        if (!match.hasMatch() && !last)
            continue;
        if (counted.firstCountMs == 0)
            counted.firstCountMs = LogTime(line);
        if (last) {
            counted.readyMessageMs = LogTime(line);
            break;
        }
        counted.shown << match.captured(1).toInt();
    }
    return counted;
}

// tools/scripts/hand-end.script: a drawn hand and a won hand end. Each board
// is answered by the ready reply as many seconds after its countdown starts
// (with the dispatch of the hand's last frame) as the countdown counts (the
// script expects the replies), and kept in info.cb beside the program.
class HandEndsEndToEnd : public ClientEndToEnd {
protected:
    void PlayHandEnds(const QString& launchLine, qint64 drawnSeconds, qint64 wonSeconds)
    {
        environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QString::fromLatin1(TimedLogPattern));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("mahjong.frames.info=true;mahjong.countdown.info=true"));
        TimedServerLog log;
        std::unique_ptr<ScriptedTableServer> played = PlayShippedScript("hand-end.script", launchLine, log.Options());
        ASSERT_TRUE(played);
        EXPECT_EQ(client.state(), QProcess::Running);
        client.kill();
        client.waitForFinished(5000);
        const QString clientLog = QString::fromUtf8(client.readAllStandardError());

        // The drawn hand's last result is the first from seat 8; the won
        // hand's last frame is seat 8's score detail. Each starts a countdown.
        const QStringList lines = clientLog.split('\n');
        const qsizetype drawnAt = lines.indexOf(QRegularExpression(".* command 9, seat 8,.*"));
        const qsizetype wonAt = lines.indexOf(QRegularExpression(".* command 17, seat 8,.*"));
        const QRegularExpression countdown(".* ready countdown of \\d+ seconds");
        ASSERT_GE(drawnAt, 0) << clientLog.toStdString();
        ASSERT_GE(wonAt, 0) << clientLog.toStdString();
        const qsizetype drawnCountdownAt = lines.indexOf(countdown, drawnAt);
        const qsizetype wonCountdownAt = lines.indexOf(countdown, wonAt);
        ASSERT_GE(drawnCountdownAt, 0);
        ASSERT_GE(wonCountdownAt, 0);
        const auto serverLog = log.Take();
        const auto delay = [&](qsizetype line) { return ReadyReplyAfter(serverLog, LogTime(lines[line])); };
        const std::optional<qint64> drawn = delay(drawnCountdownAt);
        const std::optional<qint64> won = delay(wonCountdownAt);
        ASSERT_TRUE(drawn && won);
        // Each second is counted on the first tick a whole second after the
        // last count; a tick that runs less late than the one before misses
        // it by a tick, so a busy machine adds up to a tick a second; one
        // running two suites at once has added 2 s to 15. This bound only
        // catches a countdown gone astray: a ready message a count late is
        // caught by count below, whatever the load.
        const auto latest = [](qint64 seconds) { return seconds * 1200 + 1000; };
        EXPECT_GE(*drawn, drawnSeconds * 1000 - 700);
        EXPECT_LE(*drawn, latest(drawnSeconds));
        EXPECT_GE(*won, wonSeconds * 1000 - 700);
        EXPECT_LE(*won, latest(wonSeconds));
        // By count, whatever the machine's load: the first second is counted
        // on the tick the countdown starts in (or when the second counted
        // before it is up), each second after it shows one less down to 0,
        // and the count after 0 sends the ready message, which reaches the
        // server on the next ticks, long before another second is counted.
        const auto expectCountedAsItShows = [&](qsizetype start, qint64 seconds, qint64 replyMs) {
            SCOPED_TRACE(lines[start].toStdString());
            const CountedReadySeconds counted = CountReadySeconds(lines, start);
            QList<int> shown;
            for (qint64 left = seconds - 1; left >= 0; --left)
                shown << static_cast<int>(left);
            EXPECT_EQ(counted.shown, shown);
            ASSERT_NE(counted.readyMessageMs, 0) << "no count sent the ready message";
            EXPECT_LT(counted.firstCountMs - LogTime(lines[start]), 1000);
            const qint64 replyAt = LogTime(lines[start]) + replyMs;
            EXPECT_GE(replyAt, counted.readyMessageMs);
            // No count follows the ready message; a loaded machine has taken
            // over a second to pass the frame to the server's log.
            EXPECT_LT(replyAt, counted.readyMessageMs + 5000);
        };
        expectCountedAsItShows(drawnCountdownAt, drawnSeconds, *drawn);
        expectCountedAsItShows(wonCountdownAt, wonSeconds, *won);
        std::printf("ready reply after the drawn hand: %lld ms after its last result was dispatched, %lld ms after "
                    "the countdown started; after the won hand: %lld ms after its fourth score detail was "
                    "dispatched, %lld ms after the countdown started\n",
                    static_cast<long long>(delay(drawnAt).value_or(-1)), static_cast<long long>(*drawn),
                    static_cast<long long>(delay(wonAt).value_or(-1)), static_cast<long long>(*won));

        classIniFile records;
        records.setINIFileName(QDir(programFolder.path()).filePath("info.cb"));
        const struct {
            const char* section;
            const char* key;
            QString value;
        } expected[] = {
            {"juNum:1", "count( 0 )", "1"},
            {"juNum:1", "count( 3 )( 0 )", QStringLiteral("黄  庄")},
            {"juNum:1", "count( 7 )( 0 )", QStringLiteral("最终分：0金币")},
            {"juNum:2", "name( 0 )", QStringLiteral("一号玩家")},
            {"juNum:2", "count( 0 )", "16"},
            {"juNum:2", "count( 0 )( 7 )", QStringLiteral("基本胡：x1")},
            {"juNum:2", "count( 0 )( 15 )", QStringLiteral("总分：300金币")},
            {"juNum:2", "count( 2 )( 15 )", QStringLiteral("总分：-100金币")},
            {"juNum:2", "count( 4 )( 0 )", QStringLiteral("最终分：300金币")},
            {"juNum:2", "count( 0 ) ForeColor", "0"},
        };
        for (const auto& e : expected)
            EXPECT_EQ(records.GetIniKey(e.section, e.key), e.value) << e.section << " " << e.key;
    }
};

TEST_F(HandEndsEndToEnd, ThePlayersHandEndsAreAnsweredAfterFifteenSecondsAndRecorded)
{
    PlayHandEnds(QStringLiteral("player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"), 15, 15);
}

// Unattended, a won hand's countdown is 3 seconds; a drawn hand's stays 15.
TEST_F(HandEndsEndToEnd, AnUnattendedClientAnswersAWonHandAfterThreeSeconds)
{
    PlayHandEnds(QStringLiteral("player1$secret$%1$%2$一号桌$0$$0$$$1$翠宝山庄$一号窗$0$$"), 15, 3);
}

// tools/scripts/reconnect.script drops the line after the login, the
// next-dealer notice and the first 100 bytes of a further frame: the client
// reconnects by itself with the login frame turned into the reconnect frame,
// stays once the server takes it back, and reads what follows whole.
TEST_F(ClientEndToEnd, ADroppedLineIsReconnectedWithTheTicket)
{
    std::unique_ptr<ScriptedTableServer> played =
        PlayShippedScript("reconnect.script", QStringLiteral("player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"));
    ASSERT_TRUE(played);
    const ScriptedTableServer& server = *played;

    std::vector<FrameBytes> logins;
    for (const Frame& frame : server.receivedFrames()) {
        if (frame[3] == 18 || frame[3] == 28)
            logins.push_back(NonzeroBytes(frame));
    }
    FrameBytes login = {{3, 18}, {14, 1}};
    const QByteArray name("player1");
    const QByteArray key("secret");
    for (int i = 0; i < name.size(); ++i)
        login[16 + i] = name[i];
    for (int i = 0; i < key.size(); ++i)
        login[32 + i] = key[i];
    FrameBytes reconnect = login;
    reconnect[3] = 28;
    reconnect[260] = 0x12;
    reconnect[261] = 0x34;
    reconnect[268] = 0x80;
    reconnect[269] = 0x23;
    reconnect[270] = 0x01;
    EXPECT_EQ(logins, (std::vector<FrameBytes>{login, reconnect}));

    EXPECT_TRUE(WaitFor([&] { return server.connected(); }, 5000));
    EXPECT_EQ(client.state(), QProcess::Running) << "the accepted reconnect keeps the client at the table";

    client.kill();
    client.waitForFinished(5000);
    const QStringList read = QString::fromUtf8(client.readAllStandardError())
                                 .split('\n')
                                 .filter(QStringLiteral("frame from the server: "));
    const QStringList expected{
        QStringLiteral("command 18, seat 0, values 0 42 0 1"),
        QStringLiteral("command 16, seat 1, values 0 0 0 2"),
        QStringLiteral("command 29, seat 0, values 0 0 0 1"),
        QStringLiteral("command 44, seat 2, values 1 2 3 4"),
    };
    ASSERT_EQ(read.size(), expected.size()) << read.join('\n').toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(read[i].endsWith(expected[i])) << read[i].toStdString();
}

TEST_F(ClientEndToEnd, MalformedLaunchLineRestoresTheLobbyAndEnds)
{
    StartLobby();
    // The line names the lobby, then lacks its last field.
    StartClient(QStringLiteral("player1$secret$127.0.0.1$4000$t$0$$0$$$0$翠宝山庄$$0$"));
    ASSERT_TRUE(client.waitForFinished(15000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(WaitFor([&] { return LobbyLog().contains("recv 274 61728 0 sent"); }))
        << LobbyLog().join('\n').toStdString();
    // The program let go of its instance lock as it ended: the next start
    // finds no lock to clean up.
    EXPECT_FALSE(QFile::exists(QDir(meeting.path()).filePath("mahjong-table.lock")));
}

// The program's game mode plays what the game gives in-process for the same
// seed, and refuses what it cannot run.
TEST(TableServerProgram, TheGameModeDealsBySeedAndRefusesBadArguments)
{
    QProcess server;
    server.start(QStringLiteral(MJ_TABLE_SERVER_PROGRAM),
                 {"--game", "--seed", "5", "--turn-seconds", "7", "--quiet-robots"});
    ASSERT_TRUE(server.waitForStarted(5000));
    QByteArray announced;
    QDeadlineTimer deadline(10000);
    while (!announced.contains('\n') && server.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        announced += server.readAllStandardOutput();
    ASSERT_TRUE(announced.startsWith("listening on ")) << announced.toStdString();
    const quint16 port = announced.mid(13, announced.indexOf('\n') - 13).toUShort();

    GameOptions options;
    options.seed = 5;
    options.turnSeconds = 7;
    GameTable table(options);
    const Frame login = BuildLoginFrame(u"player1", u"secret").value();
    const std::vector<Frame> expected = table.onClientFrame(login);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write(reinterpret_cast<const char*>(login.data()), FrameSize);
    const qint64 wanted = static_cast<qint64>(expected.size()) * FrameSize;
    QByteArray received;
    deadline = QDeadlineTimer(10000);
    while (received.size() < wanted && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        received += socket.readAll();
    ASSERT_EQ(received.size(), wanted);
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(received.mid(static_cast<qsizetype>(k) * FrameSize, FrameSize),
                  QByteArray(reinterpret_cast<const char*>(expected[k].data()), FrameSize))
            << "frame " << k;
    server.kill();
    server.waitForFinished(5000);

    const QStringList refused[] = {
        {"--game", "--script", "x.script"},
        {},
        {"--game", "--seed", "x"},
        {"--game", "--turn-seconds", "0"},
        {"--game", "--turn-seconds", "256"},
        {"--script", QStringLiteral(MJ_SCRIPT_DIR "/hand.script"), "--props"},
        {"--game", "--watch", "--props"},
    };
    for (const QStringList& arguments : refused) {
        QProcess bad;
        bad.start(QStringLiteral(MJ_TABLE_SERVER_PROGRAM), arguments);
        ASSERT_TRUE(bad.waitForFinished(10000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(bad.exitCode(), 2) << arguments.join(' ').toStdString();
    }

    // A player's game takes props.
    QProcess withProps;
    withProps.start(QStringLiteral(MJ_TABLE_SERVER_PROGRAM), {"--game", "--props", "--quiet-robots"});
    ASSERT_TRUE(withProps.waitForStarted(5000));
    announced.clear();
    deadline = QDeadlineTimer(10000);
    while (!announced.contains('\n') && withProps.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        announced += withProps.readAllStandardOutput();
    EXPECT_TRUE(announced.startsWith("listening on ")) << announced.toStdString();
    withProps.kill();
    withProps.waitForFinished(5000);
}

} // namespace
