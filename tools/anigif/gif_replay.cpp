// gif-replay FILE...: runs the animated GIF control's pipeline (parse,
// decode, store, compose every frame, mirror, export) over each file, the
// same entry point the fuzz target uses, so a crashing input found by the
// fuzzer can be replayed in the normal build. Exit status 0 when every file
// was read and processed without fault.
//
//   --variants       also replay every cut of each file and copies with
//                    damaged bytes
//   --directory DIR  replay every .gif in DIR (exit 77 when DIR is absent)

#include "anigif/gif_replay_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int ExitSkipped = 77;
// Cuts of longer files are taken at this many evenly spread lengths.
constexpr qsizetype MaxCuts = 2048;
// Byte damage: this many positions per file, each set to these values.
constexpr qsizetype DamagedPositions = 256;
constexpr char DamageValues[] = {'\x00', '\xFF', '\x2C', '\x21', '\x80'};

struct Totals {
    int files = 0;
    qint64 runs = 0;
    int faults = 0;
};

bool replayOne(const QByteArray& bytes, const QString& label, Totals& totals, bool print)
{
    const GifReplayReport report = replayGifBytes(bytes);
    ++totals.runs;
    if (print) {
        std::printf("%s: %d frames, %dx%d, loops %d, checksum %016llx\n", qPrintable(label), report.frames,
                    report.width, report.height, report.loopCount, static_cast<unsigned long long>(report.checksum));
    }
    if (!report.exportRoundTrips) {
        std::fprintf(stderr, "%s: exported frame does not read back the same\n", qPrintable(label));
        ++totals.faults;
        return false;
    }
    return true;
}

void replayVariants(const QByteArray& bytes, const QString& label, Totals& totals)
{
    const qsizetype size = bytes.size();
    const qsizetype cutStep = std::max<qsizetype>(1, size / MaxCuts);
    for (qsizetype length = 0; length < size; length += cutStep)
        replayOne(bytes.left(length), QStringLiteral("%1 cut at %2").arg(label).arg(length), totals, false);
    const qsizetype damageStep = std::max<qsizetype>(1, size / DamagedPositions);
    for (qsizetype position = 0; position < size; position += damageStep) {
        for (const char value : DamageValues) {
            QByteArray damaged = bytes;
            damaged[position] = value;
            replayOne(damaged, QStringLiteral("%1 byte %2 set to %3").arg(label).arg(position).arg(quint8(value)),
                      totals, false);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    bool variants = false;
    QStringList files;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--variants")) {
            variants = true;
        } else if (argument == QLatin1String("--directory") && i + 1 < arguments.size()) {
            const QDir directory(arguments[++i]);
            if (!directory.exists()) {
                std::fprintf(stderr, "gif-replay: no folder %s\n", qPrintable(directory.path()));
                return ExitSkipped;
            }
            for (const QString& name : directory.entryList({QStringLiteral("*.gif")}, QDir::Files, QDir::Name))
                files << directory.filePath(name);
        } else {
            files << argument;
        }
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: gif-replay [--variants] [--directory DIR] FILE...\n");
        return 2;
    }

    Totals totals;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read\n", qPrintable(path));
            ++totals.faults;
            continue;
        }
        const QByteArray bytes = file.readAll();
        ++totals.files;
        replayOne(bytes, path, totals, true);
        if (variants)
            replayVariants(bytes, path, totals);
    }
    std::printf("%d files, %lld runs, %d faults\n", totals.files, static_cast<long long>(totals.runs), totals.faults);
    return totals.faults == 0 ? 0 : 1;
}
