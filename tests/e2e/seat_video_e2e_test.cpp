#include "e2e/client_end_to_end.h"
#include "e2e/loopback_address.h"
#include "e2e/table_server_process.h"
#include "e2e/virtual_display.h"

#include "platform/bmp_frame.h"
#include "platform/test_pattern_camera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

// Rows of the test pattern above the band with the player's name.
constexpr int PatternBarRows = 88;

// The photo button of seat 1..3 at full size, the window at the screen's
// corner: the seat's name bar sits right of its video frame, and the photo
// button is the third on it.
QPoint PhotoButtonOfSeat(int seat)
{
    static constexpr int FrameLefts[] = {0, 0, 342, 685};
    return {FrameLefts[seat] + 126 + 72 + 16 / 2, 88 + 14 / 2};
}

// Pixels of the rows [top, bottom) that differ between two pictures.
int DifferingPixels(const QImage& a, const QImage& b, int top, int bottom)
{
    int differing = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

// Whether the picture is a frame of the named player's test pattern: its
// bars stand as in one of the pattern's frames, and its name band is nearer
// that player's than the other's.
bool ShowsPatternOf(const QImage& photo, const QString& name, const QString& otherName)
{
    const QImage picture = photo.convertToFormat(QImage::Format_RGB32);
    for (int frame = 0; frame < BmpFrame::Width; ++frame) {
        const QImage pattern = TestPatternCamera::Pattern(frame, name);
        if (DifferingPixels(picture, pattern, 0, PatternBarRows) != 0)
            continue;
        const QImage other = TestPatternCamera::Pattern(frame, otherName);
        return DifferingPixels(picture, pattern, PatternBarRows, BmpFrame::Height)
               < DifferingPixels(picture, other, PatternBarRows, BmpFrame::Height);
    }
    return false;
}

// The seat whose panel has drawn at least ten frames, by the client's log.
std::optional<int> SeatDrawingFrames(const QString& log)
{
    static const QRegularExpression drawn(u"seat video: (\\d+) frames drawn in seat (\\d)'s panel"_s);
    for (auto match = drawn.globalMatch(log); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        if (line.captured(1).toInt() >= 10)
            return line.captured(2).toInt();
    }
    return std::nullopt;
}

// A relay of someone else's on 127.0.0.1 (a developer's own, a run left
// open), or whatever holds its port already; false when nothing holds it.
bool RelayOfAnotherOnTheUsualAddress(QProcess& relay)
{
    relay.start(QStringLiteral(MJ_VIDEO_RELAY_PROGRAM), {u"--address"_s, u"127.0.0.1"_s, u"--port"_s,
                                                         QString::number(VideoRelayPort)});
    QByteArray announced;
    while (!announced.contains('\n') && relay.waitForReadyRead(10000))
        announced += relay.readAllStandardOutput();
    QTcpServer probe;
    return !probe.listen(QHostAddress::LocalHost, VideoRelayPort);
}

// The video relay started at the first loopback address where it can
// listen on its port; the address, null when there is none.
QHostAddress StartVideoRelay(QProcess& relay)
{
    return TakeLoopbackAddress([&relay](const QHostAddress& address) {
        relay.start(QStringLiteral(MJ_VIDEO_RELAY_PROGRAM),
                    {u"--address"_s, address.toString(), u"--port"_s, QString::number(VideoRelayPort)});
        QByteArray announced;
        while (!announced.contains('\n') && relay.waitForReadyRead(10000))
            announced += relay.readAllStandardOutput();
        if (announced.startsWith("listening on "))
            return true;
        relay.waitForFinished(5000);
        return false;
    });
}

} // namespace

