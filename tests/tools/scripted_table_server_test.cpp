/*
 * Tests ScriptedTableServer, which listens on a local port, runs a parsed TableScript against
 * client connections and records every frame it receives. A TestClient connects and sends or
 * receives frames built with FrameWriter; the test waits with waitUntilFinished or waitForFrames
 * before reading failures() and receivedFrames(), since the script runs apart from the test
 * thread. Scripts use the lines expect, ignore, send, sleep, close, accept and end, with options
 * such as v0, bytes, text, timeout and cut, and the expected failure messages fix their wording
 * and line numbers. As the matches show, CmdDiscard is 2, CmdDrawTile 5, CmdOperation 7, CmdLogin
 * 18 and CmdKeepAlive 24.
 */
#include "table_server/scripted_table_server.h"

#include "protocol/frame_codec.h"
#include "protocol/frame_writer.h"
#include "table_server/table_script.h"

#include "tools/test_client.h"

#include <QByteArray>
#include <QDir>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace table_server_test;

// How long a test waits to be sure something does not arrive.
constexpr int QuietMs = 150;

// A parse failure is reported as a failed expectation and an empty script is returned, so the test
// goes on to fail on its own checks.
TableScript Script(const char* text)
{
    QString error;
    std::optional<TableScript> script = parseTableScript(text, error);
    EXPECT_TRUE(script) << error.toStdString();
    return script.value_or(TableScript{});
}

// Starts a frame with only the command set; the tests chain value, byte, seat and text calls on it
// before frame().
FrameWriter FrameOf(int16_t command)
{
    FrameWriter writer;
    writer.command(command);
    return writer;
}

// Builds the server from script text; the server does nothing until the test calls start().
class ServerFixture {
public:
    explicit ServerFixture(const char* script, TableServerOptions options = {})
        : server(Script(script), std::move(options))
    {
    }

    ScriptedTableServer server;
};

TEST(ScriptedTableServer, SampleLoginScriptAcceptsTheClientsLogin)
{
    QString error;
    const QString path = QStringLiteral(MJ_SCRIPT_DIR "/login-then-quiet.script");
    std::optional<TableScript> script = loadTableScript(path, error);
    ASSERT_TRUE(script) << error.toStdString();
    ScriptedTableServer server(std::move(*script));
    // With no port given, port() is nonzero once started, and no client has connected yet.
    ASSERT_TRUE(server.start());
    EXPECT_NE(server.port(), 0);
    EXPECT_FALSE(server.connected());

    TestClient client;
    ASSERT_TRUE(client.connectTo(server.port()));
    const std::optional<Frame> login = BuildLoginFrame(u"player1", u"secret");
    ASSERT_TRUE(login);
    client.send(*login);

    const std::optional<Frame> reply = client.receive();
    ASSERT_TRUE(reply);
    // The sample script's reply: the login command with value words 1 and 3 set to 15 and 1.
    EXPECT_EQ(*reply, FrameOf(CmdLogin).value(1, 15).value(3, 1).frame());
    ASSERT_TRUE(server.waitUntilFinished(WaitMs));
    EXPECT_TRUE(server.failures().isEmpty()) << server.failures().join('\n').toStdString();
    // connected() stays true after the script has finished.
    EXPECT_TRUE(server.connected());

    // After the end the connection stays open and is still recorded.
    const Frame keepAlive = FrameOf(CmdKeepAlive).seat(1).frame();
    client.send(keepAlive);
    // Waiting for the keep-alive to be recorded comes before reading receivedFrames, which could
    // otherwise be read before the frame arrives.
    ASSERT_TRUE(server.waitForFrames(CmdKeepAlive, 1, WaitMs));
    EXPECT_EQ(server.receivedFrames(), (std::vector<Frame>{*login, keepAlive}));
    EXPECT_TRUE(server.failures().isEmpty());
}

