#include "e2e/client_end_to_end.h"
#include "e2e/table_server_process.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Pixels that differ between two pictures of one size.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

// An offscreen screen of the given size, for QT_QPA_PLATFORM's configfile.
bool WriteScreenConfig(const QString& path, QSize screen)
{
    QFile file(path);
    const QByteArray config = uR"({ "screens": [ { "name": "test", "x": 0, "y": 0, "width": %1, "height": %2 } ] })"_s
                                  .arg(screen.width())
                                  .arg(screen.height())
                                  .toUtf8();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(config) == config.size();
}

} // namespace

// What the player first sees, on a small screen, a screen of the design's
// size and a larger one (where the window wears its skin), stays exactly the
// picture it was: work on the start-up may change when things are built,
// never what the first frame shows. A frame that differs is kept in the
// screenshots folder beside its reference (tests/e2e/first_frames).
TEST_F(ClientEndToEnd, TheFirstFrameIsThePictureItWasOnEveryScreen)
{
    QProcess server;
    const EndsWithTest ends(server);
    const quint16 port = StartQuietTableServer(server, QDir(meeting.path()).filePath(u"table-server.log"_s), host);
    ASSERT_NE(port, 0);
    StartLobby();
    const QDir screenshots(QStringLiteral(MJ_SCREENSHOT_DIR));
    ASSERT_TRUE(QDir().mkpath(screenshots.path()));

    for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)}) {
        const QString name = u"first-frame-%1x%2.png"_s.arg(screen.width()).arg(screen.height());
        SCOPED_TRACE(name.toStdString());
        const QString config = QDir(meeting.path()).filePath(u"screen.json"_s);
        ASSERT_TRUE(WriteScreenConfig(config, screen));
        const QString picture = QDir(meeting.path()).filePath(name);
        QProcess run;
        QProcessEnvironment runEnvironment = environment;
        runEnvironment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen:configfile="_s + config);
        runEnvironment.insert(u"MJ_EXIT_AT_FIRST_PAINT"_s, u"1"_s);
        runEnvironment.insert(u"MJ_FIRST_PAINT_PICTURE"_s, picture);
        run.setProcessEnvironment(runEnvironment);
        run.start(clientProgram, {u"player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"_s.arg(host).arg(port)});
        ASSERT_TRUE(run.waitForFinished(60000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

        const QImage frame = QImage(picture).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(frame.isNull()) << "no first frame was saved";
        const QImage reference =
            QImage(QDir(QStringLiteral(MJ_FIRST_FRAME_DIR)).filePath(name)).convertToFormat(QImage::Format_RGB32);
        const bool same = frame.size() == reference.size() && DifferingPixels(frame, reference) == 0;
        if (!same)
            frame.save(screenshots.filePath(name));
        if (frame.size() != reference.size()) {
            ADD_FAILURE() << "a frame of " << frame.width() << "x" << frame.height() << ", the reference "
                          << reference.width() << "x" << reference.height() << "; kept in "
                          << screenshots.path().toStdString();
            continue;
        }
        EXPECT_EQ(DifferingPixels(frame, reference), 0) << "kept in " << screenshots.path().toStdString();
    }
}

// The pictures are GIFs, JPEGs and PNGs, named without a suffix: read with
// their format named, they load only the image plug-ins of those formats,
// none only to be asked whether it knows a file (the icon one was, though no
// picture is an icon file). Checked on a screen with the skin and one without.
TEST_F(ClientEndToEnd, TheFirstFrameLoadsOnlyTheImagePlugInsOfItsPictures)
{
    QProcess server;
    const EndsWithTest ends(server);
    const quint16 port = StartQuietTableServer(server, QDir(meeting.path()).filePath(u"table-server.log"_s), host);
    ASSERT_NE(port, 0);
    StartLobby();

    static const QRegularExpression loadedPlugIn(uR"(/imageformats/lib(\w+)\.so" loaded library)"_s);
    for (const QSize screen : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(screen.width());
        const QString config = QDir(meeting.path()).filePath(u"screen.json"_s);
        ASSERT_TRUE(WriteScreenConfig(config, screen));
        QProcess run;
        QProcessEnvironment runEnvironment = environment;
        runEnvironment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen:configfile="_s + config);
        runEnvironment.insert(u"MJ_EXIT_AT_FIRST_PAINT"_s, u"1"_s);
        runEnvironment.insert(u"QT_DEBUG_PLUGINS"_s, u"1"_s);
        run.setProcessEnvironment(runEnvironment);
        run.start(clientProgram, {u"player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"_s.arg(host).arg(port)});
        ASSERT_TRUE(run.waitForFinished(60000));
        const QString errors = QString::fromUtf8(run.readAllStandardError());
        ASSERT_EQ(run.exitCode(), 0) << errors.toStdString();

        QStringList loaded;
        for (auto it = loadedPlugIn.globalMatch(errors); it.hasNext();)
            loaded.append(it.next().captured(1));
        loaded.sort();
        // The table picture is a JPEG and the toolbar's buttons are GIFs; PNGs
        // need no plug-in.
        EXPECT_EQ(loaded.join(u' ').toStdString(), "qgif qjpeg");
    }
}