// Two real clients at one table of the game server, each with the test
// pattern for a camera, link their seat videos through the video relay: each
// draws the other's frames, a photo of the other's seat is a picture of the
// other's pattern, and the one that leaves takes its links along while the
// other plays on. Someone else's relay on 127.0.0.1 neither stops the test's
// nor sees its clients.
TEST_F(ClientEndToEnd, TwoClientsAtOneTableSeeEachOthersVideo)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "no virtual X server";

    QProcess strangersRelay;
    const EndsWithTest strangersRelayEnds(strangersRelay);
    ASSERT_TRUE(RelayOfAnotherOnTheUsualAddress(strangersRelay)) << strangersRelay.readAllStandardError().toStdString();

    // The relay takes the port the test held, or the next free one.
    QProcess relay;
    const EndsWithTest relayEnds(relay);
    relayPortHold.release();
    loopback = StartVideoRelay(relay);
    ASSERT_FALSE(loopback.isNull()) << "no loopback address has port " << VideoRelayPort
                                    << " free: " << relay.readAllStandardError().toStdString();
    host = loopback.toString();
    QString relayLog;
    const auto relaySaid = [&] {
        relayLog += QString::fromUtf8(relay.readAllStandardError());
        return relayLog;
    };

    const QString serverLog = QDir(meeting.path()).filePath(u"table-server.log"_s);
    QProcess server;
    const EndsWithTest serverEnds(server);
    const quint16 port = StartTableServer(
        server, {u"--game"_s, u"--seed"_s, u"5"_s, u"--turn-seconds"_s, u"3"_s, u"--players"_s, u"2"_s, u"--quiet-robots"_s},
        serverLog, host);
    ASSERT_NE(port, 0);

    // The player, on the virtual display.
    environment.insert(u"MJ_TEST_CAMERA"_s, u"1"_s);
    StartLobby();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, display.name);
    StartClient(u"vidplayer1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"_s.arg(host).arg(port));
    // The first to log in takes seat bit 4, which the server's log names.
    ASSERT_TRUE(WaitFor([&] { return !ReadLines(serverLog).filter(u"recv from seat bit 4: cmd 18 "_s).isEmpty(); },
                        30000))
        << "the player never logged in: " << client.readAllStandardError().right(3000).toStdString();

    // The other player's machine, unattended: a program folder, a temporary
    // folder and a lobby of its own.
    QTemporaryDir otherMeeting;
    QTemporaryDir otherFolder;
    ASSERT_TRUE(otherMeeting.isValid() && otherFolder.isValid());
    const QString otherProgram = PlaceProgram(otherFolder.path());
    ASSERT_FALSE(otherProgram.isEmpty());
    QProcessEnvironment otherEnvironment = environment;
    otherEnvironment.insert(u"TMPDIR"_s, otherMeeting.path());
    otherEnvironment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    otherEnvironment.remove(u"DISPLAY"_s);
    QProcess otherLobby;
    const EndsWithTest otherLobbyEnds(otherLobby);
    otherLobby.setProcessEnvironment(otherEnvironment);
    otherLobby.start(QStringLiteral(MJ_DEV_LOBBY_PROGRAM),
                     {u"--log"_s, QDir(otherMeeting.path()).filePath(u"lobby.log"_s)});
    ASSERT_TRUE(otherLobby.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(QDir(otherMeeting.path()).filePath(LobbyEndpoint())); }));
    QProcess other;
    const EndsWithTest otherEnds(other);
    other.setProcessEnvironment(otherEnvironment);
    other.start(otherProgram, {u"vidplayer2$secret$%1$%2$一号桌$0$$0$$$1$翠宝山庄$岚港麻将$0$$"_s.arg(host).arg(port)});
    ASSERT_TRUE(other.waitForStarted(5000));

    QString playerLog;
    QString otherLog;
    const auto playerSaid = [&] {
        playerLog += QString::fromUtf8(client.readAllStandardError());
        return playerLog;
    };
    const auto otherSaid = [&] {
        otherLog += QString::fromUtf8(other.readAllStandardError());
        return otherLog;
    };

    ASSERT_TRUE(WaitFor([&] { return relaySaid().contains(u"linked"_s); }, 90000))
        << "the two were never linked: " << relaySaid().toStdString() << "\nthe player: "
        << playerSaid().right(3000).toStdString();
    ASSERT_TRUE(WaitFor([&] { return SeatDrawingFrames(playerSaid()) && SeatDrawingFrames(otherSaid()); }, 60000))
        << "the player: " << playerSaid().right(2000).toStdString()
        << "\nthe other: " << otherSaid().right(2000).toStdString();
    const int otherSeat = *SeatDrawingFrames(playerLog);
    const int playerSeat = *SeatDrawingFrames(otherLog);
    EXPECT_NE(otherSeat, playerSeat) << "each sees the other from its own side of the table";

    // A photo of the other's seat, taken by clicking its button; a hand that
    // ends meanwhile takes the picture away until the next one's video.
    const QDir album(QDir(programFolder.path()).filePath(u"photo"_s));
    const auto photos = [&] { return album.entryInfoList({u"*.bmp"_s}, QDir::Files); };
    for (int attempt = 0; attempt < 3 && photos().isEmpty(); ++attempt) {
        ASSERT_TRUE(display.Click(PhotoButtonOfSeat(otherSeat)));
        WaitFor([&] { return !photos().isEmpty(); }, 10000);
    }
    ASSERT_FALSE(photos().isEmpty()) << "no photo: " << playerSaid().right(3000).toStdString();
    const QFileInfo photo = photos().first();
    EXPECT_EQ(photo.size(), BmpFrame::Bytes);
    const QImage picture(photo.filePath(), "BMP");
    ASSERT_EQ(picture.size(), QSize(BmpFrame::Width, BmpFrame::Height));
    EXPECT_TRUE(ShowsPatternOf(picture, u"vidplayer2"_s, u"vidplayer1"_s));

    // The other leaves while linked: the relay frees its links; the player
    // stays logged in there and plays on. (Every hand's end logs both out,
    // and the next hand's start links them again.)
    static const QRegularExpression linked(u"vidplayer. and vidplayer. linked"_s);
    static const QRegularExpression loggedOut(u"vidplayer. logged out"_s);
    const auto linkedNow = [&] {
        const QString said = relaySaid();
        return said.lastIndexOf(linked) > said.lastIndexOf(loggedOut);
    };
    ASSERT_TRUE(WaitFor(linkedNow, 120000)) << relaySaid().toStdString();
    const qsizetype leftAt = relaySaid().size();
    const qsizetype serverLinesAtLeave = ReadLines(serverLog).size();
    other.kill();
    other.waitForFinished(5000);
    const auto relaySaidSinceLeave = [&] { return relaySaid().mid(leftAt); };
    ASSERT_TRUE(WaitFor([&] { return relaySaidSinceLeave().contains(u"vidplayer2 closed the connection"_s); }, 10000))
        << relaySaid().toStdString();
    const auto serverSaidSinceLeave = [&] { return ReadLines(serverLog).mid(serverLinesAtLeave); };
    // A move of the player's in this hand or, when its own hand ended
    // meanwhile, in the next one; keep-alives do not count.
    static const QRegularExpression playersMove(u"^recv from seat bit 4: cmd (?!24 )"_s);
    EXPECT_TRUE(WaitFor([&] { return !serverSaidSinceLeave().filter(playersMove).isEmpty(); }, 120000))
        << "the player's moves stopped reaching the server: "
        << ReadLines(serverLog).sliced(std::max<qsizetype>(0, ReadLines(serverLog).size() - 40)).join('\n').toStdString();
    EXPECT_EQ(client.state(), QProcess::Running);

    // Nothing of the other's leaving reached the player's login: the relay
    // names the player next, if at all, when its own hand has ended.
    const QString afterLeave = relaySaidSinceLeave();
    const qsizetype playerNamed = afterLeave.indexOf(u"vidplayer1"_s);
    if (playerNamed >= 0) {
        EXPECT_TRUE(afterLeave.mid(playerNamed).startsWith(u"vidplayer1 logged out"_s)) << afterLeave.toStdString();
        EXPECT_FALSE(serverSaidSinceLeave().filter(u"send to seat bit 4: cmd 9 "_s).isEmpty())
            << "the player was logged out with no hand's end";
    }

    // The stranger's relay never heard of the table.
    EXPECT_FALSE(QString::fromUtf8(strangersRelay.readAllStandardError()).contains(u"vidplayer"_s));
}
