/*
 * Repeats the start-up checks through ClientFixture, where the running client is reached through
 * Client() accessors, and adds tests of the keep-alive, the shutdown order, and restoring or
 * minimizing the window. The loop tests reuse one fixture, so each case first resets the client
 * and clears the lobby messages or the journal. They also compare the exit count with the count
 * taken before that case's Start, because the doubles keep their records across cases. The clock
 * double drives the timers, so advancing it runs the login and keep-alive jobs in step with the
 * test.
 */
#include "doubles/client_fixture.h"

#include "anigif/uc_ani_gif.h"

#include <gtest/gtest.h>

namespace {

using TableClientTest = ClientFixture;

TEST_F(TableClientTest, LoginFrameGoesOutOnTheFirstLoginJobAfterTheSocketConnects)
{
    // Start must succeed before the timers and the socket have anything to check.
    ASSERT_TRUE(Start());
    EXPECT_TRUE(socket.sent.isEmpty());
    EXPECT_EQ(socket.connectedTo, qMakePair(QStringLiteral("127.0.0.1"), quint16(4000)));
    EXPECT_TRUE(Client().TimerBong().isEnabled());

    // Two posts go out before the socket reports connected, and the login job holds the frame
    // until it does.
    clock.advanceTo(599);
    EXPECT_EQ(lobbyLink.posted(), (std::vector<uint32_t>{22, 22}));
    EXPECT_TRUE(socket.sent.isEmpty());

    socket.state = GameSocket::StateConnected;
    clock.advanceTo(1000);
    EXPECT_EQ(lobbyLink.posted(), (std::vector<uint32_t>{22, 22, 22}));
    ASSERT_EQ(socket.sent.size(), 1);
    const QByteArray login = socket.sent[0];
    // The login frame is 272 bytes, with the name at byte 16 and the key at byte 32, each followed
    // by a zero byte.
    ASSERT_EQ(login.size(), 272);
    EXPECT_EQ(login[3], 18);
    EXPECT_EQ(login[14], 1);
    EXPECT_EQ(login.mid(16, 6), QByteArray("alice\0", 6));
    EXPECT_EQ(login.mid(32, 4), QByteArray("k3y\0", 4));
    EXPECT_EQ(login[260], 0);
    EXPECT_EQ(login[261], 0);
    EXPECT_TRUE(Client().tick().LoginPending);
    EXPECT_TRUE(Client().tick().ConnectionWatch);
    EXPECT_FALSE(Client().tick().ConnectPending);
}

TEST_F(TableClientTest, StartUpShowsConnectingAndTheMissingCamera)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Client().form().SystemLine(0), ConnectingLine);
    // With no camera capture running, the second system line shows the no-camera message and
    // OwnCameraOn stays false.
    EXPECT_EQ(Client().form().SystemLine(1), NoCameraLine);
    EXPECT_FALSE(Client().video().OwnCameraOn);
    EXPECT_TRUE(Client().form().isVisible());
    EXPECT_EQ(Client().windowCaption(), QStringLiteral("岚港麻将"));
    EXPECT_EQ(Client().lobby().LobbyCaption, QStringLiteral("翠宝山庄"));
    EXPECT_EQ(Client().form().Location->text(), QStringLiteral("一号桌"));
    EXPECT_EQ(Client().table().custom[0].Name, "alice");
    EXPECT_TRUE(Client().link().DataMode);
    EXPECT_FALSE(exit.ended());
}

TEST_F(TableClientTest, RunningCameraLeavesTheMessageLinesAlone)
{
    // A capture result of 0 counts as a running camera, so the second system line stays empty.
    video.captureResult = 0;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Client().video().OwnCameraOn);
    EXPECT_EQ(Client().form().SystemLine(1), QString());
}

