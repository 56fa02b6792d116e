/*
 * Starts a table server and a lobby as child processes once, waits for each to show that it is
 * listening, then gives each run of the program a fresh folder linked to the lobby's endpoint and
 * afterwards checks the server's log and that both helpers are still alive. With no event loop,
 * every wait polls: WaitUntil re-runs a check every PollMs until it holds or its limit passes, and
 * the checks re-read the helpers' output files. Start must succeed first, since PrepareRunFolder
 * needs the endpoint found by StartLobby and CheckAfterRun reads the server's log.
 */
#include "startup_world.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <functional>
#include <utility>

namespace {

// Both helpers are up well within this on an idle machine; a loaded one
// gets slack.
constexpr int HelperStartMs = 10000;
// The server thread logs a connection a moment after the program has gone.
constexpr int ConnectionLogMs = 2000;
// Each poll sleeps this long between checks, so a condition is noticed at most about this late.
constexpr int PollMs = 10;
// Used twice when stopping a helper: once after the polite request and once after the forced end.
constexpr int HelperStopMs = 3000;

// The check runs before the deadline is tested, so a condition that already holds returns true
// even with a limit of zero.
bool WaitUntil(const std::function<bool()>& done, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(PollMs);
    }
    return true;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty string, so a poller simply sees no match yet
    // instead of failing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Without an event loop QProcess learns of an end only when asked to wait.
bool Ended(QProcess& process)
{
    return process.state() != QProcess::Running || process.waitForFinished(0);
}

void Stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // If the helper ignores the request for HelperStopMs, it is killed and waited on again, so it
    // has ended before the QProcess goes.
    if (!process.waitForFinished(HelperStopMs)) {
        process.kill();
        process.waitForFinished(HelperStopMs);
    }
}

QString Exited(const QProcess& process, const QString& name, const QString& output)
{
    return QStringLiteral("%1 has ended (status %2); its output:\n%3").arg(name).arg(process.exitCode()).arg(output);
}

} // namespace

StartupWorld::StartupWorld(WorldPrograms programs, QString folder, QProcessEnvironment environment)
    : m_programs(std::move(programs))
    , m_folder(std::move(folder))
    , m_environment(std::move(environment))
{
}

StartupWorld::~StartupWorld()
{
    Stop(m_lobby);
    Stop(m_server);
}

bool StartupWorld::Start(QString& error)
{
    if (!QDir().mkpath(m_folder)) {
        error = QStringLiteral("cannot make %1").arg(m_folder);
        return false;
    }
    // The lobby is only started once the server is listening; whichever did start is stopped by
    // the destructor.
    return StartServer(error) && StartLobby(error);
}

bool StartupWorld::StartServer(QString& error)
{
    const QDir folder(m_folder);
    const QString out = folder.filePath(QStringLiteral("table-server.out"));
    m_server.setProcessEnvironment(m_environment);
    m_server.setStandardOutputFile(out);
    m_server.setStandardErrorFile(folder.filePath(QStringLiteral("table-server.err")));
    // Replayed to every connection, so each run meets the same server.
    m_server.start(m_programs.tableServer,
                   {QStringLiteral("--script"), m_programs.serverScript, QStringLiteral("--replay"),
                    QStringLiteral("--log"), folder.filePath(QStringLiteral("table-server.log"))});
    if (!m_server.waitForStarted()) {
        error = QStringLiteral("%1: %2").arg(m_programs.tableServer, m_server.errorString());
        return false;
    }
    // The multiline option lets ^ and $ match each line of the output file, so with output
    // "booting\nlistening on 40123\n" the port becomes 40123.
    static const QRegularExpression listening(QStringLiteral("^listening on (\\d+)$"),
                                              QRegularExpression::MultilineOption);
    const bool up = WaitUntil(
        [&] {
            const QRegularExpressionMatch match = listening.match(ReadText(out));
            if (match.hasMatch())
                m_port = quint16(match.captured(1).toUInt());
            // An ended server also stops the wait early; the port is then still 0 and the check
            // below reports the failure with both output files.
            return m_port != 0 || Ended(m_server);
        },
        HelperStartMs);
    if (!up || m_port == 0) {
        error = QStringLiteral("the table server did not start listening; its output:\n%1")
                    .arg(ReadText(out) + ReadText(folder.filePath(QStringLiteral("table-server.err"))));
        return false;
    }
    return true;
}

