#include "platform/qt_audio_device.h"
#include "doubles/wav_bytes.h"
#include "pulse_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A probe that says nothing for this long has hung. It is no measure of
// how long a probe takes: each wait ends as soon as the probe answers or
// ends, and on a busy machine under the sanitizers one has taken over 10 s
// only to start.
constexpr int ProbeHungMs = 120000;
// Finding that there is no server is a refused connection, not a wait.
constexpr qint64 NoServerBoundMs = 3000;

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The probe program (tests/audio_device/probe) run under a chosen server.
class Probe {
public:
    Probe(const QProcessEnvironment& environment, const QStringList& arguments)
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(MJ_AUDIO_PROBE), arguments);
        m_process.waitForStarted();
    }
    ~Probe()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The next line it says, or an empty one when it ended or hung first.
    QString nextLine()
    {
        const QDeadlineTimer hung(ProbeHungMs);
        while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning && !hung.hasExpired())
            m_process.waitForReadyRead(int(hung.remainingTime()));
        return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed() : QString();
    }
    void send(const QByteArray& line) { m_process.write(line + '\n'); }
    // Ends its input and waits; its exit status, or -1 when it crashed or
    // hung.
    int finish()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(ProbeHungMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    qint64 pid() const { return m_process.processId(); }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};

TEST(QtAudioDevice, WithoutASoundServerThereIsNoDeviceAndNoBuffer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // As on a machine where no sound server runs; Qt Multimedia reads this
    // when it first looks for outputs, which is below.
    qputenv("PULSE_SERVER", "unix:" + folder.filePath(QStringLiteral("no-server")).toLocal8Bit());
    const QString tone = folder.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(WriteFile(tone, ToneWav(100)));

    QtAudioDevice device;
    EXPECT_EQ(device.CreateBufferFromFile(tone), nullptr);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(device.Open());
    EXPECT_LT(elapsed.elapsed(), NoServerBoundMs);
    EXPECT_EQ(device.CreateBufferFromFile(tone), nullptr);
}

class QtAudioDeviceHeard : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        // A machine set up by scripts/setup can run it: failing to is a
        // fault of the set-up, never a reason to skip.
        ASSERT_TRUE(server.start(error)) << error.toStdString();
        ASSERT_TRUE(folder.isValid());
    }

    QString sinkInputs() const { return server.pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}); }

    PulseServer server;
    QTemporaryDir folder;
};

TEST_F(QtAudioDeviceHeard, ALoopingSoundReachesTheOutputUntilStopped)
{
    const QString tone = folder.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(WriteFile(tone, ToneWav(500)));
    Probe probe(server.clientEnvironment(), {QStringLiteral("play"), tone, QStringLiteral("loop")});
    EXPECT_EQ(probe.nextLine(), QStringLiteral("open yes"));
    // Loaded whole before it is handed out.
    EXPECT_EQ(probe.nextLine(), QStringLiteral("status ready"));
    ASSERT_EQ(probe.nextLine(), QStringLiteral("playing")) << probe.errors().toStdString();

    // Still heard after the file's own length: it loops.
    QThread::msleep(700);
    const QString streams = sinkInputs();
    EXPECT_TRUE(streams.contains(QStringLiteral("application.process.id = \"%1\"").arg(probe.pid())))
        << streams.toStdString();
    EXPECT_TRUE(streams.contains(QStringLiteral("Corked: no"))) << streams.toStdString();

    probe.send("stop");
    EXPECT_EQ(probe.nextLine(), QStringLiteral("stopped"));
    QDeadlineTimer deadline(ProbeHungMs);
    while (sinkInputs().contains(QStringLiteral("Sink Input #")) && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_FALSE(sinkInputs().contains(QStringLiteral("Sink Input #")));
    EXPECT_EQ(probe.finish(), 0) << probe.errors().toStdString();
}

TEST_F(QtAudioDeviceHeard, ASoundPlayedOnceEndsByItself)
{
    const QString tone = folder.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(WriteFile(tone, ToneWav(300)));
    Probe probe(server.clientEnvironment(), {QStringLiteral("play"), tone, QStringLiteral("once")});
    EXPECT_EQ(probe.nextLine(), QStringLiteral("open yes"));
    EXPECT_EQ(probe.nextLine(), QStringLiteral("status ready"));
    EXPECT_EQ(probe.nextLine(), QStringLiteral("playing"));
    EXPECT_EQ(probe.nextLine(), QStringLiteral("stopped"));
    EXPECT_EQ(probe.finish(), 0) << probe.errors().toStdString();
}

TEST_F(QtAudioDeviceHeard, OnlyWholeWavFilesBecomeBuffers)
{
    QByteArray badFmt = ToneWav(100);
    badFmt.replace(32, 2, LittleEndian16(7)); // block size of a 16-bit mono frame is 2
    const QList<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("tone.wav"), ToneWav(100)},
        {QStringLiteral("empty.wav"), QByteArray()},
        {QStringLiteral("cut.wav"), ToneWav(100).left(1000)},
        {QStringLiteral("garbage.wav"), QByteArray(4096, '\x5a')},
        {QStringLiteral("bad-fmt.wav"), badFmt},
    };
    QStringList arguments{QStringLiteral("make")};
    QStringList expected{QStringLiteral("open yes")};
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(WriteFile(folder.filePath(name), bytes));
        arguments.append(folder.filePath(name));
        expected.append(name + (name == QLatin1String("tone.wav") ? QStringLiteral(" buffer") : QStringLiteral(" none")));
    }
    // A name that is not there, and one that cannot be read as a file.
    arguments.append(folder.filePath(QStringLiteral("missing.wav")));
    expected.append(QStringLiteral("missing.wav none"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.wav")));
    arguments.append(folder.filePath(QStringLiteral("folder.wav")));
    expected.append(QStringLiteral("folder.wav none"));

    Probe probe(server.clientEnvironment(), arguments);
    QStringList said;
    for (qsizetype i = 0; i < expected.size(); ++i)
        said.append(probe.nextLine());
    EXPECT_EQ(said, expected);
    EXPECT_EQ(probe.finish(), 0) << probe.errors().toStdString();
}

} // namespace
