#include "hand_end_frames.h"
#include "session_world.h"

#include "doubles/screenshot.h"
#include "results/hand_history.h"
#include "results/score_board.h"
#include "core/exit_dialog.h"
#include "core/leaving_dialogs.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace hand_end_frames;

// Milliseconds from the dispatch of the frame that starts the ready
// countdown (the first tick on which `started` holds) to the ready reply on
// the wire, tick by tick; -1 when none comes within 30 s.
qint64 ReadyReplyDelay(Session& s, const Frame& last, const std::function<bool()>& started)
{
    constexpr int TickMs = 50;
    s.world.socket.onDataArrival(QByteArray(reinterpret_cast<const char*>(last.data()), FrameSize));
    for (int tick = 0; tick < 10 && !started(); ++tick)
        s.world.clock.advanceBy(TickMs);
    EXPECT_TRUE(started());
    const qint64 dispatched = s.world.clock.nowMs();
    s.TakeSent();
    for (int tick = 0; tick < 600; ++tick) {
        s.world.clock.advanceBy(TickMs);
        for (const QByteArray& frame : s.TakeSent()) {
            if (frame[3] == CmdContinue)
                return s.world.clock.nowMs() - dispatched;
        }
    }
    return -1;
}

// bob, at relative seat 2, leaves; byte 11 asks for the short countdown.
Frame BobLeaves()
{
    return ServerFrame(CmdPlayerLeave, {{6, 1}, {11, 1}}, "bob");
}

void SaveWithBoards(Session& s, const QString& name)
{
    // The lists lay out their new rows on the next turn of the event loop.
    QCoreApplication::processEvents();
    QPixmap shot = s.form.grab();
    QPainter painter(&shot);
    for (QWidget* board : {static_cast<QWidget*>(&s.client.history()), static_cast<QWidget*>(&s.client.scoreBoard())}) {
        if (board->isVisible())
            painter.drawPixmap(s.form.mapFromGlobal(board->pos()), board->grab());
    }
    painter.end();
    const QSize size = s.form.size();
    KeepScreenshot(shot.toImage(), u"%1-%2x%3.png"_s.arg(name).arg(size.width()).arg(size.height()));
    ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
}

// A drawn hand puts "黄庄" on every seat's line and starts the 15-second
// ready countdown, whose first second is counted on the tick that starts it.
TEST(ResultsFlow, ADrawnHandShowsTheBoardAndStartsTheReadyCountdown)
{
    Session s;
    SeatTableAndStartHand(s);
    DrawnHand(s);
    Score& board = s.client.scoreBoard();
    EXPECT_TRUE(board.isVisible());
    EXPECT_EQ(board.State[3]->item(0)->text(), u"      黄  庄"_s);
    EXPECT_TRUE(s.state.session.ReadyCountdownOn);
    EXPECT_EQ(s.form.claims.Number->text(), u"14"_s);
    EXPECT_FALSE(s.form.claims.Number->isHidden());
}

