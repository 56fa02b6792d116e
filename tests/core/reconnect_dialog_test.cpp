/*
 * Drives ReconnectDialog against the fixture's virtual clock and fake socket to pin down its
 * schedule and what each attempt does. SetUp logs in once to capture the login frame and gives the
 * link a stamp and a ticket. It then closes the socket, clears every counter and loads the dialog,
 * so each test measures time from that load. Attempts are counted through the socket's connects
 * and the dialog's ReconnectAttempts. ModalNotice stands in for the message box and reports
 * whether the dialog's timers were still running while it was open.
 */
#include "core_fixture.h"

#include "core/reconnect_dialog.h"
#include "protocol/frame_codec.h"
#include "protocol/lobby_messages.h"

#include <QListWidget>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Shown when the attempts run out; it is compared word for word with the notice the journal
// records.
const QString GiveUpText = QStringLiteral("重连失败，请检查您的网络！");

// A message box that, like a modal one, keeps the program's timers running
// while it is up, and notes whether the attempts were stopped before it.
class ModalNotice : public NoticeService {
public:
    ModalNotice(VirtualClock& clock, QStringList& journal)
        : m_clock(clock)
        , m_journal(journal)
    {
    }
    // Records the notice in the shared journal and samples both dialog timers. It then runs the
    // clock 10 seconds ahead, as a modal loop would, so any timer left enabled would fire and
    // attempt or give up again while the box is up.
    void ShowNotice(const QString& text, const QString& title) override
    {
        m_journal.append(QStringLiteral("notice %1 | %2").arg(text, title));
        if (dialog)
            attemptsRunningDuringBox = dialog->TimerCount.isEnabled() || dialog->TimerReconnect.isEnabled();
        m_clock.processEventsUntil(m_clock.nowMs() + 10000);
    }

    // Set by the fixture after construction; while it is null, ShowNotice samples no timers.
    ReconnectDialog* dialog = nullptr;
    // Stays false unless a notice is shown while either dialog timer is enabled.
    bool attemptsRunningDuringBox = false;

private:
    VirtualClock& m_clock;
    QStringList& m_journal;
};

// A client that logged in from the launch line and lost its connection; the
// dialog is loaded at time 0 of each test.
class ReconnectDialogTest : public CoreFixture {
protected:
    // The 200 ms advance lets the launch login go out over the connected socket. That single sent
    // frame, of command CmdLogin, is the reference that Expected edits.
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        w.socket.state = GameSocket::StateConnected;
        w.clock.advanceBy(200);
        ASSERT_EQ(w.socket.sent.size(), 1);
        loginFrame = state.link.LoginFrame;
        ASSERT_EQ(loginFrame[FrameCommandLow], CmdLogin);

        // Stamp and ticket are given before the loss so an attempt has values to place in the
        // reconnect frame; tests may overwrite them before the attempt.
        state.link.SessionStamp = {0x12, 0x34};
        state.link.ReconnectTicket = {0x80, 0x23, 0x01, 0x00};
        // Reset after login, so the counts and journals reflect only what the dialog does.
        w.socket.state = GameSocket::StateClosed;
        w.socket.sent.clear();
        w.socket.connects = 0;
        w.socket.closes = 0;
        w.lobbyLink.messages.clear();
        w.journal.clear();
        notice.dialog = &dialog;
        // start is time 0 for AdvanceTo; the dialog is loaded last so its timers count from it.
        start = w.clock.nowMs();
        dialog.LoadReconnectDialog();
    }
    // Moves the virtual clock to an offset from the load, firing every timer that falls due on the
    // way.
    void AdvanceTo(qint64 sinceLoadMs) { w.clock.advanceTo(start + sinceLoadMs); }
    // The reconnect frame as the server should see it: the login frame with
    // the command, the stamp and the ticket replaced.
    QByteArray Expected(SessionStampBytes stamp, std::array<uint8_t, 4> ticket) const
    {
        // Copy of the captured login frame. Only byte 3, bytes 260 to 261 and bytes 268 to 271 are
        // rewritten, so every other byte must come through the attempt unchanged.
        Frame frame = loginFrame;
        frame[3] = 28;
        frame[260] = stamp[0];
        frame[261] = stamp[1];
        for (int i = 0; i < 4; ++i)
            frame[268 + i] = ticket[i];
        return QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize);
    }

    Frame loginFrame{};
    qint64 start = 0;
    ModalNotice notice{w.clock, w.journal};
    // Built over the fixture's world and state, so the tests read the dialog's effects on the same
    // objects the fixture exposes.
    ReconnectDialog dialog{ReconnectParts{.clock = w.clock,
                                          .link = state.link,
                                          .tick = state.tick,
                                          .launch = state.launch,
                                          .socket = w.socket,
                                          .proxy = w.proxy,
                                          .toolbar = w.form.toolbar,
                                          .notice = notice,
                                          .lobby = w.lobby,
                                          .exit = w.exit}};
};

