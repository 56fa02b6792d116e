/*
 * Drives the exit dialog and the notice that another player has left through a LeavingDialogs
 * built over the started CoreFixture world, and checks what each dialog shows and what its buttons
 * do to the session, the socket, the lobby and the program. SetUp leaves the client connected at
 * seat 4 with the form at 100,50 sized 800 by 600, so each expected dialog position is that
 * rectangle's centre offset. Effects are read from the shared journal, the socket's sent frames
 * and close count, the session and tick flags, and the recording exit.
 */
#include "core_fixture.h"

#include "core/exit_dialog.h"
#include "core/leaving_dialogs.h"
#include "core/other_exit_notice.h"
#include "doubles/frame_bytes.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class LeavingDialogsTest : public CoreFixture {
protected:
    // The sent frames and the journal are cleared last, so whatever start-up and the clock advance
    // produced is not seen by the tests.
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        w.socket.state = GameSocket::StateConnected;
        w.clock.advanceTo(200);
        w.tableSeam.ownSeat = 4;
        // Expected dialog positions are centred in this rectangle: a 280 by 150 dialog lands at
        // 100 + (800 - 280) / 2 = 360 and 50 + (600 - 150) / 2 = 275.
        w.form.setGeometry(100, 50, 800, 600);
        w.form.showNormal();
        w.socket.sent.clear();
        w.journal.clear();
    }

    // The dialogs over the recording leave, or over the real one.
    LeavingDialogs& Dialogs(TableLeave& leave)
    {
        // Assigning the unique_ptr destroys any LeavingDialogs built earlier in the same test, so
        // a loop that opens a dialog once per case gets a new object each time; passing the leave
        // in lets a test choose which TableLeave the dialogs act on.
        dialogs = std::make_unique<LeavingDialogs>(LeaveDialogContext{
            w.clock, state.session, state.tick, state.launch, w.socket, leave, w.tableSeam, w.propPlugin, w.lobby,
            w.exit, w.form, w.pictures, state.pictureIds, w.fatal});
        return *dialogs;
    }

    // Toggling from closed loads and shows the exit dialog on a fresh LeavingDialogs.
    ExitDialog& OpenExitDialog(TableLeave& leave)
    {
        LeavingDialogs& d = Dialogs(leave);
        d.ToggleExitDialog();
        return *d.exitDialog();
    }

    // The default text says that a player has left and the game is over.
    OtherExitNotice& ShowNotice(const QString& text = QStringLiteral("有玩家退出，游戏结束！"))
    {
        LeavingDialogs& d = Dialogs(w.leave);
        d.ShowOtherExit(text);
        return *d.otherExitNotice();
    }

    std::unique_ptr<LeavingDialogs> dialogs;
};

TEST_F(LeavingDialogsTest, TheExitDialogAsItLoads)
{
    ExitDialog& dialog = OpenExitDialog(w.leave);
    EXPECT_TRUE(dialogs->ExitDialogVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("退出"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("您真的要退出吗？"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("游戏正在进行，逃跑会扣分！"));
    EXPECT_EQ(dialog.pbCloseMe->size(), QSize(65, 30));
    EXPECT_EQ(dialog.pbCancel->size(), QSize(65, 30));
    EXPECT_EQ(dialog.pbCloseMe->resourceId(), 130);
    EXPECT_EQ(dialog.pbCancel->resourceId(), 132);
    // The opacity is 200 of 255; the tolerance absorbs rounding.
    EXPECT_NEAR(dialog.windowOpacity(), 200 / 255.0, 0.01);
    EXPECT_FALSE(dialog.Picture->picture().isNull());
    // The exit dialog is 280 by 150, which gives 360,275.
    EXPECT_EQ(dialog.pos(), QPoint(100 + (800 - 280) / 2, 50 + (600 - 150) / 2));
    // Opening the dialog writes nothing to the journal; only the buttons act.
    EXPECT_TRUE(w.journal.isEmpty());

    // A second toggle both hides and unloads the dialog.
    dialogs->ToggleExitDialog();
    EXPECT_FALSE(dialogs->ExitDialogVisible());
    EXPECT_FALSE(dialog.IsLoaded());
}

TEST_F(LeavingDialogsTest, ThePenaltyWarningIsOnlyForAPlayerInAGame)
{
    struct Case {
        bool inGame;
        bool spectator;
        bool warned;
    };
    // The warning label is shown only when the client is in a game and not spectating; the
    // question label is shown in all four cases.
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false},
                          Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "in game " << c.inGame << ", spectator " << c.spectator);
        state.session.InGame = c.inGame;
        state.launch.SpectatorMode = c.spectator;
        ExitDialog& dialog = OpenExitDialog(w.leave);
        EXPECT_EQ(dialog.Label2->isVisibleTo(&dialog), c.warned);
        EXPECT_TRUE(dialog.Label1->isVisibleTo(&dialog));
    }
}

