/*
 * Tests that run server frames through DispatchWorld and check the results in its journal, state,
 * form, socket and clock. A session-end frame waits two seconds on the world clock, closes the
 * socket, shows the other player's exit notice, leaves, and clears the session, watch and timer
 * state. Frames that arrive in the same batch after a session end are not dispatched. ReadyWorld
 * names four seats and sends table-reset frames. These mark seats ready, and once a hand has been
 * open and the other three are ready, the table is reset.
 */
#include "dispatch_world.h"

#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(SessionEnd, ClosesTheLineAfterTwoSecondsShowsTheNoticeAndLeaves)
{
    // The table starts mid-session with the countdown, connection watch, bong timer and a seat
    // picture all on, so the test can see each one cleared.
    DispatchWorld w;
    w.state.session.InGame = true;
    w.state.session.ReadyCountdownOn = true;
    w.state.session.TableReset = -1;
    w.state.tick.ConnectionWatch = true;
    w.state.tick.WatchTicks = 9;
    w.timers.TimerBong.setEnabled(true);
    w.form.seats.Tou[2]->setPicture(QPixmap(), 801);
    int closedAt = -1;
    // This records how many closes the socket had when leaving began, so an expected 1 shows the
    // close comes first.
    w.leave.onLeave = [&] { closedAt = w.socket.closes; };

    Frame frame = ServerFrame(CmdSessionEnd);
    // The notice field starts at byte 16 and ends at the zero byte, so the byte after the zero is
    // not part of the shown text.
    PutBytes(frame, 16, QByteArray("\x41\x42\xC4\xE3\x00\x43", 6));
    w.Receive(frame);

    // The handler waits two seconds on the world clock before closing, so the clock reads 2000 ms
    // afterwards.
    EXPECT_EQ(w.clock.nowMs(), 2000);
    EXPECT_EQ(w.socket.closes, 1);
    EXPECT_EQ(closedAt, 1) << "the socket is closed before leaving, so no leave frame goes out";
    EXPECT_EQ(w.leaveDialogs.otherExitText, QStringLiteral("AB你"));
    // The filter keeps only these two entries, so other journal calls do not matter, and it checks
    // that the notice comes before leaving.
    EXPECT_EQ(w.journal.filter(QRegularExpression("^(ShowOtherExit|LeaveGame)$")),
              (QStringList{"ShowOtherExit", "LeaveGame"}));
    EXPECT_EQ(w.form.seats.Tou[2]->resourceId(), PictureControl::NoPicture);
    const SessionState& session = w.state.session;
    EXPECT_FALSE(session.InGame);
    EXPECT_FALSE(session.ReadyCountdownOn);
    EXPECT_TRUE(session.TableClosed);
    EXPECT_EQ(session.TableReset, 0);
    EXPECT_FALSE(w.state.tick.ConnectionWatch);
    EXPECT_EQ(w.state.tick.WatchTicks, 0);
    EXPECT_FALSE(w.timers.TimerBong.isEnabled());
}

// A frame with no bytes gives empty text. A run of 202 non-zero bytes is cut to its first 200, so
// the field is 200 bytes wide.
TEST(SessionEnd, NoticeTextEndsAtItsZeroOrAtTheEndOfItsField)
{
    DispatchWorld empty;
    empty.Receive(ServerFrame(CmdSessionEnd));
    EXPECT_TRUE(empty.leaveDialogs.otherExitText.isEmpty());

    DispatchWorld full;
    Frame frame = ServerFrame(CmdSessionEnd);
    PutBytes(frame, 16, QByteArray(200, 'x') + "yz");
    full.Receive(frame);
    EXPECT_EQ(full.leaveDialogs.otherExitText, QString(200, QLatin1Char('x')));
}