TEST_F(ReconnectDialogTest, FirstAttemptAfterFourSecondsThenEveryThree)
{
    // Cases run in time order because AdvanceTo only moves forward. Attempt n fires at 4000 +
    // 3000·(n−1) ms: 7000 gives 2, 10000 gives 3, and 64000 gives (64000−4000)/3000 + 1 = 21.
    // Nothing happens at 1000 ms.
    const struct {
        qint64 atMs;
        int connects;
    } cases[] = {{999, 0}, {1000, 0}, {3999, 0}, {4000, 1}, {6999, 1}, {7000, 2}, {10000, 3}, {64000, 21}};
    for (const auto& c : cases) {
        AdvanceTo(c.atMs);
        EXPECT_EQ(w.socket.connects, c.connects) << "at " << c.atMs << " ms";
        EXPECT_EQ(dialog.ReconnectAttempts, c.connects) << "at " << c.atMs << " ms";
    }
    EXPECT_EQ(w.socket.connectedTo, (QPair<QString, quint16>{QStringLiteral("127.0.0.1"), 4000}));
    // Each attempt closes what is left of the old connection first.
    EXPECT_EQ(w.socket.closes, 21);
    // Even after 21 attempts nothing is shown and the program does not end; giving up comes one
    // interval later.
    EXPECT_TRUE(w.notice.shown().empty());
    EXPECT_TRUE(w.journal.filter("notice").isEmpty());
    EXPECT_FALSE(w.exit.ended());
}

TEST_F(ReconnectDialogTest, AnAttemptShowsItsLineAndArmsTheLoginJob)
{
    // Lines placed in both system lists beforehand show that the attempt clears them and writes
    // only its own line in list 0.
    w.form.toolbar.Sysmsg[0]->addItem(QStringLiteral("连接服务器成功！"));
    w.form.toolbar.Sysmsg[1]->addItem(QStringLiteral("欢迎"));
    // Both flags start false so the test proves the attempt sets them.
    state.link.DataMode = false;
    state.tick.ConnectPending = false;
    AdvanceTo(4000);
    EXPECT_EQ(w.form.toolbar.Sysmsg[0]->count(), 1);
    EXPECT_EQ(w.form.toolbar.SystemLine(0), QStringLiteral("正在重新连接服务器..."));
    EXPECT_EQ(w.form.toolbar.Sysmsg[1]->count(), 0);
    EXPECT_TRUE(state.link.DataMode);
    EXPECT_TRUE(state.tick.ConnectPending);
}

