/*
 * Makes each sound by running external programs, then checks the files they write. RunProgram runs
 * one program with a time limit and turns any failure into a message. MakeVoice speaks a text with
 * espeak-ng, trims it with sox and speeds it up if long, then checks it and makes its link names;
 * MakeEffect runs a recipe's sox steps in order. RunInParallel runs such tasks on a thread pool
 * and gathers their failures, and every sox run is given -R.
 */
#include "sound_jobs.h"

#include "wav_file.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QThreadPool>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// Each program run gets 60 seconds; one still running after that is killed and reported as failed.
constexpr int ProgramTimeoutMs = 60'000;
constexpr int SpeechWordsPerMinute = 210;
// A voice longer than this is sped up to FittedVoiceSeconds, keeping its pitch.
constexpr double LongestUnfittedSeconds = 1.8;
// A trimmed voice of 2.4 s plays at 2.4 / 1.7 = 1.412 times speed, ending near 1.7 s. One of 1.8 s
// or less is kept as it is, and both stay under MaxVoiceSeconds.
constexpr double FittedVoiceSeconds = 1.7;
// sox seeds its noise and dither afresh each run unless told: a rebuild makes the same files.
constexpr char Repeatable[] = "-R";


// sox applies these output options to the file that follows them: 16 kHz, mono, 16-bit samples.
QStringList voiceFormat(const QString& file)
{
    return {QStringLiteral("-r"), QString::number(VoiceRate), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
            QStringLiteral("16"), file};
}

// Checks a finished file; a voice must also be short enough.
QString checkFile(const QString& file, double maxSeconds)
{
    QString error;
    const std::optional<WavInfo> info = ReadWavFile(file, &error);
    if (!info)
        return QStringLiteral("%1: %2").arg(file, error);
    if (info->peak < MinAudiblePeak)
        return QStringLiteral("%1: silent (peak %2)").arg(file).arg(info->peak);
    // A maxSeconds of 0 turns the length check off. Otherwise the length must stay strictly under
    // the limit, so a voice of exactly 2.0 s fails.
    if (maxSeconds > 0 && info->seconds >= maxSeconds)
        return QStringLiteral("%1: %2 s long").arg(file).arg(info->seconds);
    return QString();
}

// The same recording under another name: a hard link, or a copy where the
// file system has none.
QString linkFile(const QString& file, const QString& link)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path from = QFile::encodeName(file).toStdString();
    const fs::path to = QFile::encodeName(link).toStdString();
    // The old link is removed first, as create_hard_link fails when the target exists. This call's
    // error is overwritten by the next call.
    fs::remove(to, error);
    fs::create_hard_link(from, to, error);
    if (error)
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return error ? QStringLiteral("%1: %2").arg(link, QString::fromStdString(error.message())) : QString();
}

} // namespace

QString RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Standard error is merged into standard output, so a failing program's message is what
    // readAll returns below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(ProgramTimeoutMs);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return QString();
    // waitForFinished returns false both on timeout and when the program never started.
    if (!finished)
        process.kill();
    // When the program printed nothing, errorString gives the reason, such as a program that
    // failed to start.
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return QStringLiteral("%1 %2 failed: %3").arg(program, arguments.join(QLatin1Char(' ')),
                                                   output.isEmpty() ? process.errorString() : output);
}

QString MakeVoice(const SoundPrograms& programs, const VoiceJob& job, const QString& workFile)
{
    // Both intermediate names derive from the task's own work file, so parallel voices never
    // overwrite each other's files.
    const QString spoken = workFile + QStringLiteral(".spoken.wav");
    const QString trimmed = workFile + QStringLiteral(".trimmed.wav");
    // -b 1: the text is UTF-8 whatever the locale.
    QString error = RunProgram(programs.espeak, {QStringLiteral("-b"), QStringLiteral("1"), QStringLiteral("-v"), job.voice,
                                                 QStringLiteral("-s"), QString::number(SpeechWordsPerMinute),
                                                 QStringLiteral("-p"), QString::number(job.pitch), QStringLiteral("-w"),
                                                 spoken, job.text});
    // The silence espeak-ng leaves before and after the words goes.
    if (error.isEmpty()) {
        // silence 1 0.01 0.5% cuts the leading quiet; reversing, cutting again and reversing back
        // removes the trailing quiet. gain -n -1 normalises the peak to -1 dBFS. Splitting on
        // spaces works because no argument contains one.
        error = RunProgram(programs.sox, QStringList{QLatin1String(Repeatable), spoken} + voiceFormat(trimmed)
                                             + QStringLiteral("silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse gain -n -1")
                                                   .split(QLatin1Char(' ')));
    }
    if (!error.isEmpty())
        return error;

    const std::optional<WavInfo> info = ReadWavFile(trimmed, &error);
    if (!info)
        return QStringLiteral("%1: %2").arg(trimmed, error);
    // The old file is removed first, since QFile::rename does not overwrite an existing target.
    QFile::remove(job.file);
    if (info->seconds > LongestUnfittedSeconds) {
        error = RunProgram(programs.sox, QStringList{QLatin1String(Repeatable), trimmed} + voiceFormat(job.file)
                                             + QStringList{QStringLiteral("tempo"), QStringLiteral("-s"),
                                                           QString::number(info->seconds / FittedVoiceSeconds, 'f', 3),
                                                           QStringLiteral("gain"), QStringLiteral("-n"), QStringLiteral("-1")});
    } else if (!QFile::rename(trimmed, job.file)) {
        error = QStringLiteral("cannot move %1 to %2").arg(trimmed, job.file);
    }
    if (error.isEmpty())
        error = checkFile(job.file, MaxVoiceSeconds);
    // Links are made only while no error has happened; the first failing link stops the rest.
    for (const QString& link : job.links) {
        if (error.isEmpty())
            error = linkFile(job.file, link);
    }
    // The intermediates are removed whether the voice succeeded or not; after a rename, trimmed is
    // already gone.
    QFile::remove(spoken);
    QFile::remove(trimmed);
    return error.isEmpty() ? QString() : QStringLiteral("\"%1\" (%2): %3").arg(job.text, job.voice, error);
}

QString MakeEffect(const QString& sox, const EffectRecipe& recipe)
{
    for (const QStringList& step : recipe.steps) {
        // Steps run in order, and the first failure stops the recipe; the final file is checked
        // only after every step has run.
        const QString error = RunProgram(sox, QStringList{QLatin1String(Repeatable)} + step);
        if (!error.isEmpty())
            return error;
    }
    // 0 means effects and the music have no length limit, only the readability and loudness
    // checks.
    return checkFile(recipe.file, 0);
}

QStringList RunInParallel(const QList<std::function<QString()>>& jobs, int threads)
{
    // The mutex guards failures, because tasks append to it from pool threads.
    QMutex mutex;
    QStringList failures;
    // A pool of its own, so the threads limit applies to these jobs alone and waitForDone waits
    // for just them.
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    for (const std::function<QString()>& job : jobs) {
        // The captured references stay valid because waitForDone below returns only when every job
        // has run. Failures are appended in the order the jobs finish.
        pool.start([&job, &mutex, &failures] {
            const QString failure = job();
            if (!failure.isEmpty()) {
                const QMutexLocker lock(&mutex);
                failures.append(failure);
            }
        });
    }
    pool.waitForDone();
    return failures;
}
