#include "e2e/client_end_to_end.h"
#include "e2e/table_server_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// %1: the server's host, %2 its port.
const QString LaunchLine = u"player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"_s;

// What the dynamic loader says made it load each file whose name holds
// library: "needed by <file>" or "dynamically loaded by <file>", one line per
// load, from its debug output (one file per process under prefix).
QStringList LoadReasons(const QString& prefix, const QString& library)
{
    const QFileInfo base(prefix);
    QStringList reasons;
    for (const QFileInfo& file : QDir(base.path()).entryInfoList({base.fileName() + u".*"_s}, QDir::Files)) {
        for (const QString& line : ReadLines(file.filePath())) {
            const qsizetype at = line.indexOf(u"file="_s);
            if (at < 0 || !line.mid(at + 5).section(u' ', 0, 0).contains(library))
                continue;
            const qsizetype by = line.indexOf(u" by "_s, at);
            if (by >= 0)
                reasons << line.mid(by + 4).section(u' ', 0, 0);
        }
    }
    return reasons;
}

} // namespace

// Qt Network and what it pulls in are not the program's own libraries, which
// the loader maps before main: the network module beside the program brings
// them while the window is built, and the connection is made before the first
// frame as ever.
TEST_F(ClientEndToEnd, QtNetworkComesWithTheNetworkModuleNotWithTheProgramsStart)
{
    QProcess server;
    const EndsWithTest ends(server);
    const QString serverLog = QDir(meeting.path()).filePath(u"table-server.log"_s);
    const quint16 port = StartQuietTableServer(server, serverLog, host);
    ASSERT_NE(port, 0);
    StartLobby();

    const QString loads = QDir(meeting.path()).filePath(u"loads"_s);
    ASSERT_EQ(RunToFirstPaintLoggingLoads(LaunchLine.arg(host).arg(port), loads), "");

    const QStringList module = LoadReasons(loads, u"mahjong-network"_s);
    ASSERT_FALSE(module.isEmpty()) << "the module was not loaded before the first frame";
    const QStringList network = LoadReasons(loads, u"libQt6Network"_s);
    ASSERT_FALSE(network.isEmpty()) << "Qt Network was not loaded before the first frame";
    for (const QString& neededBy : network)
        EXPECT_TRUE(neededBy.contains(u"mahjong-network"_s)) << "Qt Network needed by " << neededBy.toStdString();
    EXPECT_TRUE(WaitFor([&] { return ReadLines(serverLog).join(u'\n').contains(u"connection 1 opened"_s); }))
        << ReadLines(serverLog).join(u'\n').toStdString();
}

// A broken install without the network module: the window comes up and stays,
// connecting as to a server that refuses it; the server sees no connection,
// the lobby hears nothing from the table, and one line says why.
TEST_F(ClientEndToEnd, WithoutTheNetworkModuleTheWindowStaysUpAndReachesNoOne)
{
    ASSERT_TRUE(QFile::remove(QDir(programFolder.path()).filePath(QFileInfo(QStringLiteral(MJ_NETWORK_MODULE)).fileName())));
    QProcess server;
    const EndsWithTest ends(server);
    const QString serverLog = QDir(meeting.path()).filePath(u"table-server.log"_s);
    const quint16 port = StartQuietTableServer(server, serverLog, host);
    ASSERT_NE(port, 0);
    StartLobby();
    StartClient(LaunchLine.arg(host).arg(port));

    QByteArray errors;
    ASSERT_TRUE(WaitFor([&] {
        errors += client.readAllStandardError();
        return errors.startsWith("network: ") || errors.contains("\nnetwork: ");
    })) << errors.toStdString();
    // A connecting table tells the lobby every 200 ms; two seconds are ten
    // chances to reach it or the server.
    WaitFor([&] {
        errors += client.readAllStandardError();
        return client.state() != QProcess::Running;
    }, 2000);
    EXPECT_EQ(client.state(), QProcess::Running) << errors.toStdString();
    const QStringList lines = QString::fromUtf8(errors).split(u'\n');
    EXPECT_EQ(lines.filter(QRegularExpression(u"^network: "_s)).size(), 1) << errors.toStdString();
    EXPECT_FALSE(ReadLines(serverLog).join(u'\n').contains(u"opened"_s)) << ReadLines(serverLog).join(u'\n').toStdString();
    EXPECT_FALSE(LobbyLog().join(u'\n').contains(u"recv "_s)) << LobbyLog().join(u'\n').toStdString();
}
