#include "protocol/frame.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

// A run's start on a loaded machine: a display, two servers, lobbies and
// clients under the sanitizers.
constexpr int RunStartMs = 180000;
// The run ends everything it started and waits for it.
constexpr int RunEndMs = 60000;
// A process ended by a signal may linger a moment in the process table.
constexpr int GoneMs = 5000;
constexpr int PollMs = 5;

// A live process of the machine, as /proc tells it.
struct LiveProcess {
    qint64 pid = 0;
    qint64 parent = 0;
    qint64 group = 0;
    QString command;
};

std::vector<LiveProcess> LiveProcesses()
{
    std::vector<LiveProcess> processes;
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(u"/proc/%1/stat"_s.arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state parent group ...": the name may hold anything.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 3 || fields[0] == "Z" || fields[0] == "X")
            continue;
        QFile cmdline(u"/proc/%1/cmdline"_s.arg(pid));
        QString command;
        if (cmdline.open(QIODevice::ReadOnly))
            command = QString::fromUtf8(cmdline.readAll().replace('\0', ' ')).trimmed();
        processes.push_back({pid, fields[1].toLongLong(), fields[2].toLongLong(), command});
    }
    return processes;
}

// The processes of a group, and those below this test: a process whose
// parent ended comes to the test, which takes in orphans.
std::vector<LiveProcess> ProcessesLeft(qint64 group)
{
    const std::vector<LiveProcess> processes = LiveProcesses();
    std::map<qint64, qint64> parents;
    for (const LiveProcess& process : processes)
        parents[process.pid] = process.parent;
    const qint64 self = ::getpid();
    std::vector<LiveProcess> left;
    for (const LiveProcess& process : processes) {
        bool below = false;
        for (qint64 up = process.parent; up > 1 && !below; up = parents.count(up) ? parents[up] : 0)
            below = up == self;
        if (process.pid != self && (process.group == group || below))
            left.push_back(process);
    }
    return left;
}

QString Describe(const std::vector<LiveProcess>& processes)
{
    QStringList lines;
    for (const LiveProcess& process : processes)
        lines << u"%1 (group %2): %3"_s.arg(process.pid).arg(process.group).arg(process.command);
    return lines.join(u'\n');
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(PollMs);
    }
    return true;
}

