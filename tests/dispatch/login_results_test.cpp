/*
 * Checks the login and reconnect result frames: what an accepted login shows, stores and starts,
 * what every login result clears, and how a refused login or reconnect tells the lobby and ends
 * the program. LoginAccepted builds the accepted frame with an address string from byte 16, and
 * the tests vary its bytes, the trustee flag, the plug-in state and whether the web panel fails.
 * Ending is observed through EndsProgram and the world's exit double.
 */
#include "dispatch_world.h"

#include "doubles/frame_bytes.h"
#include "ui/main_form.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString Welcome = QStringLiteral("欢迎进入岚港麻将 ");

// Login accepted: byte 9 = 3 (time-outs before the automatic player takes
// over), byte 11 = 2A (countdown 10 in its low nibble), byte 15 = 1, an
// address from byte 16, stamp 12 34.
Frame LoginAccepted(const QByteArray& address = "http://ads.test/p")
{
    Frame frame = ServerFrame(CmdLogin, {{9, 3}, {11, 0x2A}, {15, 1}, {260, 0x12}, {261, 0x34}});
    PutBytes(frame, 16, address);
    return frame;
}

TEST(LoginResult, AcceptedLoginShowsTheWelcomeTellsTheLobbyAndOpensTheWebPanel)
{
    DispatchWorld w;
    // Leftovers of an earlier session, each of which the login result resets.
    w.state.session.HandNumber = 4;
    w.state.session.HandOpen = 1;
    w.state.session.HoldPlayerLeave = true;
    w.state.session.FirstStart = false;
    w.state.results.TotalScore = {5, -5, 1, 2};
    w.state.link.ParkPropA = true;
    w.state.link.ParkedPropB.fill(7);
    w.state.tick.LoginPending = true;
    w.state.social.WhisperSeat = 4;
    w.state.social.WhisperPrefix = QStringLiteral("对东家说：");
    w.form.chat.Chat->setText(QStringLiteral("half typed"));

    w.Receive(LoginAccepted());

    ToolbarControls& toolbar = w.form.toolbar;
    EXPECT_EQ(toolbar.SystemLine(0), QStringLiteral("连接服务器成功！"));
    // The welcome line carries more text after the fixed prefix, so only the prefix and a longer
    // length are compared.
    EXPECT_TRUE(toolbar.SystemLine(1).startsWith(Welcome)) << toolbar.SystemLine(1).toStdString();
    EXPECT_GT(toolbar.SystemLine(1).size(), Welcome.size());
    EXPECT_EQ(w.lobbyLink.posted(), std::vector<uint32_t>{LobbyMsgStatus});
    const SessionState& session = w.state.session;
    EXPECT_TRUE(session.LoggedIn);
    EXPECT_TRUE(session.g_bCanRecon);
    EXPECT_EQ(session.CountdownStart, 10);
    EXPECT_EQ(session.TimeoutLimit, 3);
    EXPECT_EQ(w.state.social.AdUrlBase, QStringLiteral("http://ads.test/p"));
    // The shuffle address is the base with .gamead appended.
    EXPECT_EQ(w.state.social.ShuffleUrl, QStringLiteral("http://ads.test/p.gamead"));
    EXPECT_TRUE(w.journal.contains(QStringLiteral("ShowWebBrowser1 http://ads.test/p")));
    EXPECT_TRUE(w.journal.contains(QStringLiteral("UnloadOtherExit")));
    EXPECT_EQ(w.state.social.WhisperSeat, 0);
    EXPECT_TRUE(w.state.social.WhisperPrefix.isEmpty());
    EXPECT_TRUE(w.form.chat.Chat->text().isEmpty());

    // What every login result clears.
    EXPECT_EQ(session.HandNumber, 0);
    EXPECT_EQ(session.HandOpen, 0);
    EXPECT_FALSE(session.HoldPlayerLeave);
    EXPECT_TRUE(session.FirstStart);
    EXPECT_EQ(w.state.results.TotalScore, (std::array<double, 4>{}));
    EXPECT_FALSE(w.state.link.ParkPropA);
    EXPECT_EQ(w.state.link.ParkedPropB, Frame{});
    EXPECT_FALSE(w.state.tick.LoginPending);
    // The keep-alive timer is running after the login; the next test checks its five-second
    // period.
    EXPECT_TRUE(w.timers.TimerKeepAlive.isEnabled());
    EXPECT_FALSE(w.exit.ended());
}

