#include "pulse_server.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace {

// A server that neither answers nor ends in this long has hung. It is no
// measure of how long one takes to start: the wait ends as soon as it
// answers, however busy the machine.
constexpr int HungMs = 120000;
constexpr int PollMs = 50;
constexpr int PactlTimeoutMs = 10000;
constexpr int StopTimeoutMs = 5000;

} // namespace

PulseServer::~PulseServer()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(StopTimeoutMs)) {
        m_daemon.kill();
        m_daemon.waitForFinished(StopTimeoutMs);
    }
}

QProcessEnvironment PulseServer::clientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_folder.filePath(QStringLiteral("native")));
    return environment;
}

QString PulseServer::pactl(const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(clientEnvironment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(PactlTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("pactl did not answer");
    }
    return QString::fromLocal8Bit(process.readAll());
}

bool PulseServer::start(QString& error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        error = QStringLiteral("pulseaudio or pactl is not installed (scripts/setup installs them)");
        return false;
    }
    if (!m_folder.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    // Its home and runtime folder are the temporary one, so it meets no
    // other server's settings, cookie or socket.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PULSE_SERVER"));
    environment.insert(QStringLiteral("HOME"), m_folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    const QString socket = m_folder.filePath(QStringLiteral("native"));
    // -n: no default script, only the two modules; no exit when idle, and
    // --system=false lets root run it as a user's server.
    m_daemon.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                             QStringLiteral("--disallow-exit"), QStringLiteral("--use-pid-file=no"),
                             QStringLiteral("--system=false"), QStringLiteral("--disable-shm=yes"),
                             QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=test_output"),
                             QStringLiteral("-L"),
                             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    if (!m_daemon.waitForStarted()) {
        error = QStringLiteral("pulseaudio did not start: ") + m_daemon.errorString();
        return false;
    }
    const QDeadlineTimer hung(HungMs);
    while (!hung.hasExpired()) {
        if (m_daemon.state() == QProcess::NotRunning) {
            error = QStringLiteral("pulseaudio ended at start:\n") + QString::fromLocal8Bit(m_daemon.readAll());
            return false;
        }
        if (QFileInfo::exists(socket) && pactl({QStringLiteral("info")}).contains(QStringLiteral("Default Sink: test_output")))
            return true;
        QThread::msleep(PollMs);
    }
    error = QStringLiteral("pulseaudio hung, neither answering nor ending:\n") + QString::fromLocal8Bit(m_daemon.readAll());
    return false;
}