TEST(ScriptedTableServer, ReassemblesFramesHoweverTheStreamIsCut)
{
    const Frame first = FrameOf(CmdOperation).value(0, 1).byte(100, 0xAA).byte(271, 0x11).frame();
    const Frame second = FrameOf(CmdDiscard).value(0, 2).byte(16, 0xBB).frame();
    // Each frame is 272 bytes, as the single 544-byte cut shows, and byte 271 is the first frame's
    // last byte; every cut list sums to 544, and cuts such as 271, 2, 271 put a frame boundary
    // inside a piece.
    const QByteArray stream = Bytes(first) + Bytes(second);
    const std::vector<std::vector<int>> cuts = {
        {100, 100, 72, 272}, {544}, {1, 271, 271, 1}, {300, 244}, {271, 2, 271},
    };
    for (const std::vector<int>& pieces : cuts) {
        SCOPED_TRACE(::testing::PrintToString(pieces));
        // The send line runs only once both expects have matched, so receiving its reply shows
        // both frames were reassembled.
        ServerFixture fixture("expect 7 v0 1 bytes 100 aa bytes 271 11\n"
                              "expect 2 v0 2 bytes 16 bb\n"
                              "send 5 v0 9\n");
        ASSERT_TRUE(fixture.server.start());
        TestClient client;
        ASSERT_TRUE(client.connectTo(fixture.server.port()));
        int at = 0;
        for (int size : pieces) {
            client.write(stream.mid(at, size));
            at += size;
            QThread::msleep(10); // lets each piece arrive on its own
        }
        ASSERT_TRUE(client.receive());
        ASSERT_TRUE(fixture.server.waitUntilFinished(WaitMs));
        EXPECT_TRUE(fixture.server.failures().isEmpty()) << fixture.server.failures().join('\n').toStdString();
        EXPECT_EQ(fixture.server.receivedFrames(), (std::vector<Frame>{first, second}));
    }
}

struct MismatchCase {
    const char* script;
    Frame sent;
    const char* failure;
};

TEST(ScriptedTableServer, MismatchFailsTheScriptAndKeepsTheFrame)
{
    // A failure gives the script line, the differences, then a summary of the received frame:
    // command, seat, count, four value words, stamp and the remaining nonzero bytes after @ and
    // their first offset. In the second case the text "ab" at 16 differs at byte 17, where 'c'
    // (0x63) stands for 'b' (0x62), and the 02 at byte 14 shows as 512 in the fourth value word.
    // In the third, value word 0 is 21 but its high byte, byte 8, should be 0x40.
    const MismatchCase cases[] = {
        {"expect 18 bytes 14 01\nsend 18 v3 1\n", FrameOf(CmdOperation).value(0, 3).byte(40, 0x5A).frame(),
         "line 1: command 7, expected 18; frame: cmd 7 seat 0 count 0 v 3 0 0 0 stamp 00 00 @40 5a"},
        {"ignore 24\nexpect 18 bytes 14 01 text 16 \"ab\"\nsend 18 v3 1\n",
         FrameOf(CmdLogin).byte(14, 2).text(16, u"ac").frame(),
         "line 2: byte 14 is 02, expected 01, byte 17 is 63, expected 62; frame: cmd 18 seat 0 count 0 v 0 0 0 512 "
         "stamp 00 00 @16 61 63"},
        // All 16 bits of a value word count.
        {"expect 7 v0 0x4015\nsend 18\n", FrameOf(CmdOperation).value(0, 0x15).frame(),
         "line 1: byte 8 is 00, expected 40; frame: cmd 7 seat 0 count 0 v 21 0 0 0 stamp 00 00"},
    };
    for (const MismatchCase& c : cases) {
        SCOPED_TRACE(c.script);
        ServerFixture fixture(c.script);
        ASSERT_TRUE(fixture.server.start());
        TestClient client;
        ASSERT_TRUE(client.connectTo(fixture.server.port()));
        client.send(c.sent);
        ASSERT_TRUE(fixture.server.waitUntilFinished(WaitMs));
        EXPECT_EQ(fixture.server.failures(), QStringList{QString::fromUtf8(c.failure)});
        // The mismatching frame is still recorded.
        EXPECT_EQ(fixture.server.receivedFrames(), std::vector<Frame>{c.sent});
        // The failed script goes no further.
        EXPECT_FALSE(client.receive(QuietMs));
    }
}

TEST(ScriptedTableServer, ExpectTimesOut)
{
    ServerFixture fixture("expect 18 timeout 100\nsend 18 v3 1\n");
    ASSERT_TRUE(fixture.server.start());
    TestClient client;
    ASSERT_TRUE(client.connectTo(fixture.server.port()));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(fixture.server.waitUntilFinished(WaitMs));
    // 90 rather than 100 leaves slack for coarse timers.
    EXPECT_GE(clock.elapsed(), 90);
    EXPECT_EQ(fixture.server.failures(), QStringList{QStringLiteral("line 1: no frame with command 18 within 100 ms")});
    EXPECT_FALSE(client.receive(QuietMs));
}

