/*
 * Runs the start-up against CoreFixture and CoreWorld, which replace the socket, lobby link,
 * timers, clock, screen, notices, instance check and exit with doubles and record each step in a
 * journal. Start parses a launch line of $-separated fields; with no argument it uses the
 * fixture's own line. The tests follow the login frame timing and the order of start-up steps, the
 * video settings file, screen-dependent sizing, and the connect modes. Each failing start calls
 * exit exactly once and never connects. A restore message goes to the lobby link only when parsing
 * got as far as the lobby caption field.
 */
#include "core_fixture.h"

#include "core/start_up.h"
#include "platform/local_lobby_link.h"
#include "protocol/lobby_messages.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_decoding.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using StartUpTest = CoreFixture;

TEST_F(StartUpTest, LoginFrameGoesOutOnTheFirstLoginJobAfterTheSocketConnects)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(w.socket.sent.isEmpty());
    EXPECT_EQ(w.socket.connectedTo, qMakePair(QStringLiteral("127.0.0.1"), quint16(4000)));
    EXPECT_TRUE(w.timers.TimerBong.isEnabled());

    // At 599 ms two posts have gone out, but the socket is not yet connected, so the login job
    // sends nothing.
    w.clock.advanceTo(599);
    EXPECT_EQ(w.lobbyLink.posted(), (std::vector<uint32_t>{22, 22}));
    EXPECT_TRUE(w.socket.sent.isEmpty());

    // Once the socket reports connected, the next login job at 1000 ms both posts a third time and
    // sends the frame.
    w.socket.state = GameSocket::StateConnected;
    w.clock.advanceTo(1000);
    EXPECT_EQ(w.lobbyLink.posted(), (std::vector<uint32_t>{22, 22, 22}));
    ASSERT_EQ(w.socket.sent.size(), 1);
    const QByteArray login = w.socket.sent[0];
    // The frame is always 272 bytes long. The name starts at byte 16 and the key at byte 32, each
    // ending in a zero byte, and bytes 3 and 14 carry fixed values.
    ASSERT_EQ(login.size(), 272);
    EXPECT_EQ(login[3], 18);
    EXPECT_EQ(login[14], 1);
    EXPECT_EQ(login.mid(16, 6), QByteArray("alice\0", 6));
    EXPECT_EQ(login.mid(32, 4), QByteArray("k3y\0", 4));
    EXPECT_EQ(login[260], 0);
    EXPECT_EQ(login[261], 0);
    // After sending, login is pending and the connection is watched, while the connect stage has
    // ended.
    EXPECT_TRUE(state.tick.LoginPending);
    EXPECT_TRUE(state.tick.ConnectionWatch);
    EXPECT_FALSE(state.tick.ConnectPending);
}

TEST_F(StartUpTest, StepsRunInOrderAndTheTableShowsItIsConnecting)
{
    ASSERT_TRUE(Start());
    const QStringList steps{"StartSound",         "ResetVideo",     "LayoutPlayerPanels",
                            "SeatOwnPlayer",      "VideoServerHost 127.0.0.1", "VideoServerPort 8888", "UserCount 3",
                            "LayoutPlayArea"};
    QStringList seen = w.journal;
    // Drops every journal line not in steps, so other lines between them do not matter, but the
    // listed steps must appear once each and in this order.
    seen.removeIf([&](const QString& entry) { return !steps.contains(entry); });
    EXPECT_EQ(seen, steps);

    EXPECT_EQ(w.form.toolbar.SystemLine(0), ConnectingLine);
    EXPECT_TRUE(w.form.isVisible());
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("岚港麻将"));
    EXPECT_EQ(w.lobby.LobbyCaption, QStringLiteral("翠宝山庄"));
    EXPECT_EQ(w.form.seats.Location->text(), QStringLiteral("一号桌"));
    EXPECT_EQ(w.tableSeam.ownName, "alice");
    EXPECT_TRUE(state.link.DataMode);
    EXPECT_FALSE(w.exit.ended());
}