TEST(SessionEnd, FramesAlreadyReceivedAreNotDispatchedOntoTheClosedTable)
{
    DispatchWorld w;
    // This routes the table dispatcher's callback into the real DispatchServerMessage, so queued
    // frames reach the handler and each one is recorded in dispatched.
    w.TableWorld::dispatcher.onDispatch = [&](CommandInfo& info) { w.dispatcher.DispatchServerMessage(info); };
    w.state.link.DataMode = true;
    QByteArray bytes;
    // Two whole frames arrive in one batch: the session end, then a coin change that would show in
    // Detail[0].ucoin if it were dispatched.
    for (const Frame& frame : {ServerFrame(CmdSessionEnd), ServerFrame(CmdCoinDelta, {{17, 5}})})
        bytes += QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize);
    w.transport.Winsock1_DataArrival(bytes);
    // Ten rounds of tick counters and receive jobs give the queue every chance to deliver the
    // second frame. Only the first frame is ever dispatched.
    for (int tick = 0; tick < 10; ++tick) {
        w.transport.RaiseTickCounters();
        w.transport.ReceiveJob();
    }
    ASSERT_EQ(w.TableWorld::dispatcher.dispatched.size(), 1u);
    EXPECT_EQ(w.state.table.Detail[0].ucoin, 0);
}

// The four seats are named in the order own, left, top, right, and every ready mark starts hidden.
// Marks() gives R for a shown mark and - for a hidden one, in that same seat order.
struct ReadyWorld : DispatchWorld {
    ReadyWorld()
    {
        const char* names[] = {"me", "left", "top", "right"};
        for (int k = 0; k < 4; ++k) {
            state.table.custom[k].Name = names[k];
            form.seats.Nid[k]->setText(QString::fromLatin1(names[k]));
            form.seats.OK[k]->hide();
        }
    }
    // The name goes at byte 16 and value3 at byte 15. A 0 there marks nothing, as the "right" call
    // in the next test shows.
    void Ready(const QByteArray& name, int value3 = 1)
    {
        Frame frame = ServerFrame(CmdTableReset, {{15, value3}});
        PutBytes(frame, 16, name);
        Receive(frame);
    }
    QString Marks() const
    {
        QString marks;
        for (PictureControl* mark : form.seats.OK)
            marks += mark->isHidden() ? QLatin1Char('-') : QLatin1Char('R');
        return marks;
    }
};

TEST(PlayerReady, MarksTheSeatNamedIfItHasAPlayer)
{
    ReadyWorld w;
    w.Ready("top");
    w.Ready("me");
    EXPECT_EQ(w.Marks(), QStringLiteral("R-R-"));
    // None of these four frames changes the marks: a 0 value, a name no seat has, and a seat whose
    // name label was cleared.
    w.Ready("right", 0);
    w.Ready("nobody");
    w.form.seats.Nid[1]->clear();
    w.Ready("left");
    EXPECT_EQ(w.Marks(), QStringLiteral("R-R-"));
    EXPECT_TRUE(w.journal.filter(QStringLiteral("Reset")).isEmpty());
}

TEST(PlayerReady, TableIsResetOnceTheOtherThreeAreReadyAfterAHand)
{
    // This runs once with HandOpen 0 and once with 1. Only when a hand has been open does the
    // third of the other players being ready reset the table.
    for (int16_t handOpen : {0, 1}) {
        SCOPED_TRACE(handOpen);
        ReadyWorld w;
        w.state.session.HandOpen = handOpen;
        w.Ready("left");
        w.Ready("top");
        EXPECT_TRUE(w.journal.filter(QStringLiteral("Reset")).isEmpty());
        w.Ready("right");
        const QStringList resets{"ClearHandDisplay", "ResetTableDisplay", "ResetHandState"};
        QStringList seen = w.journal;
        // All journal entries except the three reset steps are dropped, so their order can be
        // compared on its own.
        seen.removeIf([&](const QString& entry) { return !resets.contains(entry); });
        EXPECT_EQ(seen, handOpen > 0 ? resets : QStringList{});
        EXPECT_EQ(w.state.session.TableReset, handOpen > 0 ? -1 : 0);
        // A reset also latches button 2 and gives its toolbar control the picture id at
        // ButtonPicIds[6].
        EXPECT_EQ(w.state.session.ButtonLatched[2], handOpen > 0);
        EXPECT_EQ(w.form.toolbar.AnNiu[2]->resourceId() == w.state.pictureIds.ButtonPicIds[6].toInt(), handOpen > 0);
    }
}

} // namespace