TEST(ScriptedTableServer, IgnoredKeepAlivesAreRecordedButNotMatched)
{
    // Keep-alives, command 24, are ignored wherever they fall, before and between the expected
    // frames.
    ServerFixture fixture("ignore 24\n"
                          "expect 18 timeout 1000\n"
                          "send 18 v3 1\n"
                          "expect 7 timeout 1000\n");
    ASSERT_TRUE(fixture.server.start());
    TestClient client;
    ASSERT_TRUE(client.connectTo(fixture.server.port()));
    const Frame keepAlive = FrameOf(CmdKeepAlive).seat(2).frame();
    const Frame login = FrameOf(CmdLogin).byte(14, 1).frame();
    const Frame operation = FrameOf(CmdOperation).value(0, 4).frame();
    client.send(keepAlive);
    client.send(keepAlive);
    client.send(login);
    ASSERT_TRUE(client.receive());
    client.send(keepAlive);
    client.send(operation);
    ASSERT_TRUE(fixture.server.waitUntilFinished(WaitMs));
    EXPECT_TRUE(fixture.server.failures().isEmpty()) << fixture.server.failures().join('\n').toStdString();
    // Ignored frames still appear in receivedFrames, in arrival order among the matched ones.
    EXPECT_EQ(fixture.server.receivedFrames(), (std::vector<Frame>{keepAlive, keepAlive, login, keepAlive, operation}));
}

TEST(ScriptedTableServer, IgnoredFramesDoNotPostponeATimeOut)
{
    ServerFixture fixture("ignore 24\nexpect 18 timeout 200\n");
    ASSERT_TRUE(fixture.server.start());
    TestClient client;
    ASSERT_TRUE(client.connectTo(fixture.server.port()));
    // Keep-alives every 50 ms for well past the time-out.
    for (int i = 0; i < 12 && !fixture.server.waitUntilFinished(0); ++i) {
        // Twelve sends 50 ms apart span about 600 ms, three times the 200 ms time-out, and the
        // loop stops early once the script has failed.
        client.send(FrameOf(CmdKeepAlive).frame());
        QThread::msleep(50);
    }
    ASSERT_TRUE(fixture.server.waitUntilFinished(0));
    // The time-out still fires at 200 ms, so it counts from the start of the expect and not from
    // the last frame.
    EXPECT_EQ(fixture.server.failures(), QStringList{QStringLiteral("line 2: no frame with command 18 within 200 ms")});
}

struct ConnectionEndCase {
    const char* script;
    const char* failure;
};

TEST(ScriptedTableServer, ClientGoneIsAFailureOnlyWhenTheScriptNeedsIt)
{
    // The client sends one login frame and closes at once. A closed connection fails only an
    // expect still waiting or a send; the expect on 18 matches the login, and close followed by
    // end needs no client.
    const ConnectionEndCase cases[] = {
        {"expect 18\nexpect 7\n", "line 2: the client closed the connection while command 7 was expected"},
        {"sleep 100\nsend 18\n", "line 2: cannot send command 18, the client is not connected"},
        // A frame that came before the close still counts.
        {"sleep 100\nexpect 18\nexpect 7\n", "line 3: the client closed the connection while command 7 was expected"},
        {"sleep 100\nclose\nend\n", nullptr},
    };
    for (const ConnectionEndCase& c : cases) {
        SCOPED_TRACE(c.script);
        ServerFixture fixture(c.script);
        ASSERT_TRUE(fixture.server.start());
        TestClient client;
        ASSERT_TRUE(client.connectTo(fixture.server.port()));
        client.send(FrameOf(CmdLogin).frame());
        client.close();
        ASSERT_TRUE(fixture.server.waitUntilFinished(WaitMs));
        // A null failure means the run must end with no failure.
        EXPECT_EQ(fixture.server.failures(), c.failure ? QStringList{QString::fromUtf8(c.failure)} : QStringList{});
        EXPECT_FALSE(fixture.server.connected());
    }
}

