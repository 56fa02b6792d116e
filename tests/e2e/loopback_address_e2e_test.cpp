#include "e2e/client_end_to_end.h"
#include "e2e/loopback_address.h"
#include "e2e/table_server_process.h"

#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

bool Reaches(const QHostAddress& address, quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(address, port);
    return socket.waitForConnected(5000);
}

// A relay cannot listen where a test holds the relay's port, a client
// looking for one there is refused, and the next test is given another
// address.
TEST(LoopbackAddress, AnAddressWhoseRelayPortIsHeldIsPassedOverAndHasNoRelay)
{
    RelayPortHold first;
    const QHostAddress taken = TakeLoopbackAddress([&](const QHostAddress& address) { return first.take(address); });
    ASSERT_FALSE(taken.isNull());
    RelayPortHold second;
    const QHostAddress next = TakeLoopbackAddress([&](const QHostAddress& address) { return second.take(address); });
    ASSERT_FALSE(next.isNull());
    EXPECT_NE(next, taken);
    EXPECT_GT(next.toIPv4Address(), taken.toIPv4Address()) << "tried in order";

    QTcpServer relay;
    EXPECT_FALSE(relay.listen(taken, VideoRelayPort));
    EXPECT_FALSE(Reaches(taken, VideoRelayPort));

    first.release();
    EXPECT_TRUE(relay.listen(taken, VideoRelayPort)) << "a released address is free again";
}

// The table server listens at the address it is given, and there only.
TEST(TableServerProgram, ListensOnTheAddressItIsGivenAndRefusesOneThatIsNoAddress)
{
    RelayPortHold hold;
    const QHostAddress address = TakeLoopbackAddress([&](const QHostAddress& at) { return hold.take(at); });
    ASSERT_FALSE(address.isNull());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess server;
    const EndsWithTest ends(server);
    const quint16 port =
        StartQuietTableServer(server, QDir(folder.path()).filePath(u"table-server.log"_s), address.toString());
    ASSERT_NE(port, 0);
    EXPECT_TRUE(Reaches(address, port));
    EXPECT_FALSE(Reaches(QHostAddress::LocalHost, port));

    QProcess bad;
    bad.start(QStringLiteral(MJ_TABLE_SERVER_PROGRAM),
              {u"--script"_s, QStringLiteral(MJ_QUIET_SCRIPT), u"--address"_s, u"table-host"_s});
    ASSERT_TRUE(bad.waitForFinished(10000));
    EXPECT_EQ(bad.exitCode(), 2);
    EXPECT_TRUE(bad.readAllStandardError().contains("--address must be an IP address, not 'table-host'"));
}

// Every frame from the server is a line of the client's log only when the
// log's frames category is switched on: a game's worth of them would bury
// the rest.
TEST_F(ClientEndToEnd, TheClientLogsEachFrameFromTheServerOnlyWhenAskedTo)
{
    const struct {
        const char* rules;
        bool logged;
    } cases[] = {
        {nullptr, false},
        {"mahjong.frames.info=true", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rules ? c.rules : "no rules");
        if (c.rules)
            environment.insert(u"QT_LOGGING_RULES"_s, QString::fromLatin1(c.rules));
        else
            environment.remove(u"QT_LOGGING_RULES"_s);
        const auto server = StartShippedScript("login-then-quiet.script");
        ASSERT_TRUE(server);
        StartLobby();
        StartClient(u"player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"_s.arg(host).arg(server->port()));
        // The accepted login, told to the lobby once the client has handled it.
        ASSERT_TRUE(WaitFor([&] { return LobbyLog().contains(u"recv 771 0 0 posted"_s); }, 30000))
            << LobbyLog().join('\n').toStdString();
        client.kill();
        client.waitForFinished(5000);
        const QString log = QString::fromUtf8(client.readAllStandardError());
        EXPECT_EQ(log.contains(u"frame from the server: command 18,"_s), c.logged) << log.toStdString();
        lobby.kill();
        lobby.waitForFinished(5000);
        QFile::remove(LobbyLogPath());
    }
}

} // namespace