// The same dialog is closed with Cancel and toggled open again after the flags flip, and both the
// warning and the picture follow the new flags, so each load reads them again instead of keeping
// what the first load saw.
TEST_F(LeavingDialogsTest, EachLoadReadsTheGameAndTheSeatChangeAgain)
{
    state.session.InGame = true;
    state.session.Shuffling = true;
    LeavingDialogs& d = Dialogs(w.leave);
    d.ToggleExitDialog();
    ExitDialog& dialog = *d.exitDialog();
    EXPECT_TRUE(dialog.Label2->isVisibleTo(&dialog));
    // While Shuffling is set, the dialog leaves its picture empty.
    EXPECT_TRUE(dialog.Picture->picture().isNull()) << "the seat change show stays in sight";

    // Cancel only hides: nothing is written to the journal and no frame is sent.
    dialog.pbCancel->clicked();
    EXPECT_FALSE(d.ExitDialogVisible());
    EXPECT_TRUE(w.journal.isEmpty());
    EXPECT_TRUE(w.socket.sent.isEmpty());

    state.session.InGame = false;
    state.session.Shuffling = false;
    d.ToggleExitDialog();
    EXPECT_FALSE(dialog.Label2->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.Picture->picture().isNull());
}

TEST_F(LeavingDialogsTest, LeavingWhileConnectedSendsOneLeaveFrameBeforeTheSocketCloses)
{
    // Linking the socket to the journal puts its send and close entries in one sequence with
    // everything else, so their order can be compared.
    w.socket.journal = &w.journal;
    state.session.InGame = true;
    state.tick.ConnectionWatch = true;
    OpenExitDialog(leaving).pbCloseMe->clicked();

    ASSERT_EQ(w.socket.sent.size(), 1);
    ASSERT_EQ(w.socket.sent[0].size(), FrameSize);
    Frame sent{};
    std::copy(w.socket.sent[0].begin(), w.socket.sent[0].end(), sent.begin());
    // Only byte 3 (16) and byte 6 (the own seat, 4) are nonzero in the leave frame.
    EXPECT_EQ(NonzeroBytes(sent), (FrameBytes{{3, 16}, {6, 4}}));
    const qsizetype sendAt = w.journal.indexOf(QStringLiteral("send 272"));
    const qsizetype closeAt = w.journal.indexOf(QStringLiteral("close"));
    // indexOf returns -1 when the entry is absent, so this guard keeps the ordering check below
    // from passing without any send.
    ASSERT_GE(sendAt, 0);
    EXPECT_LT(sendAt, closeAt);
    EXPECT_EQ(w.socket.closes, 1);
    EXPECT_EQ(w.journal.count(QStringLiteral("close")), 1);
    EXPECT_FALSE(state.session.InGame);
    EXPECT_FALSE(state.tick.ConnectionWatch);
    // The lobby entry is the last step of the leave.
    EXPECT_EQ(w.journal.last(), QStringLiteral("lobby 274 f120"));
    EXPECT_FALSE(w.exit.ended());
}

