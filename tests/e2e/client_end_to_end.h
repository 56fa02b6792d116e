#pragma once

#include "e2e/loopback_address.h"
#include "table_server/game_table_server.h"
#include "table_server/scripted_table_server.h"
#include "table_server/table_script.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <utility>
#include <vector>

// The real programs, each in a folder of its own, meeting through one
// temporary folder where their windows listen, and through servers on a
// loopback address of the test's own. The including target defines
// MJ_CLIENT_PROGRAM, MJ_NETWORK_MODULE and MJ_DEV_LOBBY_PROGRAM.
class ClientEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(meeting.isValid());
        ASSERT_TRUE(programFolder.isValid());
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", meeting.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // The tests follow the talk through the client's log.
        environment.insert("QT_LOGGING_RULES", "mahjong.frames.info=true");
        loopback = TakeLoopbackAddress([this](const QHostAddress& address) { return relayPortHold.take(address); });
        ASSERT_FALSE(loopback.isNull()) << "port " << VideoRelayPort
                                        << " is taken at every loopback address (a relay on 0.0.0.0?)";
        host = loopback.toString();
        // A copy of the client, so that the settings file it writes lands in
        // a folder of the test's own.
        clientProgram = PlaceProgram(programFolder.path());
        ASSERT_FALSE(clientProgram.isEmpty());
    }

    // A copy of the client in folder, the network module it loads beside it
    // as the build lays them out; empty when it cannot be made.
    static QString PlaceProgram(const QString& folder)
    {
        const QDir dir(folder);
        const QString program = dir.filePath("mahjong-table");
        const QString module = QStringLiteral(MJ_NETWORK_MODULE);
        if (!QFile::copy(QStringLiteral(MJ_CLIENT_PROGRAM), program)
            || !QFile::link(module, dir.filePath(QFileInfo(module).fileName())))
            return {};
        return program;
    }

    void TearDown() override
    {
        for (QProcess* process : {&client, &lobby, &proxy}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    void StartLobby(const QStringList& extra = {})
    {
        lobby.setProcessEnvironment(environment);
        lobby.start(QStringLiteral(MJ_DEV_LOBBY_PROGRAM),
                    QStringList{"--log", LobbyLogPath()} + extra);
        ASSERT_TRUE(lobby.waitForStarted(5000));
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(QDir(meeting.path()).filePath(LobbyEndpoint())); }));
    }

    void StartClient(const QString& launchLine)
    {
        client.setProcessEnvironment(environment);
        client.start(clientProgram, QStringList{launchLine});
        ASSERT_TRUE(client.waitForStarted(5000));
    }

    // Runs the client to its first frame with the dynamic loader's log of the
    // files it loaded written to loadsLog. Empty when it painted its first
    // frame and ended well, else what went wrong.
    std::string RunToFirstPaintLoggingLoads(const QString& launchLine, const QString& loadsLog)
    {
        QProcess run;
        QProcessEnvironment runEnvironment = environment;
        runEnvironment.insert(QStringLiteral("MJ_EXIT_AT_FIRST_PAINT"), QStringLiteral("1"));
        runEnvironment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        runEnvironment.insert(QStringLiteral("LD_DEBUG_OUTPUT"), loadsLog);
        run.setProcessEnvironment(runEnvironment);
        run.start(clientProgram, {launchLine});
        if (!run.waitForFinished(60000))
            return "the client did not end";
        if (run.exitCode() != 0)
            return "exit code " + std::to_string(run.exitCode()) + ": " + run.readAllStandardError().toStdString();
        if (!run.readAllStandardOutput().startsWith("first paint "))
            return "ended before its first frame";
        return {};
    }

    // The frames the game server refused, noted on its thread.
    struct GameRefusals {
        QStringList Take()
        {
            QMutexLocker lock(&mutex);
            return lines;
        }
        QMutex mutex;
        QStringList lines;
    };

    // The lobby and an unattended client against a game server dealing from
    // seed with one-second turns; nothing when the server cannot start.
    std::unique_ptr<GameTableServer> StartUnattendedGame(uint32_t seed, GameRefusals& refusals)
    {
        GameOptions options;
        options.seed = seed;
        options.turnSeconds = 1;
        options.log = [&refusals](const QString& line) {
            if (line.startsWith(QLatin1String("game: "))) {
                QMutexLocker lock(&refusals.mutex);
                refusals.lines << line;
            }
        };
        auto server = std::make_unique<GameTableServer>(options);
        if (!server->start(0, loopback)) {
            ADD_FAILURE() << "the game server did not start";
            return nullptr;
        }
        StartLobby();
        StartClient(QStringLiteral("player1$secret$%1$%2$一号桌$0$$0$$$1$翠宝山庄$一号窗$0$$").arg(host).arg(server->port()));
        return server;
    }

    // Puts a props plug-in library where the program looks for ours; false
    // when it cannot.
    bool PlacePropPlugin(const QString& library) const
    {
        const QDir folder(QDir(programFolder.path()).filePath(QStringLiteral("plugin/tools")));
        return QDir().mkpath(folder.path()) && QFile::copy(library, folder.filePath(QStringLiteral("libPropDll.so")));
    }

    // An unattended client (field 11) with props on (field 14), its lobby
    // the development lobby, aimed at the server's port at the test's address.
    QString PropsUnattendedLaunchLine(quint16 port) const
    {
        return QStringLiteral("player1$secret$%1$%2$一号桌$0$$0$$$1$翠宝山庄$一号窗$1$$").arg(host).arg(port);
    }

    QString LobbyLogPath() const { return QDir(meeting.path()).filePath("lobby.log"); }
    static QString LobbyEndpoint() { return "mjwin-" + QString::fromLatin1(QStringLiteral("翠宝山庄").toUtf8().toHex()); }

    QStringList LobbyLog() const
    {
        QFile file(LobbyLogPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // The table server's log lines with the wall-clock milliseconds they
    // were noted at, on the server's thread.
    struct TimedServerLog {
        TableServerOptions Options()
        {
            TableServerOptions options;
            options.log = [this](const QString& line) {
                QMutexLocker lock(&mutex);
                lines.push_back({QDateTime::currentMSecsSinceEpoch(), line});
            };
            return options;
        }
        std::vector<std::pair<qint64, QString>> Take()
        {
            QMutexLocker lock(&mutex);
            return lines;
        }
        QMutex mutex;
        std::vector<std::pair<qint64, QString>> lines;
    };

    template <typename Condition>
    static bool WaitFor(Condition condition, int timeoutMs = 15000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    // Plays a script of tools/scripts with the lobby and the client started
    // on launchLine (its %1 is the server's host, %2 its port); the server
    // once the script has ended without a failure, nothing otherwise.
    std::unique_ptr<ScriptedTableServer> PlayShippedScript(const char* name, const QString& launchLine,
                                                           TableServerOptions options = {})
    {
        auto server = StartShippedScript(name, std::move(options));
        if (!server)
            return nullptr;
        StartLobby();
        StartClient(launchLine.arg(host).arg(server->port()));
        if (!WaitFor([&] { return server->waitUntilFinished(0); }, 80000)) {
            ADD_FAILURE() << "the script did not end";
            return nullptr;
        }
        if (!server->failures().isEmpty()) {
            ADD_FAILURE() << server->failures().join('\n').toStdString();
            return nullptr;
        }
        return server;
    }

    // A table server listening at the test's address to play a script of
    // tools/scripts; nothing when the script is missing or bad or the server
    // cannot start.
    std::unique_ptr<ScriptedTableServer> StartShippedScript(const char* name, TableServerOptions options = {})
    {
        QFile file(QStringLiteral(MJ_SCRIPT_DIR "/") + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no script " << name;
            return nullptr;
        }
        QString error;
        const std::optional<TableScript> script = parseTableScript(file.readAll(), error);
        if (!script) {
            ADD_FAILURE() << error.toStdString();
            return nullptr;
        }
        auto server = std::make_unique<ScriptedTableServer>(*script, std::move(options));
        if (!server->start(0, loopback)) {
            ADD_FAILURE() << "the table server did not start";
            return nullptr;
        }
        return server;
    }

    // The test's loopback address: its servers listen there, and its
    // clients look for the video relay there.
    QHostAddress loopback;
    QString host;
    RelayPortHold relayPortHold;
    QTemporaryDir meeting;
    QTemporaryDir programFolder;
    QProcessEnvironment environment;
    QString clientProgram;
    QProcess lobby;
    QProcess client;
    QProcess proxy;
};
