// Uses the real sound output for the audio device tests, which start it
// under a sound server of their own (or none), and says what happened, one
// line at a time on standard output:
//   audio-probe open              "open yes" or "open no"
//   audio-probe make FILE...      "NAME buffer" or "NAME none" for each file
//   audio-probe play FILE once|loop
//       plays the file at -8 dB: "status S" at the call, then "playing" and
//       "stopped" as the output starts and ends; a "stop" line on standard
//       input stops it, the end of standard input ends the probe.
#include "platform/qt_audio_device.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QSoundEffect>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// A probe nobody ends must not outlive its test.
constexpr int LifetimeMs = 60000;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

void Say(const QString& line)
{
    Out() << line << Qt::endl;
}

QString StatusName(QSoundEffect::Status status)
{
    switch (status) {
    case QSoundEffect::Null:
        return QStringLiteral("null");
    case QSoundEffect::Loading:
        return QStringLiteral("loading");
    case QSoundEffect::Ready:
        return QStringLiteral("ready");
    case QSoundEffect::Error:
        return QStringLiteral("error");
    }
    return QStringLiteral("unknown");
}

int Play(QCoreApplication& app, QtAudioDevice& device, const QString& path, bool looping)
{
    std::unique_ptr<SoundBuffer> buffer = device.CreateBufferFromFile(path);
    auto* qtBuffer = dynamic_cast<QtSoundBuffer*>(buffer.get());
    if (!qtBuffer) {
        Say(QStringLiteral("none"));
        return 1;
    }
    const QSoundEffect& effect = qtBuffer->effect();
    QObject::connect(&effect, &QSoundEffect::playingChanged, &app, [&effect] {
        Say(effect.isPlaying() ? QStringLiteral("playing") : QStringLiteral("stopped"));
    });
    QObject::connect(&effect, &QSoundEffect::statusChanged, &app, [&effect] {
        if (effect.status() == QSoundEffect::Error)
            Say(QStringLiteral("status error"));
    });
    Say(QStringLiteral("status ") + StatusName(effect.status()));
    buffer->SetVolume(-800);
    buffer->Play(looping);

    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    QSocketNotifier commands(input.handle(), QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &app, [&] {
        const QByteArray line = input.readLine();
        if (line.isEmpty())
            app.quit();
        else if (line.trimmed() == "stop")
            buffer->Stop();
    });
    QTimer::singleShot(LifetimeMs, &app, [&app] { app.exit(2); });
    return app.exec();
}

// Leaves as the program does, through _Exit: Qt 6.4 can hang or crash
// tearing down a sound that has just played, and on a busy machine the
// teardown of its sample cache leaves the loader's network objects behind.
// What the probe made is checked for leaks before, not by that teardown.
[[noreturn]] void LeaveAsTheProgramDoes(int status)
{
    Out().flush();
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 64;

    QtAudioDevice device;
    const bool open = device.Open();
    Say(QStringLiteral("open ") + (open ? QStringLiteral("yes") : QStringLiteral("no")));
    const QString command = args.first();
    if (command == QLatin1String("open"))
        return 0;
    if (!open)
        return 1;
    if (command == QLatin1String("make")) {
        for (const QString& path : args.mid(1))
            Say(QFileInfo(path).fileName() +
                (device.CreateBufferFromFile(path) ? QStringLiteral(" buffer") : QStringLiteral(" none")));
        LeaveAsTheProgramDoes(0);
    }
    if (command == QLatin1String("play") && args.size() == 3)
        LeaveAsTheProgramDoes(Play(app, device, args.at(1), args.at(2) == QLatin1String("loop")));
    return 64;
}
