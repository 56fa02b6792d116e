// Whole-program start-up: the table client against a bare Qt Widgets window
// and one that draws a line of Chinese text, each started from nothing and
// timed to its first painted frame, with its peak resident memory. Runs go in
// rounds of one each so that a machine busier at one moment weighs on all
// alike.
//
//   startup-bench [--rounds N] [--time-limit MS] [--keep]

#include "measured_run.h"
#include "startup_world.h"

#include "app/first_paint_exit.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// Rounds measured after the warm-up; ReadOptions accepts only 1 to MaxRounds.
constexpr int DefaultRounds = 15;
constexpr int MaxRounds = 10000;
// Not counted: the first runs find the libraries and pictures off the page cache.
constexpr int WarmUpRounds = 1;
// A run stuck in a message box never paints its window; it is killed after this.
constexpr int DefaultTimeLimitMs = 10000;
// The client's median over the reference subject's median must be at most this for the target to
// be reported as met, for both start-up time and peak RSS.
constexpr double TargetRatio = 1.5;
constexpr double KiBPerMiB = 1024.0;

// The design size: the client takes its full-size window, as large as the bare one.
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
// The instance lock's file, in the run's temporary folder.
const char InstanceLockFile[] = "mahjong-table.lock";

// One program under test; measures gains one entry per counted run, and the warm-up round's
// entries are cleared afterwards.
struct Subject {
    QString name;
    QString folderName;
    QString program;
    QStringList arguments;
    bool tableClient = false;
    std::vector<RunMeasure> measures;
    // Set by Verdict on each counted run, so the report shows the last counted run's painted size.
    QString paintedSize;
};