TEST(LoginResult, KeepAliveEveryFiveSecondsCarriesTheOwnSeatAndTheNewStamp)
{
    DispatchWorld w;
    // The own seat 4 goes into byte 6 of every keep-alive.
    w.tableSeam.ownSeat = 4;
    w.Receive(LoginAccepted());
    w.clock.advanceBy(5000);
    ASSERT_EQ(w.state.link.SendRing.queued(), FrameSize);
    Frame sent;
    for (uint8_t& byte : sent)
        byte = w.state.link.SendRing.pop();
    // Only the command byte 24 at 3, the seat at 6 and the new stamp at 260 and 261 are nonzero.
    EXPECT_EQ(NonzeroBytes(sent), (FrameBytes{{3, 24}, {6, 4}, {260, 0x12}, {261, 0x34}}));
    w.clock.advanceBy(5000);
    EXPECT_EQ(w.state.link.SendRing.queued(), FrameSize);
}

TEST(LoginResult, CountdownTakesTheLowNibbleOrOneWhenUnattended)
{
    const struct {
        int byte11;
        bool trustee;
        int countdown;
    } cases[] = {{0x2A, false, 10}, {0x20, false, 0}, {0xFF, false, 15}, {0x2A, true, 1}, {0x00, true, 1}};
    for (const auto& c : cases) {
        DispatchWorld w;
        w.state.session.Trustee = c.trustee;
        Frame frame = LoginAccepted();
        frame[8] = 0xFF;  // the high byte of the time-out word is not read
        // Byte 9 alone gives the time-out limit, 200 here, even with FF in byte 8.
        frame[9] = 200;
        frame[11] = static_cast<uint8_t>(c.byte11);
        w.Receive(frame);
        EXPECT_EQ(w.state.session.CountdownStart, c.countdown) << c.byte11 << " " << c.trustee;
        EXPECT_EQ(w.state.session.TimeoutLimit, 200);
    }
}

TEST(LoginResult, AddressEndsAtItsZeroOrAfterAHundredBytes)
{
    DispatchWorld empty;
    empty.state.social.ShuffleUrl = QStringLiteral("earlier.gamead");
    // An empty address leaves AdUrlBase empty, keeps the earlier shuffle address and opens no web
    // panel.
    empty.Receive(LoginAccepted(QByteArray()));
    EXPECT_TRUE(empty.state.social.AdUrlBase.isEmpty());
    EXPECT_EQ(empty.state.social.ShuffleUrl, QStringLiteral("earlier.gamead"));
    EXPECT_TRUE(empty.journal.filter(QStringLiteral("ShowWebBrowser1")).isEmpty());

    DispatchWorld full;
    // 101 bytes with no zero are cut at 100.
    full.Receive(LoginAccepted(QByteArray(101, 'a')));
    EXPECT_EQ(full.state.social.AdUrlBase, QString(100, QLatin1Char('a')));
}

TEST(LoginResult, AWebPanelThatFailsDoesNotEndTheSession)
{
    DispatchWorld w;
    w.web.fails = true;
    // The web panel's failure is run inside the fatal-error handler, and the session must stay
    // logged in with the program still running.
    w.fatal.RunHandler([&] { w.Receive(LoginAccepted()); });
    EXPECT_FALSE(w.exit.ended());
    EXPECT_TRUE(w.state.session.LoggedIn);
}

