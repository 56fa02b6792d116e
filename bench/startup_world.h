#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>

struct WorldPrograms {
    QString tableServer;
    QString serverScript;
    QString lobby;
};

// What the program meets at start-up: a table server on a loopback port and
// the lobby's window, started once for all runs. Both end with this object.
class StartupWorld {
public:
    StartupWorld(WorldPrograms programs, QString folder, QProcessEnvironment environment);
    ~StartupWorld();
    StartupWorld(const StartupWorld&) = delete;
    StartupWorld& operator=(const StartupWorld&) = delete;

    bool Start(QString& error);
    quint16 port() const { return m_port; }

    // Makes a fresh folder to serve as one run's temporary folder: the run
    // takes its own instance lock and window name there, and finds the
    // lobby's window through a link to the lobby's endpoint.
    bool PrepareRunFolder(const QString& folder, QString& error) const;

    // After a run of the program: the server must have seen `connections`
    // in all, and both helpers must still be there for the next run.
    bool CheckAfterRun(int connections, QString& error);

    // Where the helpers' output went, for a failure report.
    QString folder() const { return m_folder; }

private:
    bool StartServer(QString& error);
    bool StartLobby(QString& error);
    int ConnectionsOpened() const;

    WorldPrograms m_programs;
    QString m_folder;
    QProcessEnvironment m_environment;
    QProcess m_server;
    QProcess m_lobby;
    quint16 m_port = 0;
    QString m_lobbyEndpoint;
};