TEST_F(TableClientTest, MissingVideoSettingsAreWrittenAsOn)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(VideoSettings(), "[vidiosetting]\r\nvidiovalue=1\r\n");
    EXPECT_TRUE(Client().video().VideoEnabled);
    // With video on, the video server is set with the host, port 8888 and a count of 3.
    EXPECT_TRUE(journal.contains("SetVideoServer 127.0.0.1 8888 3"));
}

TEST_F(TableClientTest, VideoSwitchIsReadFromTheSettings)
{
    WriteVideoSettings("[vidiosetting]\r\nvidiovalue= 0 \r\n");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Client().video().VideoEnabled);
    EXPECT_FALSE(journal.filter("SetVideoServer").size());
}

TEST_F(TableClientTest, UnreadableVideoSwitchEndsStartUp)
{
    for (const QByteArray& text : {QByteArray("[vidiosetting]\r\nvidiovalue=\r\n"),
                                   QByteArray("[vidiosetting]\r\nvidiovalue=on\r\n"), QByteArray("")}) {
        SCOPED_TRACE(text.toStdString());
        // The client is rebuilt and the lobby messages cleared so each case starts as a first run.
        client.reset();
        lobbyLink.messages.clear();
        WriteVideoSettings(text);
        // The exit count carries over between cases, so only the increase from this Start is
        // checked.
        const int before = exit.count();
        EXPECT_FALSE(Start());
        EXPECT_EQ(exit.count(), before + 1);
        EXPECT_EQ(socket.connects, 0);
        ASSERT_EQ(lobbyLink.messages.size(), 1u);
        EXPECT_EQ(lobbyLink.messages[0].wParam, ScRestore);
    }
}

TEST_F(TableClientTest, SecondInstanceIsRefused)
{
    instance.previous = true;
    EXPECT_FALSE(Start());
    ASSERT_EQ(notice.shown().size(), 1u);
    EXPECT_EQ(notice.shown()[0].text, QStringLiteral("江岭翠宝皮麻将游戏已经运行！"));
    EXPECT_EQ(notice.shown()[0].title, QStringLiteral("警告"));
    EXPECT_EQ(exit.count(), 1);
    EXPECT_EQ(socket.connects, 0);
    EXPECT_TRUE(lobbyLink.messages.empty()) << "the lobby caption is still blank";
}

TEST_F(TableClientTest, EmptyLaunchLineIsRefused)
{
    EXPECT_FALSE(Start(QStringLiteral("  ")));
    ASSERT_EQ(notice.shown().size(), 1u);
    EXPECT_EQ(notice.shown()[0].text, QStringLiteral("本游戏需从游戏大厅中启动！"));
    EXPECT_EQ(notice.shown()[0].title, QStringLiteral("警告"));
    EXPECT_EQ(exit.count(), 1);
}

TEST_F(TableClientTest, MalformedLaunchLineRestoresTheLobbyAndEnds)
{
    // Each of these lines is expected to fail with no notice, no connection and exactly one
    // restore message.
    for (const QString& line : {QStringLiteral("alice$k$h$99999$t$0$$0$$$0$$$0$$"),
                                QStringLiteral("名字$k$h$4000$t$0$$0$$$0$$$0$$"),
                                QStringLiteral("alice$k$h$4000$t$0$$0$$$0$lobby$$0$")}) {
        SCOPED_TRACE(line.toStdString());
        client.reset();
        lobbyLink.messages.clear();
        const int before = exit.count();
        EXPECT_FALSE(Start(line));
        EXPECT_EQ(exit.count(), before + 1);
        EXPECT_TRUE(notice.shown().empty());
        EXPECT_EQ(socket.connects, 0);
        ASSERT_EQ(lobbyLink.messages.size(), 1u);
        EXPECT_EQ(lobbyLink.messages[0].wParam, ScRestore);
    }
}

