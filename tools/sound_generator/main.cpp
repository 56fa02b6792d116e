// Makes the program's sound files into the shared sound folder, and the
// quick-phrase file into the program folder, at build time.

#include "effect_recipes.h"
#include "phrase_file.h"
#include "sound_jobs.h"
#include "voice_catalog.h"
#include "voice_words.h"

#include "protocol/voice_names.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

// At most this many failure messages go to stderr; the final message still reports the count of
// all failures.
constexpr int MaxFailuresShown = 20;

// Prints the message to stderr with the tool's prefix and returns 1, so each error path in main
// can end with return fail(...).
int fail(const QString& message)
{
    QTextStream(stderr) << "sound-generator: " << message << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes the sound files and the quick-phrase file."));
    parser.addHelpOption();
    const QCommandLineOption commonOption(QStringLiteral("common"), QStringLiteral("The shared sound folder."), QStringLiteral("dir"));
    const QCommandLineOption programOption(QStringLiteral("program"), QStringLiteral("The program folder (chat.ini)."), QStringLiteral("dir"));
    const QCommandLineOption phrasesOption(QStringLiteral("phrases"), QStringLiteral("The UTF-8 source of chat.ini."), QStringLiteral("file"));
    const QCommandLineOption stampOption(QStringLiteral("stamp"), QStringLiteral("Written when everything is made."), QStringLiteral("file"));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"), QStringLiteral("Parallel jobs (default: the processors)."), QStringLiteral("n"));
    parser.addOptions({commonOption, programOption, phrasesOption, stampOption, jobsOption});
    // process() handles --help and unknown options itself, before the required options are
    // checked.
    parser.process(app);
    if (!parser.isSet(commonOption) || !parser.isSet(programOption) || !parser.isSet(phrasesOption))
        return fail(QStringLiteral("--common, --program and --phrases are required"));

    QElapsedTimer clock;
    clock.start();
    const QString stamp = parser.value(stampOption);
    // The old stamp is removed before any work, so a run that fails at any later step leaves no
    // stamp from an earlier success.
    if (!stamp.isEmpty())
        QFile::remove(stamp);

    bool jobsOk = true;
    // A --jobs value that does not parse clears jobsOk. "--jobs 0" parses but is rejected by the
    // jobs < 1 test below.
    const int jobs = parser.isSet(jobsOption) ? parser.value(jobsOption).toInt(&jobsOk) : QThread::idealThreadCount();
    if (!jobsOk || jobs < 1)
        return fail(QStringLiteral("--jobs wants a positive number"));

    // findExecutable searches PATH and returns an empty string when a program is missing, which
    // the next test turns into a failure.
    SoundPrograms programs{QStandardPaths::findExecutable(QStringLiteral("espeak-ng")),
                           QStandardPaths::findExecutable(QStringLiteral("sox"))};
    if (programs.espeak.isEmpty() || programs.sox.isEmpty())
        return fail(QStringLiteral("espeak-ng and sox are needed to make the sounds; scripts/setup installs them"));

    const QString common = QDir(parser.value(commonOption)).absolutePath();
    const QString program = QDir(parser.value(programOption)).absolutePath();
    // The three sound folders under the common folder are made up front, so no task has to create
    // the folder it writes into.
    for (const QString& folder : {QString::fromLatin1(MusicFolder), QString::fromLatin1(DialectVoiceFolder),
                                  QString::fromLatin1(MandarinVoiceFolder)}) {
        if (!QDir().mkpath(common + QLatin1Char('/') + folder))
            return fail(QStringLiteral("cannot make %1/%2").arg(common, folder));
    }
    if (!QDir().mkpath(program))
        return fail(QStringLiteral("cannot make %1").arg(program));

    // The phrase file is installed first and then read back from its installed copy, so the spoken
    // phrases are the ones the client will list. Each step runs only while error is still empty.
    const QString phraseFile = program + QLatin1Char('/') + QLatin1String(PhraseFileName);
    QStringList voicePhrases;
    QStringList textPhrases;
    QString error = InstallPhraseFile(parser.value(phrasesOption), phraseFile);
    if (error.isEmpty())
        error = ReadPhrases(phraseFile, QString::fromLatin1(VoicePhraseSection), &voicePhrases);
    if (error.isEmpty())
        error = ReadPhrases(phraseFile, QString::fromLatin1(TextPhraseSection), &textPhrases);
    if (!error.isEmpty())
        return fail(error);

    // Intermediate files go in this temporary folder, which is removed with its contents when work
    // goes out of scope at the end of main.
    QTemporaryDir work;
    if (!work.isValid())
        return fail(QStringLiteral("no temporary folder: %1").arg(work.errorString()));

    const QList<VoiceJob> voices = VoiceJobs(common, SpokenEndings(voicePhrases));
    const QList<EffectRecipe> effects =
        EffectRecipes(programs.sox, common + QLatin1Char('/') + QLatin1String(MusicFolder), work.path());
    // Each task returns its failure or an empty string. Tasks capture programs, effects and voices
    // by reference; these stay alive because RunInParallel waits for every task before returning.
    QList<std::function<QString()>> tasks;
    // The music takes longest: it starts first.
    for (const EffectRecipe& effect : effects)
        tasks.append([&programs, &effect] { return MakeEffect(programs.sox, effect); });
    for (qsizetype i = 0; i < voices.size(); ++i) {
        // Each voice gets its own work file name (voice0, voice1 and so on), so parallel tasks
        // never share intermediate files.
        const QString workFile = work.filePath(QStringLiteral("voice%1").arg(i));
        tasks.append([&programs, &voice = voices[i], workFile] { return MakeVoice(programs, voice, workFile); });
    }
    const QStringList failures = RunInParallel(tasks, jobs);
    if (!failures.isEmpty()) {
        // With 35 failures, only the first 20 are printed, and the message below still reports 35.
        for (const QString& failure : failures.first(std::min<qsizetype>(failures.size(), MaxFailuresShown)))
            QTextStream(stderr) << failure << Qt::endl;
        return fail(QStringLiteral("%1 of %2 sounds failed").arg(failures.size()).arg(tasks.size()));
    }

    qsizetype names = 0;
    // Each recording counts once, plus once per link. VoiceJobs gives every job one link, so names
    // is twice voices.
    for (const VoiceJob& voice : voices)
        names += 1 + voice.links.size();
    // Elapsed milliseconds become seconds with one decimal, so 12345 ms prints as 12.3.
    const QString summary = QStringLiteral("%1 effects, %2 voice recordings under %3 names, %4 quick phrases; %5 jobs, %6 s")
                                .arg(effects.size()).arg(voices.size()).arg(names).arg(voicePhrases.size()).arg(jobs)
                                .arg(clock.elapsed() / 1000.0, 0, 'f', 1);
    if (!stamp.isEmpty()) {
        QSaveFile file(stamp);
        // QSaveFile writes to a temporary file and renames it on commit, so the stamp appears only
        // when complete.
        if (!file.open(QIODevice::WriteOnly) || file.write(summary.toUtf8() + '\n') < 0 || !file.commit())
            return fail(QStringLiteral("cannot write %1").arg(stamp));
    }
    QTextStream(stdout) << "sound-generator: " << summary << Qt::endl;
    return 0;
}