// The new connection starts on a frame boundary: an attempt takes back the
// piece of a frame the lost line cut short; frames received whole stay, in
// order, wherever the ring has wrapped to.
TEST_F(ReconnectDialogTest, AnAttemptDropsThePieceOfACutFrameAndKeepsWholeOnes)
{
    for (int piece : {0, 1, 100, FrameSize - 1}) {
        SCOPED_TRACE(piece);
        auto& ring = state.link.RecvRing;
        // Placing read and write one frame before the ring's end makes the second whole frame and
        // the cut piece wrap past the end, so the trim must work across the wrap.
        ring.read = ring.write = RingSize - FrameSize;
        for (int frame = 0; frame < 2; ++frame)
            for (int i = 0; i < FrameSize; ++i)
                ring.push(uint8_t(frame + 1));
        // Worked example: a piece of 100 leaves 2·FrameSize + 100 bytes queued, and after the
        // attempt only 2·FrameSize remain. A piece of 0 checks that whole frames alone are left
        // untouched.
        for (int i = 0; i < piece; ++i)
            ring.push(0xEE);
        dialog.ReconnectToServer(state.link.LoginFrame);
        ASSERT_EQ(ring.queued(), 2 * FrameSize);
        std::vector<uint8_t> firstBytes;
        for (int frame = 0; frame < 2; ++frame) {
            // Each frame is filled with its own number, so the first byte of each popped frame
            // shows both order and alignment.
            firstBytes.push_back(ring.pop());
            for (int i = 1; i < FrameSize; ++i)
                ring.pop();
        }
        EXPECT_EQ(firstBytes, (std::vector<uint8_t>{1, 2}));
    }
}

TEST_F(ReconnectDialogTest, TheReconnectFrameCarriesTheStampAndTheTicketAsTheyCame)
{
    const struct {
        std::array<uint8_t, 4> ticket;
        SessionStampBytes stamp;
    } cases[] = {
        {{0x80, 0x23, 0x01, 0x00}, {0x12, 0x34}},  // ticket 74624
        {{0x80, 0x01, 0x00, 0x00}, {0x00, 0xFF}},  // ticket 384
        {{0xFF, 0xFF, 0xFF, 0xFF}, {0xAB, 0xCD}},  // all bits, not a negative number
    };
    // Each case waits one more interval, so the three cases fall on the attempts at 4000, 7000 and
    // 10000 ms.
    qint64 attemptAt = 4000;
    for (const auto& c : cases) {
        // The values at the moment of the attempt count.
        state.link.ReconnectTicket = c.ticket;
        state.link.SessionStamp = c.stamp;
        AdvanceTo(attemptAt);
        // With the socket up before the next tick, the login job sends the frame 200 ms later.
        w.socket.state = GameSocket::StateConnected;
        AdvanceTo(attemptAt + 200);
        ASSERT_EQ(w.socket.sent.size(), 1);
        EXPECT_EQ(w.socket.sent[0].toHex(' '), Expected(c.stamp, c.ticket).toHex(' '));
        EXPECT_EQ(state.link.LoginFrame[FrameCommandLow], CmdReconnect) << "the login frame stays a reconnect frame";
        w.socket.sent.clear();
        w.socket.state = GameSocket::StateClosed;
        // Moves to the next attempt's time and closes the socket, so the next case starts from a
        // lost line.
        attemptAt += ReconnectDialog::AttemptIntervalMs;
    }
}

TEST_F(ReconnectDialogTest, AConnectionUpAtATickEndsTheAttempts)
{
    // The attempt at 4000 opens the connection. The tick at 7000 finds it up, so it makes no
    // second attempt, unloads the dialog and stops both timers.
    AdvanceTo(4000);
    w.socket.state = GameSocket::StateConnected;
    AdvanceTo(7000);
    EXPECT_EQ(w.socket.connects, 1);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_FALSE(dialog.TimerCount.isEnabled());
    EXPECT_FALSE(dialog.TimerReconnect.isEnabled());

    w.socket.state = GameSocket::StateClosed;
    // With the timers stopped, a closed socket gets no new attempt over many intervals.
    AdvanceTo(200000);
    EXPECT_EQ(w.socket.connects, 1);
    EXPECT_TRUE(w.journal.filter("notice").isEmpty());
    EXPECT_FALSE(w.exit.ended());

    // A later loss starts over from the countdown.
    const qint64 reloaded = w.clock.nowMs();
    // Loading again resets the count to 0 and waits the full 4000 ms before the first attempt.
    dialog.LoadReconnectDialog();
    EXPECT_EQ(dialog.ReconnectAttempts, 0);
    w.clock.advanceTo(reloaded + 3999);
    EXPECT_EQ(w.socket.connects, 1);
    w.clock.advanceTo(reloaded + 4000);
    EXPECT_EQ(w.socket.connects, 2);
}