// scripts/run as a person starts it from a terminal: in a process group of
// its own, here with no display, and without set-up or build, playing this
// build's programs; its temporary folders land in the test's folder temp.
class ScriptRun {
public:
    ScriptRun(const QStringList& arguments, const QString& temp)
        : m_temp(temp)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(u"TMPDIR"_s, m_temp);
        environment.insert(u"MJ_RUN_BUILD_DIR"_s, QStringLiteral(MJ_BUILD_DIR));
        m_script.setProcessEnvironment(environment);
        m_script.setProcessChannelMode(QProcess::MergedChannels);
        m_script.setChildProcessModifier([] { ::setpgid(0, 0); });
        m_script.start(QStringLiteral(MJ_RUN_SCRIPT), arguments);
        if (m_script.waitForStarted(10000))
            m_group = m_script.processId();
    }

    ~ScriptRun()
    {
        // A run whose moment passed unseen ends as asked; whatever a failed
        // run left is killed, so that the next case starts clean.
        if (Running()) {
            Terminate();
            m_script.waitForFinished(RunEndMs);
        }
        if (m_group > 0)
            ::kill(static_cast<pid_t>(-m_group), SIGKILL);
        for (const LiveProcess& process : ProcessesLeft(m_group))
            ::kill(static_cast<pid_t>(process.pid), SIGKILL);
        m_script.waitForFinished(5000);
    }

    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    bool Started() const { return m_group > 0; }

    // The run's log folder, as printed, or before that the only one made in
    // its TMPDIR (mktemp's name).
    QString LogFolder()
    {
        static const QRegularExpression printed(u"^logs in (.+):$"_s, QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = printed.match(Output());
        if (match.hasMatch())
            return match.captured(1);
        const QStringList found = QDir(m_temp).entryList({u"mahjong-run.*"_s}, QDir::Dirs);
        return found.size() == 1 ? QDir(m_temp).filePath(found.first()) : QString();
    }

    bool HasLog(const QString& name)
    {
        const QString folder = LogFolder();
        return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(name));
    }

    QString Log(const QString& name)
    {
        const QString folder = LogFolder();
        QFile file(QDir(folder).filePath(name));
        if (folder.isEmpty() || !file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    // What the script printed so far.
    QString Output()
    {
        // No event loop runs: what has come is taken in here.
        if (m_script.state() == QProcess::Running)
            m_script.waitForReadyRead(0);
        m_output += QString::fromUtf8(m_script.readAll());
        return m_output;
    }

    bool Running() const { return m_script.state() == QProcess::Running; }

    // Ctrl-C in the run's terminal.
    void Interrupt() const { ::kill(static_cast<pid_t>(-m_group), SIGINT); }
    void Terminate() const { ::kill(static_cast<pid_t>(m_group), SIGTERM); }

    bool WaitForEnd()
    {
        const bool ended = m_script.waitForFinished(RunEndMs);
        Output();
        return ended;
    }

    // The processes the run left behind, once gone ones have left the table.
    std::vector<LiveProcess> ProcessesLeftBehind() const
    {
        WaitFor([&] { return ProcessesLeft(m_group).empty(); }, GoneMs);
        return ProcessesLeft(m_group);
    }

    // The program folders its clients run from: where the path they were
    // started by lies (a hard link names the folder it is in).
    QSet<QString> ClientFolders() const
    {
        QSet<QString> folders;
        for (const LiveProcess& process : LiveProcesses()) {
            const QString program = QFile::symLinkTarget(u"/proc/%1/exe"_s.arg(process.pid));
            if (process.group == m_group && QFileInfo(program).fileName() == u"mahjong-table"_s)
                folders.insert(QFileInfo(program).path());
        }
        return folders;
    }

    // The virtual X server the run started; none when it has none.
    std::optional<LiveProcess> DisplayServer() const
    {
        for (const LiveProcess& process : LiveProcesses()) {
            if (process.group == m_group && process.command.startsWith(u"Xvfb :"_s))
                return process;
        }
        return std::nullopt;
    }

private:
    QString m_temp;
    QProcess m_script;
    qint64 m_group = 0;
    QString m_output;
};

// The table server's lines for a frame of the command sent to a client: the
// game names the seat when it seats more than one.
QRegularExpression SentFrame(int16_t command)
{
    return QRegularExpression(u"^send( to seat bit \\d+:)? cmd %1 seat"_s.arg(command),
                              QRegularExpression::MultilineOption);
}

qsizetype CountOf(const QString& text, const QRegularExpression& pattern)
{
    qsizetype count = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

enum class Moment {
    ServersStarting, // the relay has started, the table server does not listen yet
    Seated, // every client has been told who sits where
    InTheHand, // tiles dealt and discarded
};

const char* NameOf(Moment moment)
{
    switch (moment) {
    case Moment::ServersStarting:
        return "while the servers start";
    case Moment::Seated:
        return "after seating";
    case Moment::InTheHand:
        return "in the middle of a hand";
    }
    return "?";
}

// Waits for the moment in the run's logs; false when it passed unseen (the
// servers' start is short) or never came.
bool ReachMoment(ScriptRun& run, Moment moment, int clients)
{
    if (moment == Moment::ServersStarting) {
        bool passed = false;
        const bool reached = WaitFor(
            [&] {
                const bool listening = run.Log(u"table-server.log"_s).contains(u"listening on"_s);
                passed = listening || !run.Running();
                return passed || run.HasLog(u"video-relay.log"_s);
            },
            RunStartMs);
        return reached && !passed;
    }
    const QRegularExpression seatNames = SentFrame(CmdSeatName);
    const QRegularExpression deal = SentFrame(CmdDeal);
    const QRegularExpression discard = SentFrame(CmdDiscard);
    return WaitFor(
        [&] {
            if (!run.Running())
                return true;
            const QString log = run.Log(u"table-server.log"_s);
            // A seat-name frame for each of the four seats to each client.
            if (moment == Moment::Seated)
                return CountOf(log, seatNames) >= 4 * clients;
            const qsizetype dealt = log.indexOf(deal);
            return dealt >= 0 && log.indexOf(discard, dealt) >= 0;
        },
        RunStartMs)
        && run.Running();
}

// What is in the folder beside the log folders.
QStringList Leftovers(const QString& folder, const QStringList& logFolders)
{
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& logs : logFolders)
        left.removeAll(QFileInfo(logs).fileName());
    return left;
}

// Everything the run started has ended, its X server too, which took its
// display's lock with it (another run may hold the number since).
void ExpectNothingRunning(ScriptRun& run, const LiveProcess& displayServer)
{
    const std::vector<LiveProcess> left = run.ProcessesLeftBehind();
    EXPECT_TRUE(left.empty()) << "left running:\n" << Describe(left).toStdString();
    bool serverLeft = false;
    for (const LiveProcess& process : LiveProcesses())
        serverLeft |= process.pid == displayServer.pid && process.command == displayServer.command;
    EXPECT_FALSE(serverLeft) << "still running: " << displayServer.command.toStdString();
    const QString number = displayServer.command.section(u' ', 1, 1).mid(1);
    QFile lock(u"/tmp/.X%1-lock"_s.arg(number));
    if (lock.open(QIODevice::ReadOnly)) {
        EXPECT_NE(lock.readAll().trimmed().toLongLong(), displayServer.pid)
            << "the lock of display :" << number.toStdString() << " stays";
    }
}

// Only the log folders of the runs are left in their temporary folder.
void ExpectOnlyLogFolders(const QString& temp, std::vector<ScriptRun*> runs)
{
    QStringList logFolders;
    for (ScriptRun* run : runs) {
        logFolders << run->LogFolder();
        EXPECT_TRUE(QFileInfo(logFolders.last()).isDir()) << "the log folder stays";
    }
    const QStringList left = Leftovers(temp, logFolders);
    EXPECT_TRUE(left.isEmpty()) << "left in the temporary folder: " << left.join(u", "_s).toStdString();
}

// Ctrl-C at each moment, and TERM to the script, ends the relay, the table
// server, the lobbies, every client, tee and the virtual display, and
// removes the run's temporary folders.
void EndAtEveryMoment(const QStringList& arguments, int clients)
{
    // The orphans of the run come to this process, so that none escapes
    // the count by losing its parent.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const struct {
        Moment moment;
        int signal;
    } cases[] = {
        {Moment::ServersStarting, SIGINT},
        {Moment::Seated, SIGINT},
        {Moment::InTheHand, SIGINT},
        {Moment::InTheHand, SIGTERM},
    };
    // The servers' start takes a fraction of a second; a run that lets it
    // pass unseen is tried again.
    constexpr int Tries = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.signal == SIGINT ? "Ctrl-C " : "TERM ") + NameOf(c.moment));
        bool reached = false;
        for (int attempt = 0; attempt < Tries && !reached; ++attempt) {
            QTemporaryDir temp;
            ASSERT_TRUE(temp.isValid());
            ScriptRun run(arguments, temp.path());
            ASSERT_TRUE(run.Started());
            reached = ReachMoment(run, c.moment, clients);
            if (!reached && c.moment != Moment::ServersStarting)
                FAIL() << "the run did not get there; it printed:\n" << run.Output().toStdString();
            if (!reached)
                continue;
            const std::optional<LiveProcess> displayServer = run.DisplayServer();
            ASSERT_TRUE(displayServer) << "no X server of the run's own";
            if (c.signal == SIGINT)
                run.Interrupt();
            else
                run.Terminate();
            ASSERT_TRUE(run.WaitForEnd()) << "the script did not end; it printed:\n" << run.Output().toStdString();
            ExpectNothingRunning(run, *displayServer);
            ExpectOnlyLogFolders(temp.path(), {&run});
        }
        EXPECT_TRUE(reached) << "never saw the table server before it listened";
    }
}