QTextStream& out()
{
    // Function-local statics, so each stream is made on first use and shared by every later call.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty text, which Verdict treats as no marker and
    // HeldItsLock as a lock naming no pid.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The client reached its first paint as the only instance: the lock in its
// own temporary folder names it.
bool HeldItsLock(const QString& folder, qint64 pid)
{
    const QString lock = ReadText(QDir(folder).filePath(QLatin1String(InstanceLockFile)));
    // Only the lock file's first line is compared, trimmed, with the pid as decimal text; any
    // later lines are ignored.
    return lock.section(QLatin1Char('\n'), 0, 0).trimmed() == QString::number(pid);
}

// Why the run does not count, or an empty text when it does.
QString Verdict(const RunMeasure& measure, const QString& stdoutText, Subject& subject, const QString& folder,
                int timeLimitMs)
{
    // Checks go from the coarsest failure to the finest: a timed-out or signalled run has no exit
    // status to judge, and a non-zero status is reported before the marker is looked for.
    if (measure.timedOut)
        return QStringLiteral("no first paint within %1 ms; killed").arg(timeLimitMs);
    if (!measure.exited)
        return QStringLiteral("ended by signal %1").arg(measure.signal);
    if (measure.exitStatus != 0)
        return QStringLiteral("exit status %1").arg(measure.exitStatus);
    // The marker must fill a whole line of stdout, followed by a space and a size such as
    // 1024x768; the multiline option lets it match any line, and being static the pattern is built
    // once.
    static const QRegularExpression marker(QStringLiteral("^%1 (\\d+x\\d+)$").arg(QLatin1String(FirstPaintMarker)),
                                           QRegularExpression::MultilineOption);
    const QRegularExpressionMatch painted = marker.match(stdoutText);
    if (!painted.hasMatch())
        return QStringLiteral("exited before its first paint (a start-up failure: launch line, lobby window...)");
    // Only the table client takes the instance lock, so the bare windows skip this check.
    if (subject.tableClient && !HeldItsLock(folder, measure.pid))
        return QStringLiteral("painted without holding its own instance lock");
    subject.paintedSize = painted.captured(1);
    return {};
}

// Prepares a fresh folder, runs the subject with TMPDIR pointed at it and stores the measure only
// if the run counts; otherwise it prints why, with the run's stdout and stderr, and returns false.
bool RunOnce(Subject& subject, const QString& folder, StartupWorld& world, const QProcessEnvironment& environment,
             int timeLimitMs, int& clientRuns)
{
    QString error;
    if (!world.PrepareRunFolder(folder, error)) {
        err() << "startup-bench: " << error << Qt::endl;
        return false;
    }
    QProcessEnvironment runEnvironment = environment;
    // Its own lock, window names and Qt runtime folder: no run meets another's.
    runEnvironment.insert(QStringLiteral("TMPDIR"), folder);
    const QDir dir(folder);
    const RunRequest request{subject.program,
                             subject.arguments,
                             runEnvironment.toStringList(),
                             dir.filePath(QStringLiteral("stdout.txt")),
                             dir.filePath(QStringLiteral("stderr.txt")),
                             timeLimitMs};
    const std::optional<RunMeasure> measure = RunAndMeasure(request, error);
    if (!measure) {
        err() << "startup-bench: " << subject.name << ": " << error << Qt::endl;
        return false;
    }
    QString verdict = Verdict(*measure, ReadText(request.stdoutFile), subject, folder, timeLimitMs);
    // clientRuns rises only for client runs that passed Verdict, warm-up included, so
    // CheckAfterRun sees 1, 2, 3 and so on; a failed check becomes the verdict.
    if (verdict.isEmpty() && subject.tableClient && !world.CheckAfterRun(++clientRuns, error))
        verdict = error;
    if (!verdict.isEmpty()) {
        err() << "startup-bench: " << subject.name << " (" << folder << "): " << verdict << "\n--- stdout\n"
              << ReadText(request.stdoutFile) << "--- stderr\n"
              << ReadText(request.stderrFile) << Qt::endl;
        return false;
    }
    subject.measures.push_back(*measure);
    return true;
}

struct Options {
    int rounds = DefaultRounds;
    int timeLimitMs = DefaultTimeLimitMs;
    bool keep = false;
};

// Runs the rounds (each subject once), the warm-up first; false (having said
// why) when a run does not count.
bool MeasureRounds(const std::vector<Subject*>& subjects, StartupWorld& world, const QProcessEnvironment& environment,
                   const QDir& runs, const Options& options)
{
    int clientRuns = 0;
    // Round 0 is the warm-up while WarmUpRounds is 1, so with the default 15 rounds the loop runs
    // 16 times.
    for (int round = 0; round < WarmUpRounds + options.rounds; ++round) {
        // Who goes first turns, so that none always meets another's leftovers.
        std::vector<Subject*> order = subjects;
        // With bare, text, client: round 0 runs them in that order, round 1 starts at text, round
        // 2 at client, and round 3 is back at bare.
        std::rotate(order.begin(), order.begin() + round % static_cast<int>(order.size()), order.end());
        for (Subject* subject : order) {
            // Named by round and subject, such as 0-bare or 3-client, so every run has its own
            // folder.
            const QString folder = runs.filePath(QStringLiteral("%1-%2").arg(round).arg(subject->folderName));
            if (!RunOnce(*subject, folder, world, environment, options.timeLimitMs, clientRuns))
                return false;
            if (!options.keep)
                QDir(folder).removeRecursively();
        }
        // The warm-up's measures are dropped, but a failure during it still abandons the whole
        // measurement.
        if (round < WarmUpRounds) {
            for (Subject* subject : subjects)
                subject->measures.clear();
        }
    }
    return true;
}

// Sorts a copy; an odd count gives the middle value, an even count the mean of the two middle
// ones, so 10, 20, 30, 40 gives 25. The list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<double> Values(const Subject& subject, double (*of)(const RunMeasure&))
{
    std::vector<double> values;
    for (const RunMeasure& measure : subject.measures)
        values.push_back(of(measure));
    return values;
}

// The medians and extremes of each subject, then the client's ratio to the
// reference the target is set against and, for the record, to the other.
void ReportQuantity(const QString& quantity, const QString& unit, const Subject& reference, const Subject& other,
                    const Subject& client, double (*of)(const RunMeasure&))
{
    // Once MeasureRounds has succeeded, each subject has options.rounds measures, at least one, so
    // Median and minmax_element never see an empty list.
    for (const Subject* subject : {&other, &reference, &client}) {
        const std::vector<double> values = Values(*subject, of);
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        out() << QStringLiteral("median %1, %2: %3 %4 (min %5, max %6)\n")
                     .arg(quantity, subject->name)
                     .arg(Median(values), 0, 'f', 1)
                     .arg(unit)
                     .arg(*low, 0, 'f', 1)
                     .arg(*high, 0, 'f', 1);
    }
    // A client median of 120 ms against a reference median of 100 ms gives 1.20, at most 1.5 and
    // so reported as met.
    const double ratio = Median(Values(client, of)) / Median(Values(reference, of));
    out() << QStringLiteral("%1 ratio (%2 / %3): %4, target <= %5: %6\n")
                 .arg(quantity, client.name, reference.name)
                 .arg(ratio, 0, 'f', 2)
                 .arg(TargetRatio, 0, 'f', 1)
                 .arg(ratio <= TargetRatio ? QStringLiteral("met") : QStringLiteral("NOT met"));
    // Printed for comparison only; no target is judged against the other subject.
    out() << QStringLiteral("%1 ratio (%2 / %3): %4\n")
                 .arg(quantity, client.name, other.name)
                 .arg(Median(Values(client, of)) / Median(Values(other, of)), 0, 'f', 2);
}

std::optional<Options> ReadOptions(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the table client and a bare Qt window from start to first paint, offscreen."));
    parser.addHelpOption();
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Measured rounds (each program once)."),
                                         QStringLiteral("N"), QString::number(DefaultRounds));
    const QCommandLineOption limitOption(QStringLiteral("time-limit"),
                                         QStringLiteral("Longest a run may take to its first paint."),
                                         QStringLiteral("MS"), QString::number(DefaultTimeLimitMs));
    const QCommandLineOption keepOption(QStringLiteral("keep"),
                                        QStringLiteral("Keep the run folders and the helpers' logs."));
    parser.addOptions({roundsOption, limitOption, keepOption});
    // On --help or an unknown option, process prints the help or the error and ends the program
    // itself.
    parser.process(app);
    Options options;
    bool roundsOk = false;
    bool limitOk = false;
    options.rounds = parser.value(roundsOption).toInt(&roundsOk);
    options.timeLimitMs = parser.value(limitOption).toInt(&limitOk);
    options.keep = parser.isSet(keepOption);
    // toInt leaves the ok flag false on non-numeric text; both values must also be in range before
    // any run starts.
    if (!roundsOk || options.rounds < 1 || options.rounds > MaxRounds || !limitOk || options.timeLimitMs < 1) {
        err() << "startup-bench: --rounds takes 1 to " << MaxRounds << ", --time-limit a positive number" << Qt::endl;
        return std::nullopt;
    }
    return options;
}

