/*
 * Checks the main window's own events on a started world. Closing runs the shutdown steps in one
 * order, stops the timers, unregisters from the lobby and ends the program once. On restore,
 * Form_Resize tells the lobby, clears the boss key, the timeout count and the countdown, and
 * informs a loaded plug-in. Minimising hides the floating windows without the restore message, and
 * restoring with the lobby gone ends the program before the speak boxes reset.
 */
#include "core_fixture.h"

#include "anigif/uc_ani_gif.h"
#include "platform/local_lobby_link.h"

#include <gtest/gtest.h>

namespace {

class WindowEventsTest : public CoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        w.journal.clear();
    }
};

TEST_F(WindowEventsTest, ClosingTheWindowShutsDownInOrder)
{
    w.seatVideo.cameraOn = true;
    w.propPlugin.state = 1;
    w.form.close();
    EXPECT_EQ(w.journal, (QStringList{"VideoLogout", "StopSound", "StopCapture", "CloseCapture",
                                      "UnloadFloatingWindows", "ExitPropPlugin 1", "UnloadDialogs"}));
    EXPECT_EQ(w.exit.count(), 1);
    EXPECT_FALSE(w.timers.TimerBong.isEnabled());
    EXPECT_FALSE(w.timers.TimerKeepAlive.isEnabled());
}

TEST_F(WindowEventsTest, ClosingStopsTheLobbysMessages)
{
    LocalLobbyLink lobbySide;
    // The lobby side finds the window by its title; after close it can no longer find it.
    ASSERT_TRUE(lobbySide.FindWindow(w.form.windowTitle()));
    w.form.close();
    EXPECT_FALSE(lobbySide.FindWindow(w.form.windowTitle()));
}

TEST_F(WindowEventsTest, RestoringTheWindowMinimizesTheLobbyAndEndsTheBossKey)
{
    state.session.BossKey = true;
    state.session.Trustee = true;
    state.session.TimeoutCount = 3;
    state.session.HandNumber = 1;
    events.Form_Resize();
    EXPECT_FALSE(state.session.BossKey);
    EXPECT_EQ(state.session.CountdownStart, 1);
    EXPECT_EQ(state.session.TimeoutCount, 0);
    EXPECT_EQ(w.journal, (QStringList{"lobby 274 f020", "ResetSpeakBoxes"}));
}

TEST_F(WindowEventsTest, RestoringTellsTheLoadedPlugIn)
{
    w.propPlugin.state = 1;
    events.Form_Resize();
    EXPECT_EQ(w.journal, (QStringList{"lobby 274 f020", "FixBuffPos"}));
}

TEST_F(WindowEventsTest, MinimizingHidesTheFloatingWindows)
{
    w.form.table.bombPlayer->show();
    w.form.showMinimized();
    EXPECT_TRUE(w.journal.contains("HideForMinimize"));
    EXPECT_FALSE(w.form.table.bombPlayer->isVisible());
    EXPECT_FALSE(w.journal.contains("lobby 274 f020"));
}

TEST_F(WindowEventsTest, RestoringWithTheLobbyGoneEndsTheProgram)
{
    w.lobbyLink.lobbyPresent = false;
    EXPECT_TRUE(EndsProgram([&] { events.Form_Resize(); }));
    EXPECT_EQ(w.exit.count(), 1);
    EXPECT_FALSE(w.journal.contains("ResetSpeakBoxes"));
}

} // namespace