TEST_F(ReconnectDialogTest, LoadingTheLoadedDialogDoesNotRestartIt)
{
    // By 7000 two attempts have run. A second load keeps the count and the schedule, so the third
    // attempt still falls at 10000.
    AdvanceTo(7000);
    dialog.LoadReconnectDialog();
    EXPECT_EQ(dialog.ReconnectAttempts, 2);
    AdvanceTo(10000);
    EXPECT_EQ(w.socket.connects, 3);
}

TEST_F(ReconnectDialogTest, TwentyOneFailedAttemptsGiveUpOnceThreeSecondsLater)
{
    // At 64000 the 21st attempt has run; the tick at 67000 gives up instead of attempting.
    AdvanceTo(64000);
    ASSERT_EQ(w.socket.connects, 21);
    AdvanceTo(66999);
    EXPECT_TRUE(w.journal.filter("notice").isEmpty());
    EXPECT_FALSE(w.exit.ended());

    AdvanceTo(67000);
    // Exactly one notice and then the lobby entry, in that order; the notice carries the game's
    // title.
    EXPECT_EQ(w.journal.filter(QRegularExpression("^(notice|lobby)")),
              (QStringList{"notice " + GiveUpText + QStringLiteral(" | 岚港麻将"), "lobby 274 f120"}));
    EXPECT_FALSE(notice.attemptsRunningDuringBox) << "a tick while the box is up would show it again";
    EXPECT_EQ(w.socket.connects, 21);
    // Only one exit, even though ModalNotice runs the clock for 10 seconds while the box is up.
    EXPECT_EQ(w.exit.count(), 1);
}

TEST_F(ReconnectDialogTest, TheModeOfTheLaunchLineChoosesHowToConnect)
{
    const struct {
        int mode;
        int connects;
        bool viaProxy;
        bool connectPending;
    } cases[] = {{ConnectDirect, 1, false, true}, {ConnectSocks5, 0, true, false}, {3, 0, false, true}};
    for (const auto& c : cases) {
        state.launch.ConnectMode = c.mode;
        state.tick.ConnectPending = true;
        w.socket.connects = 0;
        w.journal.clear();
        dialog.ReconnectToServer(state.link.LoginFrame);
        EXPECT_EQ(w.socket.connects, c.connects) << "mode " << c.mode;
        EXPECT_EQ(w.journal.contains("ConnectViaProxy"), c.viaProxy) << "mode " << c.mode;
        EXPECT_EQ(state.tick.ConnectPending, c.connectPending) << "mode " << c.mode;
        EXPECT_EQ(state.link.LoginFrame[FrameCommandLow], CmdReconnect) << "mode " << c.mode;
    }
}

// The lobby's "connect again" sends whatever the login frame is by then.
TEST_F(ReconnectDialogTest, TheLobbysConnectSendsTheReconnectFrameAfterAnAttempt)
{
    const struct {
        qint64 atMs;
        uint8_t command;
    } cases[] = {{3000, CmdLogin}, {4000, CmdReconnect}};
    for (const auto& c : cases) {
        AdvanceTo(c.atMs);
        w.socket.sent.clear();
        // The lobby's connect message connects now; the frame goes out 200 ms after the socket is
        // up.
        windowProc(LobbyMsgConnect, 0, 0);
        w.socket.state = GameSocket::StateConnected;
        w.clock.advanceBy(200);
        ASSERT_EQ(w.socket.sent.size(), 1) << "at " << c.atMs << " ms";
        // Byte 3 of the sent bytes is the frame's command.
        EXPECT_EQ(static_cast<uint8_t>(w.socket.sent[0][3]), c.command) << "at " << c.atMs << " ms";
        w.socket.state = GameSocket::StateClosed;
    }
}

} // namespace
