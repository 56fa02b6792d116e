/*
 * Starts the built relay program as a child process and checks it from outside. Given port 0 it
 * must print the port it chose on its first stdout line. It must then link two clients that ask
 * for each other at the rate its options select, forward their frames and report the link's end
 * when one leaves. Bad arguments or a port already in use must end it with exit status 2 and a
 * message on stderr. RelayProgram wraps one QProcess: port() is read before any client connects,
 * while exitCode() and errors() serve runs that should end on their own.
 */
#include "video_relay/relay_test_client.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpServer>

#include <optional>

using namespace video_relay_test;

namespace {

// The relay program, killed when the test ends.
class RelayProgram {
public:
    // start() returns without waiting, so port() or exitCode() is what first blocks on the child.
    explicit RelayProgram(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(MJ_VIDEO_RELAY_PROGRAM), arguments);
    }

    ~RelayProgram()
    {
        // Kills only a child still running, then waits up to WaitMs so it has ended before
        // m_process is destroyed.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(WaitMs);
        }
    }

    // The port of the first line, "listening on PORT".
    std::optional<quint16> port()
    {
        // Each wait lasts at most WaitMs, so a child that stays silent that long gives nullopt
        // instead of hanging the test.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(WaitMs))
                return std::nullopt;
        }
        // Anchored at both ends and needing the newline, so any other first line, such as an error
        // message, gives nullopt; only the first line is ever read.
        static const QRegularExpression listening(QStringLiteral("^listening on (\\d+)\n$"));
        const auto match = listening.match(QString::fromUtf8(m_process.readLine()));
        if (!match.hasMatch())
            return std::nullopt;
        return static_cast<quint16>(match.captured(1).toUInt());
    }

    // The exit status once it has ended by itself, and what it said on stderr.
    std::optional<int> exitCode()
    {
        // A crash, or a child still running after WaitMs, gives nullopt, which never equals the 2
        // the second test expects.
        if (!m_process.waitForFinished(WaitMs) || m_process.exitStatus() != QProcess::NormalExit)
            return std::nullopt;
        return m_process.exitCode();
    }

    // Takes what is buffered on stderr, so a later call returns only what came after.
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};

TEST(VideoRelayProgram, StartedOnAnyFreePortItLinksClientsAtItsRateAndEndsLinksOfThoseWhoGo)
{
    // Each row pairs extra options with the status the relay must send on linking; the first row
    // shows that no rate option means full rate.
    const struct {
        QStringList options;
        uint8_t linked;
    } rates[] = {
        {{}, RelayLinkedFullRate},
        {{QStringLiteral("--full-rate")}, RelayLinkedFullRate},
        {{QStringLiteral("--reduced-rate")}, RelayLinked},
    };
    for (const auto& rate : rates) {
        SCOPED_TRACE(rate.options.join(u' ').toStdString());
        // Port 0 lets the system pick any free port, which port() then reads back.
        RelayProgram program(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + rate.options);
        const auto port = program.port();
        ASSERT_TRUE(port.has_value()) << program.errors().toStdString();
        ASSERT_NE(*port, 0);

        RelayTestClient east(*port);
        RelayTestClient west(*port);
        ASSERT_TRUE(east.login("东风"));
        ASSERT_TRUE(west.login("西风"));
        // Each side asks for the other; only when both have asked does either get a status.
        east.send(Connect("西风"));
        west.send(Connect("东风"));
        EXPECT_EQ(east.next(), Status("西风", rate.linked));
        EXPECT_EQ(west.next(), Status("东风", rate.linked));

        east.send(Frame("西风", VideoFrame("东风", "西风", 1)));
        EXPECT_EQ(west.next(), Frame("东风", VideoFrame("东风", "西风", 1)));
        // Closing east's connection alone must make the relay tell west that the link is gone.
        east.close();
        EXPECT_EQ(west.next(), Status("东风", RelayNoLink));
    }
}

TEST(VideoRelayProgram, BadArgumentOrTakenPortEndsItWithStatusTwo)
{
    // Keeps a localhost port taken for the whole test so the last case cannot bind it; its
    // expected text shows the program's default address is 127.0.0.1.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{QStringLiteral("--port"), QStringLiteral("65536")}, "--port must be a number from 0 to 65535"},
        {{QStringLiteral("--port"), QStringLiteral("eight")}, "--port must be a number"},
        {{QStringLiteral("--address"), QStringLiteral("table-host")}, "--address must be an IP address"},
        {{QStringLiteral("--no-such-option")}, "Unknown option"},
        {{QStringLiteral("8888")}, "unexpected argument '8888'"},
        {{QStringLiteral("--reduced-rate"), QStringLiteral("--full-rate")},
         "give either --reduced-rate or --full-rate"},
        {{QStringLiteral("--port"), QString::number(taken.serverPort())}, "cannot listen on 127.0.0.1 port"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        RelayProgram program(c.arguments);
        EXPECT_EQ(program.exitCode(), 2);
        EXPECT_TRUE(program.errors().contains(QString::fromUtf8(c.says))) << program.errors().toStdString();
    }
}

} // namespace