TEST_F(TableClientTest, WindowAndScaleFollowTheScreen)
{
    struct Case {
        QSize screen;
        QRect window;
        QRect table;
        float scale;
        int skins;
    };
    const Case cases[] = {
        {{1280, 1024}, {0, 0, 1040, 796}, {8, 20, 1024, 768}, 1.0f, 2},
        {{1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, 1.0f, 0},
        {{800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, 0.78125f, 0},
        {{1280, 720}, {0, 0, 1040, 720}, {8, 0, 1024, 720}, 0.78125f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        // Clearing the journal keeps the DrawSkin count to this case alone.
        client.reset();
        journal.clear();
        screen = FixedScreenInfo(c.screen);
        ASSERT_TRUE(Start());
        EXPECT_EQ(Client().form().geometry().size(), c.window.size());
        EXPECT_EQ(Client().form().Pic1->geometry(), c.table);
        // The same scale is used on both axes, for example 800 / 1024 = 0.78125 on a small screen.
        EXPECT_EQ(Client().ScaleX(), c.scale);
        EXPECT_EQ(Client().ScaleY(), c.scale);
        EXPECT_EQ(journal.count("DrawSkin"), c.skins);
    }
}

TEST_F(TableClientTest, SmallScreenMovesTheDealerMarks)
{
    screen = FixedScreenInfo(QSize(800, 600));
    ASSERT_TRUE(Start());
    // An 800x600 screen moves the host and dealer marks to row 151 and shrinks the message font to
    // 8 points.
    EXPECT_EQ(Client().form().Host->pos(), QPoint(6, 151));
    EXPECT_EQ(Client().form().Zhuang->pos(), QPoint(45, 151));
    EXPECT_EQ(Client().form().Sysmsg[0]->font().pointSize(), 8);
}

TEST_F(TableClientTest, UnattendedModeTakesItsCaptionsFromTheLine)
{
    // The 01 field turns on unattended mode, which takes the lobby and window captions from the
    // next two fields.
    ASSERT_TRUE(Start(QStringLiteral("alice$k3y$127.0.0.1$4000$t$0$$0$$$01$机器大厅$机器桌$0$$")));
    EXPECT_EQ(Client().windowCaption(), QStringLiteral("机器桌"));
    EXPECT_EQ(Client().lobby().LobbyCaption, QStringLiteral("机器大厅"));
    EXPECT_TRUE(Client().session().Trustee);
    EXPECT_EQ(Client().session().CountdownStart, 2);
}

TEST_F(TableClientTest, ShowingTheWindowMinimizesTheLobbyNamedByTheLine)
{
    ASSERT_TRUE(Start(QStringLiteral("alice$k3y$127.0.0.1$4000$t$0$$0$$$0$大厅$$0$$")));
    ASSERT_FALSE(lobbyLink.messages.empty());
    EXPECT_EQ(lobbyLink.messages[0].caption, QStringLiteral("大厅"));
    EXPECT_EQ(lobbyLink.messages[0].wParam, ScMinimize);
}

TEST_F(TableClientTest, SpectatorLineKeepsTheWatchedPlayersId)
{
    ASSERT_TRUE(Start(QStringLiteral("bob$key$127.0.0.1$4000$观战$9876543210")));
    EXPECT_TRUE(Client().launch().SpectatorMode);
    // The watched player's id is kept as the first entry of the table details, as a double.
    EXPECT_EQ(Client().table().Detail[0].UserId, 9876543210.0);
    EXPECT_EQ(socket.connects, 1);
}

TEST_F(TableClientTest, OtherConnectModesNeverConnect)
{
    ASSERT_TRUE(Start(QStringLiteral("alice$k3y$127.0.0.1$4000$t$3$$0$$$0$$$0$$")));
    EXPECT_EQ(socket.connects, 0);
    // Connect mode 3 leaves the socket and TimerBong untouched.
    EXPECT_FALSE(Client().TimerBong().isEnabled());
    EXPECT_EQ(Client().form().SystemLine(0), ConnectingLine);
}

TEST_F(TableClientTest, ProxyModeHandsTheConnectionToTheProxy)
{
    ASSERT_TRUE(Start(QStringLiteral("alice$k3y$127.0.0.1$4000$t$5$proxy$1080$u$p$0$$$0$$")));
    EXPECT_EQ(socket.connects, 0);
    EXPECT_TRUE(journal.contains("ConnectViaProxy"));
    // Proxy mode ends the connect stage without a direct socket connect.
    EXPECT_FALSE(Client().tick().ConnectPending);
}

TEST_F(TableClientTest, KeepAliveQueuesACommand24EveryFiveSeconds)
{
    ASSERT_TRUE(Start());
    socket.state = GameSocket::StateConnected;
    clock.advanceTo(1000);
    socket.sent.clear();
    // The keep-alive frame carries the seat, so setting it to 4 shows up at byte 6 of each frame.
    Client().table().custom[0].Seat = 4;
    Client().TimerKeepAlive().setEnabled(true);
    // At one frame every five seconds, 15,000 ms gives three frames, and the extra 100 ms covers
    // the tick that sends the last frame queued.
    clock.advanceBy(15'100);  // the third frame leaves on the tick after it was queued
    ASSERT_EQ(socket.sent.size(), 3);
    for (const QByteArray& frame : socket.sent) {
        EXPECT_EQ(frame[3], 24);
        EXPECT_EQ(frame[6], 4);
    }
}

TEST_F(TableClientTest, ClosingTheWindowShutsDownInOrder)
{
    video.captureResult = 0;
    neighbours.propState = 1;
    ASSERT_TRUE(Start());
    journal.clear();
    Client().form().close();
    // Video logs out before sound and capture stop. The floating windows are unloaded before the
    // plug-in, whose exit carries its state of 1, and the dialogs are unloaded last.
    EXPECT_EQ(journal, (QStringList{"VideoLogout", "StopSound", "StopCapture", "CloseCapture",
                                    "UnloadFloatingWindows", "ExitPropPlugin 1", "UnloadDialogs"}));
    EXPECT_EQ(exit.count(), 1);
    // Closing the window also stops TimerBong, so no login job runs after exit.
    EXPECT_FALSE(Client().TimerBong().isEnabled());
}

TEST_F(TableClientTest, RestoringTheWindowMinimizesTheLobbyAndEndsTheBossKey)
{
    ASSERT_TRUE(Start());
    Client().session().BossKey = true;
    Client().session().Trustee = true;
    Client().session().TimeoutCount = 3;
    Client().session().HandNumber = 1;
    journal.clear();
    // A restore clears the boss key and timeout count, sets the countdown to 1, sends one message
    // to the lobby link and resets the speak boxes.
    Client().Form_Resize();
    EXPECT_FALSE(Client().session().BossKey);
    EXPECT_EQ(Client().session().CountdownStart, 1);
    EXPECT_EQ(Client().session().TimeoutCount, 0);
    EXPECT_EQ(journal, (QStringList{"lobby 274 f020", "ResetSpeakBoxes"}));
}

TEST_F(TableClientTest, MinimizingHidesTheFloatingWindows)
{
    ASSERT_TRUE(Start());
    Client().form().bombPlayer->show();
    journal.clear();
    // Minimizing hides the floating windows, bombPlayer among them, and sends nothing to the
    // lobby.
    Client().form().showMinimized();
    EXPECT_TRUE(journal.contains("HideForMinimize"));
    EXPECT_FALSE(Client().form().bombPlayer->isVisible());
    EXPECT_FALSE(journal.contains("lobby 274 f020"));
}

TEST_F(TableClientTest, RestoringWithTheLobbyGoneEndsTheProgram)
{
    ASSERT_TRUE(Start());
    // With no lobby present, the restore path calls exit instead of messaging it.
    lobbyLink.lobbyPresent = false;
    Client().Form_Resize();
    EXPECT_EQ(exit.count(), 1);
}

} // namespace