TEST(ScriptedTableServer, CloseEndsTheConnectionAfterWhatWasSent)
{
    ServerFixture fixture("send 5 v0 1\nsend 5 v0 2\nclose\nsend 5 v0 3\n");
    ASSERT_TRUE(fixture.server.start());
    TestClient client;
    ASSERT_TRUE(client.connectTo(fixture.server.port()));
    ASSERT_TRUE(fixture.server.waitUntilFinished(WaitMs));
    EXPECT_EQ(client.receive(), FrameOf(CmdDrawTile).value(0, 1).frame());
    EXPECT_EQ(client.receive(), FrameOf(CmdDrawTile).value(0, 2).frame());
    EXPECT_TRUE(client.waitForServerClose());
    EXPECT_EQ(fixture.server.failures(),
              QStringList{QStringLiteral("line 4: cannot send command 5, the client is not connected")});
    // The script may run on before the server's socket reports its close.
    QDeadlineTimer deadline(WaitMs);
    // connected() may lag behind the close, so it is polled until false or until WaitMs passes.
    while (fixture.server.connected() && !deadline.hasExpired())
        QThread::msleep(5);
    EXPECT_FALSE(fixture.server.connected());
}

// A line that drops in the middle of a frame: the frame's first bytes, then
// the close.
TEST(ScriptedTableServer, ACutFrameSendsOnlyItsFirstBytes)
{
    // cut 100 writes only the first 100 bytes of the frame, and the close then ends the connection
    // without a failure.
    ServerFixture fixture("send 5 v0 1\nsend 5 v0 2 cut 100\nclose\n");
    ASSERT_TRUE(fixture.server.start());
    TestClient client;
    ASSERT_TRUE(client.connectTo(fixture.server.port()));
    ASSERT_TRUE(fixture.server.waitUntilFinished(WaitMs));
    EXPECT_EQ(client.receive(), FrameOf(CmdDrawTile).value(0, 1).frame());
    EXPECT_TRUE(client.waitForServerClose());
    // What is left after the whole frame must be exactly the second frame's first 100 bytes.
    EXPECT_EQ(client.rest(), Bytes(FrameOf(CmdDrawTile).value(0, 2).frame()).left(100));
    EXPECT_TRUE(fixture.server.failures().isEmpty());
}

TEST(ScriptedTableServer, SleepDelaysWhatFollows)
{
    ServerFixture fixture("send 5 v0 1\nsleep 150\nsend 5 v0 2\n");
    ASSERT_TRUE(fixture.server.start());
    // Timed from before the script can start, so that a test thread slowed
    // by a loaded machine cannot make the pause look shorter or longer.
    QElapsedTimer clock;
    clock.start();
    TestClient client;
    ASSERT_TRUE(client.connectTo(fixture.server.port()));
    EXPECT_EQ(client.receive(), FrameOf(CmdDrawTile).value(0, 1).frame());
    EXPECT_EQ(client.receive(), FrameOf(CmdDrawTile).value(0, 2).frame());
    // The second frame follows the sleep, so at least 150 ms pass before it arrives.
    EXPECT_GE(clock.elapsed(), 150);
}

TEST(ScriptedTableServer, LaterConnectionIsRecordedAndReplayedOnlyWhenAsked)
{
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay);
        TableServerOptions options;
        // Without replayOnReconnect a second connection is only recorded; with it the script runs
        // again on that connection, so the second client gets the reply.
        options.replayOnReconnect = replay;
        ServerFixture fixture("expect 18\nsend 18 v3 1\n", options);
        ASSERT_TRUE(fixture.server.start());

        TestClient first;
        ASSERT_TRUE(first.connectTo(fixture.server.port()));
        first.send(FrameOf(CmdLogin).seat(1).frame());
        ASSERT_TRUE(first.receive());
        ASSERT_TRUE(fixture.server.waitUntilFinished(WaitMs));
        first.close();

        TestClient second;
        ASSERT_TRUE(second.connectTo(fixture.server.port()));
        second.send(FrameOf(CmdLogin).seat(2).frame());
        // Two login frames in total mean the second client's frame has been recorded.
        ASSERT_TRUE(fixture.server.waitForFrames(CmdLogin, 2, WaitMs));
        // Waiting only QuietMs when no reply is expected keeps the run short.
        EXPECT_EQ(second.receive(replay ? WaitMs : QuietMs).has_value(), replay);
        EXPECT_TRUE(fixture.server.connected());
        ASSERT_TRUE(fixture.server.waitUntilFinished(WaitMs));
        EXPECT_TRUE(fixture.server.failures().isEmpty()) << fixture.server.failures().join('\n').toStdString();
        const std::vector<Frame> frames = fixture.server.receivedFrames();
        ASSERT_EQ(frames.size(), 2u);
        // The second recorded frame is the second client's, seat 2.
        EXPECT_EQ(frames[1][FrameSeat], 2);
    }
}