bool WriteScreenConfig(const QString& path)
{
    // A JSON screen list for Qt's offscreen platform, one screen of the design size; main hands
    // its path over through QT_QPA_PLATFORM.
    const QString config =
        QStringLiteral(R"({ "screens": [ { "name": "bench", "x": 0, "y": 0, "width": %1, "height": %2 } ] })")
            .arg(ScreenWidth)
            .arg(ScreenHeight);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(config.toUtf8()) == config.toUtf8().size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<Options> options = ReadOptions(app);
    // Exit code 2 for bad options, 1 for failures after that.
    if (!options)
        return 2;

    QTemporaryDir base;
    if (!base.isValid()) {
        err() << "startup-bench: no temporary folder: " << base.errorString() << Qt::endl;
        return 1;
    }
    // Kept after a failure, for what the runs and helpers left there.
    base.setAutoRemove(false);
    const QString screenConfig = base.filePath(QStringLiteral("screen.json"));
    if (!WriteScreenConfig(screenConfig)) {
        err() << "startup-bench: cannot write " << screenConfig << Qt::endl;
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screenConfig);
    // Asks the programs to quit at their first paint, so the wall time, which ends when the parent
    // collects the exit, covers start-up to first paint.
    environment.insert(QStringLiteral("MJ_EXIT_AT_FIRST_PAINT"), QStringLiteral("1"));

    // Built from the three paths given here and the shared environment; Start must succeed before
    // any run, since the launch line needs the world's port.
    StartupWorld world({QStringLiteral(MJ_TABLE_SERVER), QStringLiteral(MJ_SERVER_SCRIPT),
                        QStringLiteral(MJ_DEV_LOBBY)},
                       base.filePath(QStringLiteral("world")), environment);
    if (QString error; !world.Start(error)) {
        err() << "startup-bench: " << error << "\nleft in " << base.path() << Qt::endl;
        return 1;
    }

    // Only the port is filled in here, from the started world.
    const QString launchLine =
        QStringLiteral("player1$secret$127.0.0.1$%1$一号桌$0$$0$$$0$$$0$$").arg(world.port());
    // In field order: name, folder name, program, arguments, tableClient, then empty measures and
    // paintedSize; both bare subjects run one program, text differing only by --text.
    Subject bare{QStringLiteral("bare window"), QStringLiteral("bare"), QStringLiteral(MJ_BARE_WINDOW), {}, false,
                 {}, {}};
    Subject text{QStringLiteral("bare window with Chinese text"),
                 QStringLiteral("text"),
                 QStringLiteral(MJ_BARE_WINDOW),
                 {QStringLiteral("--text")},
                 false,
                 {},
                 {}};
    Subject client{QStringLiteral("table client"), QStringLiteral("client"), QStringLiteral(MJ_PROGRAM),
                   {launchLine}, true, {}, {}};
    // Given as bare, text, client, which sets round 0's order.
    if (!MeasureRounds({&bare, &text, &client}, world, environment, QDir(base.filePath(QStringLiteral("runs"))),
                       *options)) {
        err() << "startup-bench: measure abandoned; everything is in " << base.path() << Qt::endl;
        return 1;
    }

    out() << QStringLiteral("%1 rounds after %2 warm-up round(s), offscreen on a %3x%4 screen; "
                            "first paint at %5 (%6), %7 (%8), %9 (%10)\n")
                 .arg(options->rounds)
                 .arg(WarmUpRounds)
                 .arg(ScreenWidth)
                 .arg(ScreenHeight)
                 .arg(bare.paintedSize, bare.name, text.paintedSize, text.name, client.paintedSize, client.name);
    // text is the reference the target is judged against, and bare the other, reported for
    // comparison.
    ReportQuantity(QStringLiteral("start-up time"), QStringLiteral("ms"), text, bare, client,
                   [](const RunMeasure& measure) { return measure.wallMs; });
    // ru_maxrss is in KiB on Linux, so dividing by 1024 gives MiB.
    ReportQuantity(QStringLiteral("peak RSS"), QStringLiteral("MiB"), text, bare, client,
                   [](const RunMeasure& measure) { return double(measure.peakRssKiB) / KiBPerMiB; });
    if (options->keep)
        out() << "runs and logs kept in " << base.path() << "\n";
    else
        base.remove();
    out().flush();
    return 0;
}