TEST(LoginResult, RefusedLoginTellsTheLobbyRestoresItAndEnds)
{
    const struct {
        int result;
        const char* line;
    } cases[] = {
        {2, "启动游戏失败，请重新在大厅就座后进入游戏！"},
        {0, "验证错误，请重新登陆游戏！"},
        {3, "验证错误，请重新登陆游戏！"},
        {255, "验证错误，请重新登陆游戏！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        DispatchWorld w;
        w.state.session.HandNumber = 2;
        // Result 2 has its own line, while 0, 3 and 255 all give the verification error.
        EXPECT_TRUE(EndsProgram([&] { w.Receive(ServerFrame(CmdLogin, {{15, c.result}})); }));
        EXPECT_EQ(w.form.toolbar.SystemLine(0), QString::fromUtf8(c.line));
        EXPECT_TRUE(w.form.toolbar.SystemLine(1).isEmpty());
        // The lobby gets post 22 followed by the restore entry, in that order.
        EXPECT_EQ(w.journal.filter(QRegularExpression("^(post|lobby)")),
                  (QStringList{"post 22", QStringLiteral("lobby 274 f120")}));
        EXPECT_FALSE(w.state.session.LoggedIn);
        EXPECT_EQ(w.state.session.HandNumber, 0);
        // The keep-alive timer is running even after a refused login.
        EXPECT_TRUE(w.timers.TimerKeepAlive.isEnabled());
    }
}

TEST(ReconnectResult, AcceptedReconnectResumesSendingAndKeepsTheStamp)
{
    for (int16_t pluginState : {0, -1, 1, 2}) {
        SCOPED_TRACE(pluginState);
        DispatchWorld w;
        w.propPlugin.state = pluginState;
        w.state.link.SessionStamp = {0x12, 0x34};
        w.state.session.CountdownStart = 7;
        // Result 1 accepts: the 99 99 stamp in the frame is ignored, the countdown is kept,
        // sending resumes, further reconnects are disallowed, and a loaded plug-in is told the
        // reconnect state.
        w.Receive(ServerFrame(CmdReconnectResult, {{15, 1}, {260, 0x99}, {261, 0x99}}));
        EXPECT_EQ(w.form.toolbar.SystemLine(0), QStringLiteral("正在重连服务器，请等待...！"));
        EXPECT_TRUE(w.state.session.LoggedIn);
        EXPECT_TRUE(w.state.session.Reconnected);
        EXPECT_TRUE(w.state.link.SendPending);
        EXPECT_EQ(w.state.link.SessionStamp, (SessionStampBytes{0x12, 0x34}));
        EXPECT_EQ(w.state.session.CountdownStart, 7);
        EXPECT_FALSE(w.state.session.g_bCanRecon);
        EXPECT_EQ(w.journal.contains(QStringLiteral("rec_state 3 1 0")), pluginState > 0);
    }
}

TEST(ReconnectResult, RefusedReconnectSaysSoRestoresTheLobbyAndEnds)
{
    for (int16_t pluginState : {0, 1}) {
        SCOPED_TRACE(pluginState);
        DispatchWorld w;
        w.propPlugin.state = pluginState;
        // Result 2 refuses: one notice with the program's title, the lobby restored, and a loaded
        // plug-in told to exit.
        EXPECT_TRUE(EndsProgram([&] { w.Receive(ServerFrame(CmdReconnectResult, {{15, 2}})); }));
        ASSERT_EQ(w.notice.shown().size(), 1u);
        EXPECT_EQ(w.notice.shown()[0].text, QStringLiteral("重连服务器失败，退出后请重新入座！"));
        EXPECT_EQ(w.notice.shown()[0].title, QStringLiteral("岚港麻将"));
        EXPECT_EQ(w.journal.contains(QStringLiteral("ExitPropPlugin 0")), pluginState > 0);
        EXPECT_TRUE(w.journal.contains(QStringLiteral("lobby 274 f120")));
    }
}

} // namespace