// The ready reply goes out as many seconds after the countdown starts as
// the countdown counts: 15 after a drawn hand (unattended or not), 3 after
// an unattended client's won hand. A leave restarts a running countdown at
// 10, counted on the running countdown's beat, so up to a second more.
TEST(ResultsFlow, TheReadyReplyComesWhenTheCountdownRunsOut)
{
    struct Case {
        const char* name;
        const QString& launchLine;
        std::function<Frame(Session&)> allButLast;
        std::function<bool(Session&)> started;
        qint64 earliestMs;
        qint64 latestMs;
    };
    auto drawnHand = [](Session& s) {
        for (int i = 0; i < 3; ++i)
            s.Arrive(HandResult(SeatBits[i], 0, 0));
        return HandResult(SeatBits[3], 0, 0);
    };
    auto wonHand = [](Session& s) {
        WonHandResults(s);
        for (int i = 0; i < 3; ++i)
            s.Arrive(WonHandDetail(i));
        return WonHandDetail(3);
    };
    auto leaveAfterDrawnHand = [](Session& s) {
        DrawnHand(s);
        return BobLeaves();
    };
    auto countdownOn = [](Session& s) { return s.state.session.ReadyCountdownOn; };
    auto leaveCountdownOn = [](Session& s) {
        return s.state.session.ReadyCountdownOn && s.state.countdown.Countdown <= 10;
    };
    const Case cases[] = {
        {"drawn hand", SessionLaunchLine, drawnHand, countdownOn, 14300, 15800},
        {"drawn hand, unattended", UnattendedLaunchLine, drawnHand, countdownOn, 14300, 15800},
        {"won hand, unattended", UnattendedLaunchLine, wonHand, countdownOn, 2300, 3800},
        {"a leave after a drawn hand", SessionLaunchLine, leaveAfterDrawnHand, leaveCountdownOn, 10000, 11000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(nullptr, QSize(1024, 768), c.launchLine);
        SeatTableAndStartHand(s);
        const Frame last = c.allButLast(s);
        const qint64 delay = ReadyReplyDelay(s, last, [&] { return c.started(s); });
        EXPECT_GE(delay, c.earliestMs);
        EXPECT_LE(delay, c.latestMs);
        EXPECT_FALSE(s.world.exit.ended());
    }
}

// A player leaving while the hand's end is shown waits for the settlement:
// the sheet's lines come first, then the leave empties the seat.
TEST(ResultsFlow, APlayerLeavingDuringTheHandsEndWaitsForTheSettlement)
{
    Session s;
    SeatTableAndStartHand(s);
    WonHandResults(s);
    s.Arrive(BobLeaves());
    EXPECT_EQ(s.form.seats.Nid[2]->text(), u"[10088] 鲍勃"_s);
    EXPECT_EQ(s.state.link.HeldLeaveFrames.size(), 1u);

    WonHandDetails(s);
    Score& board = s.client.scoreBoard();
    EXPECT_TRUE(board.isVisible());
    EXPECT_EQ(board.State[0]->item(board.State[0]->count() - 1)->text(), u"总分：360金币"_s);
    EXPECT_TRUE(s.state.link.HeldLeaveFrames.empty());
    EXPECT_TRUE(s.form.seats.Nid[2]->text().isEmpty());
    EXPECT_TRUE(s.state.table.custom[2].Name.isEmpty());
    // The leave's line replaced the settlement's prompt and cleared the
    // line under it, so it came after the sheet.
    const QString line = s.form.toolbar.SystemLine(0);
    EXPECT_TRUE(QRegularExpression(u"^鲍勃退出了游戏 \\d+:\\d+:\\d+$"_s).match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(s.form.toolbar.Sysmsg[1]->count(), 0);
    EXPECT_EQ(s.form.seats.Nid[3]->text(), u"[10089] Dave"_s);
    EXPECT_FALSE(s.world.exit.ended());
}

// After a leave the seat bits are gone: the ready reply, 10 seconds on,
// names no seat.
TEST(ResultsFlow, AfterAPlayerLeavesTheShortCountdownAnswersReady)
{
    Session s;
    SeatTableAndStartHand(s);
    DrawnHand(s);
    s.Arrive(BobLeaves());
    EXPECT_TRUE(s.form.seats.Nid[2]->text().isEmpty());
    EXPECT_EQ(s.form.claims.Number->text(), u"10"_s);
    s.TakeSent();

    auto readyFrames = [&] {
        QList<QByteArray> ready;
        for (const QByteArray& frame : s.TakeSent()) {
            if (frame[3] == CmdContinue)
                ready << frame;
        }
        return ready;
    };
    s.world.clock.advanceBy(9300);
    EXPECT_TRUE(readyFrames().isEmpty());
    s.world.clock.advanceBy(1500);
    const QList<QByteArray> ready = readyFrames();
    ASSERT_EQ(ready.size(), 1);
    EXPECT_EQ(ready[0][6], 0);
    EXPECT_EQ(ready[0][15], 1);
    EXPECT_FALSE(s.world.exit.ended());
}

// The boards float over the table: minimising takes them away, and leaving
// the table empties them.
TEST(ResultsFlow, MinimisingHidesTheBoardsAndLeavingEmptiesThem)
{
    Session s;
    SeatTableAndStartHand(s);
    DrawnHand(s);
    Score& board = s.client.scoreBoard();
    Hero& history = s.client.history();
    history.ShowOnTable();
    ASSERT_TRUE(board.isVisible());

    PictureControl& minimise = *s.form.titleBar.ImgMin[0];
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), minimise.mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), minimise.mapToGlobal(QPointF(4, 4)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&minimise, &press);
    QCoreApplication::sendEvent(&minimise, &release);
    EXPECT_TRUE(s.form.isMinimized());
    EXPECT_FALSE(board.isVisible());
    EXPECT_FALSE(history.isVisible());
    EXPECT_EQ(board.State[0]->count(), 1) << "hiding keeps the sheet";

    ASSERT_TRUE(QFile::exists(QDir(s.world.folder.path()).filePath(u"info.cb"_s)));
    s.client.leaveDialogs().ToggleExitDialog();
    s.client.leaveDialogs().exitDialog()->pbCloseMe->clicked();
    EXPECT_EQ(board.State[0]->count(), 0);
    EXPECT_EQ(history.Num->count(), 0);
    EXPECT_TRUE(history.ID[2]->text().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(s.world.folder.path()).filePath(u"info.cb"_s)));
}

// For a person to look at: the drawn hand's board, a won hand's settlement
// sheet and the history, at both screen sizes.
TEST(ResultsFlowPicture, TheBoardsOverTheTable)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        SeatTableAndStartHand(s);
        DrawnHand(s);
        SaveWithBoards(s, u"table-drawn-hand"_s);
        EXPECT_TRUE(s.client.scoreBoard().isVisible());
        EXPECT_EQ(s.client.scoreBoard().State[3]->item(0)->text(), u"      黄  庄"_s);
        // The countdown's first second is counted on the tick that starts it.
        EXPECT_EQ(s.form.claims.Number->text(), u"14"_s);

        s.world.clock.advanceBy(17000);
        s.Arrive(ServerFrame(CmdHandStart, {{6, 1}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
        WonHand(s);
        Score& board = s.client.scoreBoard();
        EXPECT_EQ(board.State[0]->item(board.State[0]->count() - 1)->text(), u"总分：360金币"_s);
        EXPECT_EQ(s.form.seats.Cash[0]->text(), u"12360金币"_s);
        SaveWithBoards(s, u"table-settlement"_s);

        board.hide();
        Hero& history = s.client.history();
        history.ShowOnTable();
        EXPECT_EQ(history.Num->count(), 2);
        EXPECT_EQ(history.sumScore[3]->text(), u"-140金币"_s);
        SaveWithBoards(s, u"table-history"_s);
        EXPECT_FALSE(s.world.exit.ended());
    }
}

} // namespace