TEST(RunScript, CtrlCOrTermAtAnyMomentEndsEverythingTheTableRunStarted)
{
    EndAtEveryMoment({u"--table"_s, u"2"_s}, 2);
}

TEST(RunScript, CtrlCOrTermAtAnyMomentEndsEverythingTheGameRunStarted)
{
    EndAtEveryMoment({}, 1);
}

// Two runs side by side, started from one terminal's temporary folder, each
// take an address of their own and deal a hand to their own two clients,
// none stopped as a second instance of another's, each client running from
// a program folder no other client uses.
TEST(RunScript, TwoRunsSideBySideEachDealAHandToTheirOwnClients)
{
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    std::vector<std::unique_ptr<ScriptRun>> runs;
    for (int k = 0; k < 2; ++k) {
        runs.push_back(std::make_unique<ScriptRun>(QStringList{u"--table"_s, u"2"_s}, temp.path()));
        ASSERT_TRUE(runs.back()->Started());
    }
    static const QRegularExpression dealtTo(u"^send to seat bit (4|8): cmd %1 seat"_s.arg(CmdDeal),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression address(u"^table server on (127\\.0\\.0\\.\\d+) port"_s,
                                            QRegularExpression::MultilineOption);
    QSet<QString> addresses;
    QSet<QString> folders;
    for (const auto& run : runs) {
        const bool dealt = WaitFor(
            [&] {
                QSet<QString> seats;
                const QString log = run->Log(u"table-server.log"_s);
                for (auto it = dealtTo.globalMatch(log); it.hasNext();)
                    seats.insert(it.next().captured(1));
                return seats.size() == 2 || !run->Running();
            },
            RunStartMs);
        ASSERT_TRUE(dealt && run->Running()) << run->Output().toStdString() << "\ntable server:\n"
                                             << run->Log(u"table-server.log"_s).left(4000).toStdString();
        addresses.insert(address.match(run->Output()).captured(1));
        const QSet<QString> own = run->ClientFolders();
        EXPECT_EQ(own.size(), 2) << QStringList(own.values()).join(u", "_s).toStdString();
        folders.unite(own);
        // Its own lobby heard from its own client.
        EXPECT_FALSE(run->Log(u"lobby.log"_s).isEmpty());
    }
    EXPECT_EQ(addresses.size(), 2);
    EXPECT_EQ(folders.size(), 4) << QStringList(folders.values()).join(u", "_s).toStdString();
    // Checked once both have ended, as a live run lies below this test too.
    std::vector<LiveProcess> displayServers;
    for (const auto& run : runs) {
        const std::optional<LiveProcess> displayServer = run->DisplayServer();
        ASSERT_TRUE(displayServer) << "no X server of the run's own";
        displayServers.push_back(*displayServer);
        run->Terminate();
    }
    for (const auto& run : runs)
        ASSERT_TRUE(run->WaitForEnd()) << run->Output().toStdString();
    for (size_t k = 0; k < runs.size(); ++k)
        ExpectNothingRunning(*runs[k], displayServers[k]);
    ExpectOnlyLogFolders(temp.path(), {runs[0].get(), runs[1].get()});
}

} // namespace