TEST_F(StartUpTest, MissingVideoSettingsAreWrittenAsOn)
{
    ASSERT_TRUE(Start());
    // A missing file is created with the value 1, using CRLF line ends.
    EXPECT_EQ(VideoSettings(), "[vidiosetting]\r\nvidiovalue=1\r\n");
    EXPECT_TRUE(w.seatVideo.enabled);
    EXPECT_TRUE(w.journal.contains("UserCount 3"));
}

TEST_F(StartUpTest, VideoSwitchIsReadFromTheSettings)
{
    // Spaces around the 0 are accepted and still read as off.
    WriteVideoSettings("[vidiosetting]\r\nvidiovalue= 0 \r\n");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(w.seatVideo.enabled);
    // With video off, no video server is set at all.
    EXPECT_TRUE(w.journal.filter("SetVideoServer").isEmpty());
}

// The settings count only as a visible file of exactly that name; another
// spelling or a folder of that name is no settings file.
TEST(StartUp, OnlyAFileOfExactlyThatNameCounts)
{
    struct Case {
        const char* file;
        const char* folder;
        bool counts;
    };
    // A name in a different case, a name with an extra suffix, a folder of that exact name and an
    // empty folder do not count; only the exact file does.
    const Case cases[] = {
        {"vidiosetting.ini", nullptr, true},
        {"VidioSetting.ini", nullptr, false},
        {"vidiosetting.ini.bak", nullptr, false},
        {nullptr, "vidiosetting.ini", false},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : c.folder ? c.folder : "nothing");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QDir dir(folder.path());
        if (c.file) {
            QFile file(dir.filePath(QString::fromLatin1(c.file)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        if (c.folder) {
            ASSERT_TRUE(dir.mkdir(QString::fromLatin1(c.folder)));
        }
        EXPECT_EQ(StartUp::Is_File_Exist(dir.filePath("vidiosetting.ini"), "vidiosetting.ini"), c.counts);
    }
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath("vidiosetting.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name asked for is the path's own.
    EXPECT_FALSE(StartUp::Is_File_Exist(file.fileName(), "other.ini"));
}

TEST(StartUp, UnreadableVideoSwitchEndsStartUp)
{
    // An empty value, a value that is not a number and an empty file each end the start-up. The
    // lobby caption field has already been read by then, so one restore message is sent with that
    // caption.
    for (const QByteArray& text : {QByteArray("[vidiosetting]\r\nvidiovalue=\r\n"),
                                   QByteArray("[vidiosetting]\r\nvidiovalue=on\r\n"), QByteArray("")}) {
        SCOPED_TRACE(text.toStdString());
        CoreWorld core;
        core.WriteVideoSettings(text);
        EXPECT_FALSE(core.Start(QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$$0$$$0$大厅$$0$$")));
        EXPECT_EQ(core.w.exit.count(), 1);
        EXPECT_EQ(core.w.socket.connects, 0);
        ASSERT_EQ(core.w.lobbyLink.messages.size(), 1u);
        EXPECT_EQ(core.w.lobbyLink.messages[0].caption, QStringLiteral("大厅"));
        EXPECT_EQ(core.w.lobbyLink.messages[0].wParam, ScRestore);
    }
}

TEST_F(StartUpTest, SecondInstanceIsRefused)
{
    // The instance check comes before the line is parsed, so no caption is known and no lobby
    // message is sent.
    w.instance.previous = true;
    EXPECT_FALSE(Start());
    ASSERT_EQ(w.notice.shown().size(), 1u);
    EXPECT_EQ(w.notice.shown()[0].text, QStringLiteral("江岭翠宝皮麻将游戏已经运行！"));
    EXPECT_EQ(w.notice.shown()[0].title, QStringLiteral("警告"));
    EXPECT_EQ(w.exit.count(), 1);
    EXPECT_EQ(w.socket.connects, 0);
    EXPECT_TRUE(w.lobbyLink.messages.empty()) << "the lobby caption is still blank";
}

TEST_F(StartUpTest, EmptyLaunchLineIsRefused)
{
    // A line of only spaces counts as empty and gets the warning notice.
    EXPECT_FALSE(Start(QStringLiteral("  ")));
    ASSERT_EQ(w.notice.shown().size(), 1u);
    EXPECT_EQ(w.notice.shown()[0].text, QStringLiteral("本游戏需从游戏大厅中启动！"));
    EXPECT_EQ(w.notice.shown()[0].title, QStringLiteral("警告"));
    EXPECT_EQ(w.exit.count(), 1);
}

TEST(StartUp, MalformedLaunchLineRestoresTheLobbyAsFarAsItWasReadAndEnds)
{
    struct Case {
        QString line;
        QString restored;  // empty: the line never named a lobby
    };
    // The first four lines fail on a port above 65535, a non-ASCII user name, and a line cut short
    // before the lobby field. The fourth has the lobby field but lacks its last field, so it
    // restores the lobby. Port 99999 fails even though its line names a lobby, so the port is
    // checked before the caption is read.
    const Case cases[] = {
        {QStringLiteral("alice$k$h$99999$t$0$$0$$$0$lobby$$0$$"), QString()},
        {QStringLiteral("名字$k$h$4000$t$0$$0$$$0$$$0$$"), QString()},
        {QStringLiteral("alice$k$h$4000$t$0$$0$$$0$"), QString()},
        {QStringLiteral("alice$k$h$4000$t$0$$0$$$0$lobby$$0$"), QStringLiteral("lobby")},
        // A proxy user or password of 256 characters fails before the lobby is named.
        {QStringLiteral("alice$k$h$4000$t$0$$0$%1$$0$lobby$$0$$").arg(QString(256, u'u')), QString()},
        {QStringLiteral("alice$k$h$4000$t$0$$0$$%1$0$lobby$$0$$").arg(QString(256, u'p')), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        CoreWorld core;
        EXPECT_FALSE(core.Start(c.line));
        EXPECT_EQ(core.w.exit.count(), 1);
        EXPECT_TRUE(core.w.notice.shown().empty());
        EXPECT_EQ(core.w.socket.connects, 0);
        if (c.restored.isEmpty()) {
            EXPECT_TRUE(core.w.lobbyLink.messages.empty());
            continue;
        }
        ASSERT_EQ(core.w.lobbyLink.messages.size(), 1u);
        EXPECT_EQ(core.w.lobbyLink.messages[0].caption, c.restored);
        EXPECT_EQ(core.w.lobbyLink.messages[0].wParam, ScRestore);
    }
}

TEST(StartUp, WindowAndScaleFollowTheScreen)
{
    struct Case {
        QSize screen;
        QRect window;
        QRect table;
        float scale;
        int skins;
    };
    // At 1280x1024 the window is 1024 + 16 by 768 + 28, with the table inset 8 pixels at the sides
    // and 20 at the top. Scale 0.78125 is 800 / 1024, and it is also used when the height of 720
    // is below 768.
    const Case cases[] = {
        {{1280, 1024}, {0, 0, 1040, 796}, {8, 20, 1024, 768}, 1.0f, 2},
        {{1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, 1.0f, 0},
        {{800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, 0.78125f, 0},
        {{1280, 720}, {0, 0, 1040, 720}, {8, 0, 1024, 720}, 0.78125f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        CoreWorld core;
        core.w.screen = FixedScreenInfo(c.screen);
        ASSERT_TRUE(core.Start());
        EXPECT_EQ(core.w.form.geometry().size(), c.window.size());
        EXPECT_EQ(core.w.form.table.Pic1->geometry(), c.table);
        EXPECT_EQ(core.state.scale.ScaleX, c.scale);
        EXPECT_EQ(core.state.scale.ScaleY, c.scale);
        EXPECT_EQ(core.w.journal.count("DrawSkin"), c.skins);
        // The picture decoded beside the start-up is the one the table shows.
        EXPECT_EQ(core.w.form.table.Pic1->picture().toImage(),
                  DecodeImage(MainForm::TablePictureSource(StartUp::SmallTableFor(c.screen))));
    }
}

TEST(StartUp, OnlyTheBackgroundOfTheScreenIsShown)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        CoreWorld core;
        core.w.screen = FixedScreenInfo(screen);
        ASSERT_TRUE(core.Start());
        // Only Pic1 gets a picture, and it is the size of the screen; Pic2 stays empty.
        EXPECT_EQ(core.w.form.table.Pic1->picture().size(), screen);
        EXPECT_TRUE(core.w.form.table.Pic2->picture().isNull());
    }
}

TEST_F(StartUpTest, SmallScreenMovesTheDealerMarks)
{
    w.screen = FixedScreenInfo(QSize(800, 600));
    ASSERT_TRUE(Start());
    // On an 800x600 screen the host and dealer marks move to row 151 and the message font drops to
    // 8 points.
    EXPECT_EQ(w.form.table.Host->pos(), QPoint(6, 151));
    EXPECT_EQ(w.form.table.Zhuang->pos(), QPoint(45, 151));
    EXPECT_EQ(w.form.toolbar.Sysmsg[0]->font().pointSize(), 8);
}

TEST_F(StartUpTest, UnattendedModeTakesItsCaptionsFromTheLine)
{
    // The 01 field turns on unattended mode. The next two fields become the lobby caption and the
    // window title, trustee is set on, and the countdown starts at 2.
    ASSERT_TRUE(Start(QStringLiteral("alice$k3y$127.0.0.1$4000$t$0$$0$$$01$机器大厅$机器桌$0$$")));
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("机器桌"));
    EXPECT_EQ(w.lobby.LobbyCaption, QStringLiteral("机器大厅"));
    EXPECT_TRUE(state.session.Trustee);
    EXPECT_EQ(state.session.CountdownStart, 2);
}

TEST_F(StartUpTest, ShowingTheWindowMinimizesTheLobbyNamedByTheLine)
{
    // Once the window is shown, a minimize message goes out under the caption taken from the line.
    ASSERT_TRUE(Start(QStringLiteral("alice$k3y$127.0.0.1$4000$t$0$$0$$$0$大厅$$0$$")));
    ASSERT_FALSE(w.lobbyLink.messages.empty());
    EXPECT_EQ(w.lobbyLink.messages[0].caption, QStringLiteral("大厅"));
    EXPECT_EQ(w.lobbyLink.messages[0].wParam, ScMinimize);
}

TEST_F(StartUpTest, SpectatorLineKeepsTheWatchedPlayersId)
{
    // A spectator line has only six fields. The watched id, 9876543210, is larger than 32 bits can
    // hold and is compared as a double; the line still connects once.
    ASSERT_TRUE(Start(QStringLiteral("bob$key$127.0.0.1$4000$观战$9876543210")));
    EXPECT_TRUE(state.launch.SpectatorMode);
    EXPECT_EQ(w.tableSeam.watched, 9876543210.0);
    EXPECT_EQ(w.socket.connects, 1);
}

TEST_F(StartUpTest, OtherConnectModesNeverConnect)
{
    // Mode 3 neither connects nor starts TimerBong, yet the connecting line is still shown.
    ASSERT_TRUE(Start(QStringLiteral("alice$k3y$127.0.0.1$4000$t$3$$0$$$0$$$0$$")));
    EXPECT_EQ(w.socket.connects, 0);
    EXPECT_FALSE(w.timers.TimerBong.isEnabled());
    EXPECT_EQ(w.form.toolbar.SystemLine(0), ConnectingLine);
}

TEST_F(StartUpTest, ProxyModeHandsTheConnectionToTheProxy)
{
    // Mode 5 takes the proxy host, port, user and password from fields 7 to 10 and hands the
    // connection to the proxy, so the socket itself never connects.
    ASSERT_TRUE(Start(QStringLiteral("alice$k3y$127.0.0.1$4000$t$5$proxy$1080$u$p$0$$$0$$")));
    EXPECT_EQ(w.socket.connects, 0);
    EXPECT_TRUE(w.journal.contains("ConnectViaProxy"));
    EXPECT_FALSE(state.tick.ConnectPending);
}

TEST_F(StartUpTest, TheWindowAnswersTheLobbyUnderItsCaption)
{
    ASSERT_TRUE(Start());
    // The listener is real: the lobby finds a window with the client's caption.
    LocalLobbyLink lobbySide;
    EXPECT_TRUE(lobbySide.FindWindow(QStringLiteral("岚港麻将")));
}

} // namespace