TEST_F(LeavingDialogsTest, TheLeaveButtonLeavesThenMinimisesAndRestoresTheLobby)
{
    struct Case {
        const char* name;
        int16_t pluginState;
        int socketState;
        QStringList journal;
        qint64 pluginWaitMs;
        bool watchCleared;
    };
    // Every case runs these steps in this order; only the plug-in step in front differs.
    const QStringList leave = {"LeaveGame", "ResetTableAfterLeave", "ResetHandState", "ResetTableDisplay",
                               "HideForMinimize", "lobby 274 f120"};
    // Plug-in states 1 and 2 add a prop update first and take 251 ms of virtual clock; 0 and -1
    // skip both. With a closed socket the connection watch stays set and WatchTicks stays at 7.
    const Case cases[] = {
        {"plug-in loaded", 1, GameSocket::StateConnected, QStringList{"UpdataMyProp 0"} + leave, 251, true},
        {"plug-in with chests", 2, GameSocket::StateConnected, QStringList{"UpdataMyProp 0"} + leave, 251, true},
        {"no plug-in", 0, GameSocket::StateConnected, leave, 0, true},
        {"plug-in refused", -1, GameSocket::StateConnected, leave, 0, true},
        {"not connected", 0, GameSocket::StateClosed, leave, 0, false},
    };
    // Outlives each case: restoring the window in the next case reaches the
    // lobby through the same hook.
    bool minimisedAtRestore = false;
    // Records whether the form was already minimised at the moment the lobby message goes out.
    w.lobbyLink.onSend = [&] { minimisedAtRestore = w.form.isMinimized(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the form minimised, so each case starts it normal again.
        w.form.showNormal();
        w.journal.clear();
        w.propPlugin.state = c.pluginState;
        w.socket.state = c.socketState;
        state.tick.ConnectionWatch = true;
        state.tick.WatchTicks = 7;
        // Starting from -1 means a 0 afterwards proves that the leave wrote it.
        state.session.TableReset = -1;
        minimisedAtRestore = false;
        ExitDialog& dialog = OpenExitDialog(w.leave);
        // The elapsed virtual time measures the wait for the plug-in.
        const qint64 start = w.clock.nowMs();

        dialog.pbCloseMe->clicked();
        EXPECT_EQ(w.journal, c.journal);
        EXPECT_EQ(w.clock.nowMs() - start, c.pluginWaitMs);
        EXPECT_TRUE(minimisedAtRestore);
        EXPECT_EQ(state.tick.ConnectionWatch, !c.watchCleared);
        EXPECT_EQ(state.tick.WatchTicks, c.watchCleared ? 0 : 7);
        EXPECT_EQ(state.session.TableReset, 0);
        EXPECT_FALSE(dialogs->ExitDialogVisible());
        EXPECT_FALSE(w.exit.ended());
    }
    // Cleared before the captured locals go out of scope, so no later send reaches them.
    w.lobbyLink.onSend = nullptr;
}

TEST_F(LeavingDialogsTest, WithoutTheLobbyEitherDialogEndsTheProgram)
{
    w.lobbyLink.lobbyPresent = false;
    // With no lobby, the reset steps still run, but minimising and the lobby message are replaced
    // by one end of the program.
    OpenExitDialog(w.leave).pbCloseMe->clicked();
    EXPECT_EQ(w.exit.count(), 1);
    EXPECT_EQ(w.journal, (QStringList{"LeaveGame", "ResetTableAfterLeave", "ResetHandState", "ResetTableDisplay"}));
    EXPECT_FALSE(dialogs->ExitDialogVisible());
}

TEST_F(LeavingDialogsTest, TheNoticeShowsItsTextAsGivenOverTheTable)
{
    state.session.TableClosed = false;
    OtherExitNotice& notice = ShowNotice(QStringLiteral("<b>bob</b> 退出了"));
    EXPECT_TRUE(notice.isVisible());
    EXPECT_FALSE(notice.isModal());
    EXPECT_TRUE(notice.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("退出"));
    // The notice's label uses plain text, so markup in a player's name is shown literally and not
    // rendered.
    EXPECT_EQ(notice.Label1->textFormat(), Qt::PlainText);
    EXPECT_EQ(notice.Label1->text(), QStringLiteral("<b>bob</b> 退出了"));
    EXPECT_EQ(notice.imgOK->size(), QSize(70, 30));
    EXPECT_EQ(notice.imgCancel->size(), QSize(70, 30));
    EXPECT_FALSE(notice.imgOK->picture().isNull());
    EXPECT_FALSE(notice.imgCancel->picture().isNull());
    EXPECT_NEAR(notice.windowOpacity(), 200 / 255.0, 0.01);
    // The notice is 320 by 160: 100 + 240 = 340 and 50 + 220 = 270.
    EXPECT_EQ(notice.pos(), QPoint(100 + (800 - 320) / 2, 50 + (600 - 160) / 2));
    EXPECT_TRUE(state.session.TableClosed) << "loading the notice closes the table";
    EXPECT_TRUE(w.journal.isEmpty());

    // Unloading both hides the notice and marks it unloaded.
    dialogs->UnloadOtherExit();
    EXPECT_FALSE(notice.isVisible());
    EXPECT_FALSE(notice.IsLoaded());
}

TEST_F(LeavingDialogsTest, CancellingTheNoticeKeepsTheClosedTable)
{
    state.session.InGame = true;
    state.tick.ConnectionWatch = true;
    OtherExitNotice& notice = ShowNotice();
    // The flag is reset after the notice has loaded, so finding it set again proves that Cancel
    // itself closes the table.
    state.session.TableClosed = false;
    notice.imgCancel->clicked();
    EXPECT_TRUE(state.session.TableClosed);
    // Cancel also ends the game and the connection watch, yet sends nothing, closes nothing and
    // leaves the form as it is.
    EXPECT_FALSE(state.session.InGame);
    EXPECT_FALSE(state.tick.ConnectionWatch);
    EXPECT_FALSE(notice.isVisible());
    EXPECT_FALSE(w.form.isMinimized());
    EXPECT_TRUE(w.journal.isEmpty()) << "the table stays on screen as it is";
    EXPECT_EQ(w.socket.closes, 0);
    EXPECT_TRUE(w.socket.sent.isEmpty());
}

TEST_F(LeavingDialogsTest, TheNoticesOkLeavesForTheLobbyOrEnds)
{
    struct Case {
        bool lobbyPresent;
        QStringList journal;
    };
    const QStringList reset = {"ResetTableAfterLeave", "ResetHandState", "ResetTableDisplay"};
    // Without a LeaveGame entry in either case, OK resets the table and then either goes back to
    // the lobby or ends the program.
    for (const Case& c : {Case{true, reset + QStringList{"HideForMinimize", "lobby 274 f120"}}, Case{false, reset}}) {
        SCOPED_TRACE(c.lobbyPresent);
        w.journal.clear();
        w.lobbyLink.lobbyPresent = c.lobbyPresent;
        state.session.TableReset = -1;
        OtherExitNotice& notice = ShowNotice();
        notice.imgOK->clicked();
        EXPECT_EQ(w.journal, c.journal) << "no leave frame of its own";
        EXPECT_EQ(state.session.TableReset, 0);
        EXPECT_FALSE(notice.isVisible());
        EXPECT_EQ(w.exit.ended(), !c.lobbyPresent);
    }
}

// The dialogs' picture buttons act as a click does: pressed, then dragged
// off before the button comes up, they leave the dialog and the table as
// they were; pressed and let go over the button, they act.
TEST_F(LeavingDialogsTest, APictureButtonActsOnlyWhenLetGoOverIt)
{
    enum Dialog { Exit, Notice };
    const struct {
        const char* what;
        Dialog dialog;
        // Pointers to members let one case table name a button on either dialog type; the unused
        // pointer stays null.
        PictureControl* ExitDialog::*exitButton;
        PictureControl* OtherExitNotice::*noticeButton;
        bool leaves;
    } cases[] = {
        {"leave", Exit, &ExitDialog::pbCloseMe, nullptr, true},
        {"stay", Exit, &ExitDialog::pbCancel, nullptr, false},
        {"notice OK", Notice, nullptr, &OtherExitNotice::imgOK, true},
        {"notice cancel", Notice, nullptr, &OtherExitNotice::imgCancel, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.session.InGame = true;
        QWidget* dialog = nullptr;
        PictureControl* button = nullptr;
        if (c.dialog == Exit) {
            ExitDialog& exit = OpenExitDialog(w.leave);
            dialog = &exit;
            button = exit.*c.exitButton;
        } else {
            OtherExitNotice& notice = ShowNotice();
            dialog = &notice;
            button = notice.*c.noticeButton;
        }
        ASSERT_TRUE(dialog->isVisible());
        w.journal.clear();

        // The press is inside the button, and the release is 20 pixels past its right edge, so the
        // button is let go outside itself.
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(button->width() + 20, 5));

        // A release off the button changes nothing: the dialog stays open, nothing is journalled
        // and the game goes on.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(w.journal.isEmpty());
        EXPECT_TRUE(state.session.InGame);

        // A full click acts on every button: each one hides its dialog, and only the two leaving
        // buttons reach the lobby.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));

        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(w.journal.contains(QStringLiteral("lobby 274 f120")), c.leaves) << w.journal.join(", ").toStdString();
    }
}

} // namespace
