#include "audio_device/pulse_server.h"
#include "e2e/client_end_to_end.h"
#include "e2e/table_server_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// %1: the server's host, %2 its port.
const QString LaunchLine = u"player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"_s;

// The libraries the dynamic loader says it loaded, from its debug output
// (one file per process under prefix).
QStringList LoadedLibraries(const QString& prefix)
{
    const QFileInfo base(prefix);
    QStringList loaded;
    for (const QFileInfo& file : QDir(base.path()).entryInfoList({base.fileName() + u".*"_s}, QDir::Files)) {
        for (const QString& line : ReadLines(file.filePath())) {
            const qsizetype at = line.indexOf(u"file="_s);
            if (at >= 0 && line.contains(u"generating link map"_s))
                loaded << line.mid(at + 5).section(u' ', 0, 0);
        }
    }
    return loaded;
}

} // namespace

// The sound output and the camera live in a module loaded after the first
// frame: up to that frame (which already says the machine has no camera)
// the program has loaded none of Qt Multimedia, the sound server's client,
// the sound file codecs or the module itself, though the module lies beside it.
TEST_F(ClientEndToEnd, NoSoundOrCameraLibraryIsLoadedBeforeTheFirstFrame)
{
    if (!QDir(u"/dev"_s).entryList({u"video*"_s}, QDir::System).isEmpty())
        GTEST_SKIP() << "this machine has a camera, which the program opens before its first frame";
    QProcess server;
    const EndsWithTest ends(server);
    const quint16 port = StartQuietTableServer(server, QDir(meeting.path()).filePath(u"table-server.log"_s), host);
    ASSERT_NE(port, 0);
    StartLobby();
    ASSERT_TRUE(QFile::copy(QStringLiteral(MJ_MULTIMEDIA_MODULE),
                            QDir(programFolder.path()).filePath(QFileInfo(QStringLiteral(MJ_MULTIMEDIA_MODULE)).fileName())));

    const QString loads = QDir(meeting.path()).filePath(u"loads"_s);
    ASSERT_EQ(RunToFirstPaintLoggingLoads(LaunchLine.arg(host).arg(port), loads), "");

    const QStringList loaded = LoadedLibraries(loads);
    ASSERT_FALSE(loaded.filter(u"libQt6Widgets"_s).isEmpty()) << "the loader's log is not there";
    for (const QString& library : {u"mahjong-multimedia"_s, u"libQt6Multimedia"_s, u"libpulse"_s, u"libsndfile"_s,
                                   u"libFLAC"_s, u"libvorbis"_s, u"libopus"_s, u"libmpg123"_s, u"libgst"_s})
        EXPECT_TRUE(loaded.filter(library).isEmpty()) << loaded.filter(library).join(u' ').toStdString();
}

// The start-up music is asked for before the first frame and heard once the
// sound output is there, a moment after it: the program's own stream plays on
// a sound server of the test's own.
TEST_F(ClientEndToEnd, TheStartUpMusicIsHeardOnceTheWindowHasPainted)
{
    PulseServer sound;
    QString error;
    ASSERT_TRUE(sound.start(error)) << error.toStdString();
    // The program folder as the build makes it: the module beside the
    // program, the shared sound folder beside that folder.
    const QDir folder(programFolder.path());
    ASSERT_TRUE(folder.mkdir(u"bin"_s));
    clientProgram = PlaceProgram(folder.filePath(u"bin"_s));
    ASSERT_FALSE(clientProgram.isEmpty());
    ASSERT_TRUE(QFile::link(QStringLiteral(MJ_MULTIMEDIA_MODULE),
                            folder.filePath(u"bin/"_s + QFileInfo(QStringLiteral(MJ_MULTIMEDIA_MODULE)).fileName())));
    ASSERT_TRUE(QFile::link(QStringLiteral(MJ_SOUND_DIR), folder.filePath(u"common"_s)));
    ASSERT_TRUE(QFile::exists(folder.filePath(u"common/music/majiang.wav"_s)));

    QProcess server;
    const EndsWithTest ends(server);
    const quint16 port = StartQuietTableServer(server, QDir(meeting.path()).filePath(u"table-server.log"_s), host);
    ASSERT_NE(port, 0);
    StartLobby();
    environment.insert(u"PULSE_SERVER"_s, sound.clientEnvironment().value(u"PULSE_SERVER"_s));
    StartClient(LaunchLine.arg(host).arg(port));

    const QString ownStream = u"application.process.id = \"%1\""_s.arg(client.processId());
    QString streams;
    const bool heard = WaitFor(
        [&] {
            streams = sound.pactl({u"list"_s, u"sink-inputs"_s});
            return streams.contains(ownStream) && streams.contains(u"Corked: no"_s);
        },
        60000);
    EXPECT_TRUE(heard) << streams.toStdString() << client.readAllStandardError().toStdString();
    EXPECT_EQ(client.state(), QProcess::Running);
}