bool StartupWorld::StartLobby(QString& error)
{
    const QDir folder(m_folder);
    const QString lobbyFolder = folder.filePath(QStringLiteral("lobby"));
    if (!QDir().mkpath(lobbyFolder)) {
        error = QStringLiteral("cannot make %1").arg(lobbyFolder);
        return false;
    }
    QProcessEnvironment environment = m_environment;
    // Giving the lobby its own temporary folder is what makes its endpoint appear where the poll
    // below looks.
    environment.insert(QStringLiteral("TMPDIR"), lobbyFolder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString out = folder.filePath(QStringLiteral("lobby.out"));
    m_lobby.setProcessEnvironment(environment);
    m_lobby.setStandardOutputFile(out);
    m_lobby.setProcessChannelMode(QProcess::MergedChannels);
    m_lobby.start(m_programs.lobby, {QStringLiteral("--log"), folder.filePath(QStringLiteral("lobby.log"))});
    if (!m_lobby.waitForStarted()) {
        error = QStringLiteral("%1: %2").arg(m_programs.lobby, m_lobby.errorString());
        return false;
    }
    // The lobby listens under its one caption: the only window name in its
    // temporary folder is its endpoint, whatever the caption.
    const QDir lobbyDir(lobbyFolder);
    const bool up = WaitUntil(
        [&] {
            // The System filter is needed because endpoints such as sockets are not regular files;
            // the first name found is kept.
            const QStringList names = lobbyDir.entryList({QStringLiteral("mjwin-*")}, QDir::System);
            if (!names.isEmpty())
                m_lobbyEndpoint = lobbyDir.filePath(names.first());
            return !m_lobbyEndpoint.isEmpty() || Ended(m_lobby);
        },
        HelperStartMs);
    if (!up || m_lobbyEndpoint.isEmpty()) {
        error = QStringLiteral("the lobby did not start listening; its output:\n%1").arg(ReadText(out));
        return false;
    }
    return true;
}

bool StartupWorld::PrepareRunFolder(const QString& folder, QString& error) const
{
    const QDir dir(folder);
    // An existing folder is refused, so nothing left by an earlier run can be found there.
    if (dir.exists() || !QDir().mkpath(folder)) {
        error = QStringLiteral("cannot make a fresh %1").arg(folder);
        return false;
    }
    // The link keeps the endpoint's own file name, so the run finds the lobby under the same name
    // in its own folder.
    const QString link = dir.filePath(QFileInfo(m_lobbyEndpoint).fileName());
    if (!QFile::link(m_lobbyEndpoint, link)) {
        error = QStringLiteral("cannot link %1 to the lobby's endpoint").arg(link);
        return false;
    }
    return true;
}

int StartupWorld::ConnectionsOpened() const
{
    static const QRegularExpression opened(QStringLiteral("^connection \\d+ opened"),
                                           QRegularExpression::MultilineOption);
    const QString log = ReadText(QDir(m_folder).filePath(QStringLiteral("table-server.log")));
    int count = 0;
    // Each line beginning "connection N opened" counts once, however many the log holds.
    for (auto it = opened.globalMatch(log); it.hasNext(); it.next())
        ++count;
    return count;
}

bool StartupWorld::CheckAfterRun(int connections, QString& error)
{
    const QDir folder(m_folder);
    // The wait's result is kept but checked last, so a helper that has ended is reported ahead of
    // a wrong count.
    const bool seen = WaitUntil([&] { return ConnectionsOpened() >= connections; }, ConnectionLogMs);
    if (Ended(m_server)) {
        error = Exited(m_server, QStringLiteral("the table server"),
                       ReadText(folder.filePath(QStringLiteral("table-server.log")))
                           + ReadText(folder.filePath(QStringLiteral("table-server.err"))));
        return false;
    }
    if (Ended(m_lobby)) {
        error = Exited(m_lobby, QStringLiteral("the lobby"), ReadText(folder.filePath(QStringLiteral("lobby.out"))));
        return false;
    }
    // The count must match exactly: with 3 runs, a log showing 4 connections fails just as one
    // showing 2 does.
    if (!seen || ConnectionsOpened() != connections) {
        error = QStringLiteral("the table server saw %1 connections after %2 runs of the program")
                    .arg(ConnectionsOpened())
                    .arg(connections);
        return false;
    }
    return true;
}
