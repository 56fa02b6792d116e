#include "measured_run.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double NsPerMs = 1e6;

// posix_spawn wants null-terminated arrays of C strings.
std::vector<char*> CStrings(QByteArrayList& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(size_t(strings.size()) + 1);
    for (QByteArray& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

QString SystemError(const char* what, int code)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(code)));
}

// Waits until the child has ended or the time is up; false on time-out.
bool WaitForEnd(int pidfd, const QElapsedTimer& started, int timeLimitMs)
{
    for (;;) {
        const qint64 left = timeLimitMs - started.elapsed();
        if (left <= 0)
            return false;
        pollfd entry{pidfd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, int(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return true;  // let wait4 block instead of guessing
    }
}

class SpawnFiles {
public:
    SpawnFiles() { posix_spawn_file_actions_init(&m_actions); }
    ~SpawnFiles() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnFiles(const SpawnFiles&) = delete;
    SpawnFiles& operator=(const SpawnFiles&) = delete;

    bool Open(int fd, const QByteArray& path, int flags)
    {
        return posix_spawn_file_actions_addopen(&m_actions, fd, path.constData(), flags, 0644) == 0;
    }
    const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

} // namespace

std::optional<RunMeasure> RunAndMeasure(const RunRequest& request, QString& error)
{
    const QByteArray path = QFile::encodeName(request.program);
    QByteArrayList arguments{path};
    for (const QString& argument : request.arguments)
        arguments.append(argument.toLocal8Bit());
    QByteArrayList environment;
    for (const QString& entry : request.environment)
        environment.append(entry.toLocal8Bit());
    std::vector<char*> argv = CStrings(arguments);
    std::vector<char*> envp = CStrings(environment);

    // The file names outlive the spawn: the actions keep only pointers.
    const QByteArray stdoutPath = QFile::encodeName(request.stdoutFile);
    const QByteArray stderrPath = QFile::encodeName(request.stderrFile);
    SpawnFiles files;
    const int outFlags = O_WRONLY | O_CREAT | O_TRUNC;
    if (!files.Open(STDIN_FILENO, "/dev/null", O_RDONLY) || !files.Open(STDOUT_FILENO, stdoutPath, outFlags)
        || !files.Open(STDERR_FILENO, stderrPath, outFlags)) {
        error = QStringLiteral("cannot set up the child's files");
        return std::nullopt;
    }

    QElapsedTimer started;
    started.start();
    pid_t pid = 0;
    if (const int code = posix_spawn(&pid, path.constData(), files.get(), nullptr, argv.data(), envp.data())) {
        error = SystemError("posix_spawn", code);
        return std::nullopt;
    }
    RunMeasure measure;
    measure.pid = pid;
    // Without a handle to wait on there is no time limit: a child stuck in a
    // dialog would hang the benchmark, so it is not let run at all.
    // Through syscall(): glibc 2.36's header for the wrapper is not C++-ready.
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    const int pidfdError = errno;
    if (pidfd >= 0) {
        measure.timedOut = !WaitForEnd(pidfd, started, request.timeLimitMs);
        ::close(pidfd);
    }
    if (pidfd < 0 || measure.timedOut)
        ::kill(pid, SIGKILL);

    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            error = SystemError("wait4", errno);
            return std::nullopt;
        }
    }
    measure.wallMs = double(started.nsecsElapsed()) / NsPerMs;
    if (pidfd < 0) {
        error = SystemError("pidfd_open", pidfdError);
        return std::nullopt;
    }
    measure.peakRssKiB = usage.ru_maxrss;  // kibibytes on Linux
    measure.exited = WIFEXITED(status);
    measure.exitStatus = measure.exited ? WEXITSTATUS(status) : 0;
    measure.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return measure;
}