TEST(ScriptedTableServer, AcceptContinuesTheScriptOnAReconnect)
{
    // accept waits for a new connection after the close and runs the rest of the script on it; 28
    // and 29 match CmdReconnect and CmdReconnectResult.
    ServerFixture fixture("expect 18\n"
                          "close\n"
                          "accept timeout 2000\n"
                          "expect 28\n"
                          "send 29 v0 1\n");
    ASSERT_TRUE(fixture.server.start());
    TestClient first;
    ASSERT_TRUE(first.connectTo(fixture.server.port()));
    first.send(FrameOf(CmdLogin).frame());
    ASSERT_TRUE(first.waitForServerClose());

    TestClient second;
    ASSERT_TRUE(second.connectTo(fixture.server.port()));
    second.send(FrameOf(CmdReconnect).frame());
    EXPECT_EQ(second.receive(), FrameOf(CmdReconnectResult).value(0, 1).frame());
    ASSERT_TRUE(fixture.server.waitUntilFinished(WaitMs));
    EXPECT_TRUE(fixture.server.failures().isEmpty()) << fixture.server.failures().join('\n').toStdString();
    // Closing from inside the frame's own handling must not take the frame twice.
    EXPECT_EQ(fixture.server.receivedFrames(),
              (std::vector<Frame>{FrameOf(CmdLogin).frame(), FrameOf(CmdReconnect).frame()}));
}

TEST(ScriptedTableServer, AcceptTimesOut)
{
    // The client stays connected and no second one comes, so accept fails after 100 ms.
    ServerFixture fixture("close\naccept timeout 100\n");
    ASSERT_TRUE(fixture.server.start());
    TestClient client;
    ASSERT_TRUE(client.connectTo(fixture.server.port()));
    ASSERT_TRUE(fixture.server.waitUntilFinished(WaitMs));
    EXPECT_EQ(fixture.server.failures(), QStringList{QStringLiteral("line 2: no new connection within 100 ms")});
}

TEST(ScriptedTableServer, WaitsGiveUpAtTheirTimeOut)
{
    ServerFixture fixture("ignore 24\nexpect 18 timeout 0\n");
    // Before start() no script has run, so waitUntilFinished(0) is false.
    EXPECT_FALSE(fixture.server.waitUntilFinished(0));
    ASSERT_TRUE(fixture.server.start());
    // A second start() on a running server returns false.
    EXPECT_FALSE(fixture.server.start());
    TestClient client;
    ASSERT_TRUE(client.connectTo(fixture.server.port()));
    client.send(FrameOf(CmdKeepAlive).frame());
    // -1 matches a frame of any command.
    EXPECT_TRUE(fixture.server.waitForFrames(-1, 1, WaitMs));
    // Only one keep-alive arrives, and the script, held at an expect with timeout 0, has not
    // finished after 50 ms.
    EXPECT_FALSE(fixture.server.waitForFrames(CmdKeepAlive, 2, 50));
    EXPECT_FALSE(fixture.server.waitUntilFinished(50));
}

TEST(ScriptedTableServer, StoppingCutsTheRunShortAsAFailure)
{
    ServerFixture fixture("ignore 24\nsend 5 v0 7\nexpect 18 timeout 0\n");
    ASSERT_TRUE(fixture.server.start());
    TestClient client;
    ASSERT_TRUE(client.connectTo(fixture.server.port()));
    ASSERT_TRUE(client.receive());
    const Frame keepAlive = FrameOf(CmdKeepAlive).frame();
    client.send(keepAlive);
    ASSERT_TRUE(fixture.server.waitForFrames(CmdKeepAlive, 1, WaitMs));
    // stop() closes the client's connection and records the interrupted run as a failure.
    fixture.server.stop();
    EXPECT_TRUE(client.waitForServerClose());
    EXPECT_FALSE(fixture.server.connected());
    EXPECT_EQ(fixture.server.failures(),
              QStringList{QStringLiteral("line 3: the server stopped while the script was running")});
    // What was recorded outlives the server.
    EXPECT_EQ(fixture.server.receivedFrames(), std::vector<Frame>{keepAlive});
}

TEST(ScriptedTableServer, StartFailsOnABusyPort)
{
    // holder occupies a local port so that start on it must fail, and port() then stays 0.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost));
    ScriptedTableServer server(Script("end\n"));
    EXPECT_FALSE(server.start(holder.serverPort()));
    EXPECT_EQ(server.port(), 0);
}

} // namespace
