/*
 * Drives ucAniGIF through the ControlTest fixture's fake clock and checks playback: how long each
 * frame stays, the delayed start that builds every frame after the first, loop counting and the
 * blank stop at the end, the Action commands, pausing on hide, and what frame one shows on every
 * pass. Animation builds a GIF whose frames carry the given delays in hundredths of a second, so a
 * delay of 10 shows for 100 ms. The tests use TimeToNextFrame to move the clock to the next frame
 * change and read how far that was, or -1 when no change is due.
 */
#include "control_fixture.h"

#include <algorithm>
#include <limits>

namespace {

using Playback = ControlTest;

TEST_F(Playback, FramesStayForTheirDelayButNeverBelowTheMinimum)
{
    const struct {
        int minFrameDelay;
        std::vector<qint64> durations;
    } cases[] = {
        {50, {1000, 100, 50, 2000}},
        {150, {1000, 150, 150, 2000}},
    };
    // Delays 100, 10, 0 and 200 become 1000, 100, 0 and 2000 ms. A minimum of 50 lifts only the 0,
    // while 150 lifts both the 100 ms frame and the 0 frame. After four changes playback has
    // wrapped back to frame 1.
    for (const auto& c : cases) {
        // With DelayAnimation 0 the load plays at once, so the first reading is frame 1's full
        // 1000 ms.
        control->setDelayAnimation(0);
        control->setMinFrameDelay(c.minFrameDelay);
        ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({100, 10, 0, 200})));
        std::vector<qint64> durations;
        for (int k = 0; k < 4; ++k)
            durations.push_back(TimeToNextFrame());
        EXPECT_EQ(durations, c.durations) << c.minFrameDelay;
        EXPECT_EQ(control->CurrentFrame(), 1);
    }
}

TEST_F(Playback, DelayedStartShowsFrameOneAndBuildsTheRestTwentyMsLater)
{
    // Under the default DelayAnimation the load shows frame 1, keeps the GIF bytes and leaves the
    // other frames pending. 20 ms later they are built and the bytes are dropped, and frame 1
    // still has its full 100 ms to run.
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({10, 10, 10})));
    EXPECT_EQ(control->CurrentFrame(), 1);
    EXPECT_TRUE(control->animation().framesPending());
    EXPECT_EQ(control->Action(), ucAniGIF::Playing);
    EXPECT_FALSE(control->GifBytes().isEmpty());
    clock.advanceBy(20);
    EXPECT_FALSE(control->animation().framesPending());
    EXPECT_TRUE(control->GifBytes().isEmpty());
    EXPECT_EQ(TimeToNextFrame(), 100);

    // 2 and 3 build the rest but do not start playing.
    control->setDelayAnimation(2);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({10, 10, 10})));
    clock.advanceBy(20);
    EXPECT_FALSE(control->animation().framesPending());
    EXPECT_EQ(control->Action(), ucAniGIF::Stopped);
    EXPECT_EQ(TimeToNextFrame(), -1);
}

TEST_F(Playback, PausingBeforeTheDelayedStartStillBuildsEveryFrame)
{
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({10, 10, 10})));
    // A pause that comes before the 20 ms are up builds the pending frames at once, so a step can
    // show frame 2 with its own pixels.
    control->setAction(ucAniGIF::ActionPause);
    EXPECT_FALSE(control->animation().framesPending());
    EXPECT_EQ(control->Action(), ucAniGIF::Paused);
    control->setAction(ucAniGIF::ActionStep);
    EXPECT_EQ(control->CurrentFrame(), 2);
    EXPECT_EQ(control->animation().store().frame(2).row(0)[0], 2);
}

TEST_F(Playback, OneLoopPlaysEveryFrameOnceThenGoesBlank)
{
    // Seventeen frames of 100 ms. The cap of 40 on shown ends the while loop if playback never
    // reaches frame 0.
    std::vector<int> delays(17, 10);
    control->setDelayAnimation(0);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation(delays)));
    // Replaces the endless count of 0 that this GIF loads with.
    control->setLoops(1);
    int ended = 0;
    QObject::connect(control, &ucAniGIF::LoopsEnded, [&ended] { ++ended; });
    std::vector<int> shown = {control->CurrentFrame()};
    while (control->CurrentFrame() != 0 && shown.size() < 40) {
        ASSERT_EQ(TimeToNextFrame(), 100);
        shown.push_back(control->CurrentFrame());
    }
    // After the 17th frame's time the control goes blank. It shows frame 0, LoopsEnded fires once,
    // LoopsRemaining is -1, there are no frames and AnimatedGIF is null.
    std::vector<int> expected;
    for (int k = 1; k <= 17; ++k)
        expected.push_back(k);
    expected.push_back(0);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(control->LoopsRemaining(), -1);
    EXPECT_EQ(control->FrameCount(), 0);
    EXPECT_EQ(control->Action(), ucAniGIF::Stopped);
    EXPECT_TRUE(control->AnimatedGIF().isNull());
    // Empty until the next load: play does nothing.
    control->setAction(ucAniGIF::ActionPlay);
    EXPECT_EQ(control->Action(), ucAniGIF::Stopped);
    EXPECT_EQ(TimeToNextFrame(), -1);
}

TEST_F(Playback, LoopsRemainingCountsDownOrReadsZeroWhenEndless)
{
    control->setDelayAnimation(0);
    // Loaded without a count, the animation never ends. After ten passes of two 100 ms frames it
    // is still playing and LoopsRemaining stays 0.
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({10, 10})));
    EXPECT_EQ(control->loops(), 0);
    clock.advanceBy(10 * 200);
    EXPECT_EQ(control->LoopsRemaining(), 0);
    EXPECT_EQ(control->Action(), ucAniGIF::Playing);

    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({10, 10}, 3)));
    EXPECT_EQ(control->loops(), 3);
    EXPECT_EQ(control->LoopsRemaining(), 3);
    clock.advanceBy(200);
    EXPECT_EQ(control->LoopsRemaining(), 2);
}

TEST_F(Playback, LoopCountsBeyondSixteenBitsEndExactly)
{
    control->setDelayAnimation(0);
    // Delay 1 is 10 ms, equal to the minimum, so each frame lasts exactly 10 ms.
    control->setMinFrameDelay(10);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({1, 1})));
    control->setLoops(40000);
    int ended = 0;
    QObject::connect(control, &ucAniGIF::LoopsEnded, [&ended] { ++ended; });
    // Each pass is two frames of 10 ms.
    clock.advanceBy(40000 * 20 - 1);
    EXPECT_EQ(control->Action(), ucAniGIF::Playing);
    EXPECT_EQ(control->LoopsRemaining(), 1);
    EXPECT_EQ(ended, 0);
    // One ms before 800000 (40000 passes of 20 ms) the last pass is still running. The final ms
    // ends it, fires LoopsEnded once and blanks to frame 0.
    clock.advanceBy(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(control->CurrentFrame(), 0);
}

TEST_F(Playback, LoweringLoopsBelowThePassesPlayedEndsAtTheEndOfThePass)
{
    control->setDelayAnimation(0);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({10, 10}, 5)));
    int ended = 0;
    QObject::connect(control, &ucAniGIF::LoopsEnded, [&ended] { ++ended; });
    clock.advanceBy(3 * 200 + 100); // three passes and half of the fourth
    // Three passes are done when the count drops to 2. LoopsRemaining reads 1 and the fourth pass
    // still runs its last 100 ms: ended stays 0 at 99 ms and becomes 1 at 100.
    control->setLoops(2);
    EXPECT_EQ(control->LoopsRemaining(), 1);
    clock.advanceBy(99);
    EXPECT_EQ(ended, 0);
    clock.advanceBy(1);
    EXPECT_EQ(ended, 1);
}

TEST_F(Playback, ActionValues)
{
    control->setDelayAnimation(0);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({100, 100, 100})));
    ASSERT_EQ(control->Action(), ucAniGIF::Playing);

    // Play while playing keeps the frame's time running.
    clock.advanceBy(500);
    control->setAction(ucAniGIF::ActionPlay);
    // Frame 1 lasts 1000 ms and 500 passed before the play, so 500 remain.
    EXPECT_EQ(TimeToNextFrame(), 500);

    // Step on the last frame shows frame 1 and pauses.
    control->setAction(ucAniGIF::ActionStep);
    // TimeToNextFrame moved to frame 2, so this step shows 3. The next step wraps to 1, and since
    // the control is paused no change is due.
    EXPECT_EQ(control->CurrentFrame(), 3);
    EXPECT_EQ(control->Action(), ucAniGIF::Paused);
    control->setAction(ucAniGIF::ActionStep);
    EXPECT_EQ(control->CurrentFrame(), 1);
    EXPECT_EQ(control->Action(), ucAniGIF::Paused);
    EXPECT_EQ(TimeToNextFrame(), -1);

    // Play resumes where it paused; restart goes back to frame 1.
    control->setAction(ucAniGIF::ActionPlay);
    // Frame 1 runs its full 1000 ms after the play, then frame 2 shows.
    EXPECT_EQ(TimeToNextFrame(), 1000);
    EXPECT_EQ(control->CurrentFrame(), 2);
    control->setAction(ucAniGIF::ActionRestart);
    EXPECT_EQ(control->CurrentFrame(), 1);
    EXPECT_EQ(control->Action(), ucAniGIF::Playing);

    // Values outside 0..4 change nothing.
    control->setAction(5);
    control->setAction(-1);
    EXPECT_EQ(control->Action(), ucAniGIF::Playing);

    // Stop empties the control until the next load.
    control->setAction(ucAniGIF::ActionStop);
    EXPECT_EQ(control->CurrentFrame(), 0);
    EXPECT_EQ(control->FrameCount(), 0);
    EXPECT_EQ(control->LoopsRemaining(), -1);
    control->setAction(ucAniGIF::ActionRestart);
    EXPECT_EQ(control->Action(), ucAniGIF::Stopped);
    EXPECT_EQ(TimeToNextFrame(), -1);
}

TEST_F(Playback, PauseWhileStoppedStaysStopped)
{
    // DelayAnimation 3 builds the frames after 20 ms but does not play, and a pause does not turn
    // Stopped into Paused.
    control->setDelayAnimation(3);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({10, 10})));
    clock.advanceBy(20);
    ASSERT_EQ(control->Action(), ucAniGIF::Stopped);
    control->setAction(ucAniGIF::ActionPause);
    EXPECT_EQ(control->Action(), ucAniGIF::Stopped);
}

TEST_F(Playback, SingleFrameNeverStartsATimer)
{
    // A GIF of one 4 x 4 frame has nothing to change to, so it loads Stopped on frame 1 and play
    // leaves it that way.
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(GifBuilder(4, 4).solid(0, 0, 4, 4, 1).trailer().bytes()));
    EXPECT_EQ(control->Action(), ucAniGIF::Stopped);
    control->setAction(ucAniGIF::ActionPlay);
    EXPECT_EQ(control->Action(), ucAniGIF::Stopped);
    EXPECT_EQ(TimeToNextFrame(), -1);
    EXPECT_EQ(control->CurrentFrame(), 1);
}

TEST_F(Playback, HidingPausesAndShowingResumesFromTheSameFrame)
{
    parent->show();
    control->setDelayAnimation(0);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({10, 10, 10})));
    // At 150 ms frame 2 has shown for 50 of its 100 ms.
    clock.advanceBy(150);
    ASSERT_EQ(control->CurrentFrame(), 2);
    control->hide();
    EXPECT_EQ(control->Action(), ucAniGIF::Paused);
    clock.advanceBy(1000);
    EXPECT_EQ(control->CurrentFrame(), 2);
    // On show, playback resumes on frame 2, which then runs a full 100 ms rather than the 50 left
    // when it was hidden.
    control->show();
    EXPECT_EQ(control->Action(), ucAniGIF::Playing);
    EXPECT_EQ(TimeToNextFrame(), 100);
    EXPECT_EQ(control->CurrentFrame(), 3);
}

TEST_F(Playback, WithoutAParentWindowNothingPlays)
{
    ucAniGIF orphan(clock);
    ASSERT_TRUE(orphan.LoadAnimatedGIF_Array(Animation({10, 10})));
    EXPECT_EQ(orphan.Action(), ucAniGIF::Stopped);
    // The frames were still built, without waiting for a timer.
    EXPECT_FALSE(orphan.animation().framesPending());
    orphan.setAction(ucAniGIF::ActionPlay);
    EXPECT_EQ(orphan.Action(), ucAniGIF::Stopped);
}

// The composed picture over the whole logical screen, transparent as 0.
std::vector<quint32> ComposedPicture(const ucAniGIF& control)
{
    // Reads row by row, left to right, so two results compare pixel for pixel.
    const GifAnimation& animation = control.animation();
    std::vector<quint32> pixels;
    for (int y = 0; y < animation.ExtentHeight(); ++y) {
        for (int x = 0; x < animation.ExtentWidth(); ++x)
            pixels.push_back(animation.pixel(x, y));
    }
    return pixels;
}

// Frames that leave their picture for the next (disposal 0 or 1): when
// playback wraps from the last frame to the first, the first is shown as
// it was the first time, not over what the last frame left behind.
TEST_F(Playback, FrameOneLooksTheSameOnEveryPass)
{
    // Palette indices 0 to 3 are black, red, green and blue. Composed pixels carry an opaque
    // alpha, so index 2 reads 0xFF00FF00.
    const std::vector<quint32> rgb = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    struct FirstFrame {
        const char* name;
        int left, top, width, height;
        std::vector<quint8> indices;
        int transparentIndex;
    };
    // A transparent index of -1 means none. The others make index 0 transparent, either around the
    // middle or across the whole screen.
    const FirstFrame firstFrames[] = {
        {"opaque, top left quarter", 0, 0, 2, 2, {1, 3, 3, 1}, -1},
        {"transparent, in the middle", 1, 1, 2, 2, {1, 0, 0, 3}, 0},
        {"transparent, the whole screen", 0, 0, 4, 4, {1, 0, 1, 0, 0, 3, 0, 3, 1, 0, 1, 0, 0, 3, 0, 3}, 0},
    };
    for (const int disposal : {0, 1}) {
        for (const FirstFrame& first : firstFrames) {
            SCOPED_TRACE(testing::Message() << "disposal " << disposal << ", first frame " << first.name);
            // Frame 2 covers the whole screen in green.
            const QByteArray gif = GifBuilder(4, 4, rgb)
                                       .control(10, disposal, first.transparentIndex)
                                       .image(first.left, first.top, first.width, first.height, first.indices)
                                       .control(10, disposal)
                                       .solid(0, 0, 4, 4, 2)
                                       .trailer();
            control->setDelayAnimation(0);
            ASSERT_TRUE(control->LoadAnimatedGIF_Array(gif));
            ASSERT_TRUE(control->animation().hasCanvas());
            ASSERT_EQ(control->CurrentFrame(), 1);
            const std::vector<quint32> firstShowing = ComposedPicture(*control);
            const QImage firstPainted = control->grab().toImage();

            ASSERT_EQ(TimeToNextFrame(), 100);
            ASSERT_EQ(control->CurrentFrame(), 2);
            EXPECT_EQ(ComposedPicture(*control), std::vector<quint32>(16, 0xFF00FF00));

            // Two changes on, playback has wrapped from frame 2 back to frame 1.
            ASSERT_EQ(TimeToNextFrame(), 100);
            ASSERT_EQ(control->CurrentFrame(), 1);
            const std::vector<quint32> secondShowing = ComposedPicture(*control);
            EXPECT_EQ(secondShowing, firstShowing);
            EXPECT_EQ(control->grab().toImage(), firstPainted);
            // Nothing of frame 2's green is left anywhere.
            EXPECT_EQ(std::count(secondShowing.begin(), secondShowing.end(), 0xFF00FF00u), 0);
        }
    }
}

TEST_F(Playback, TimerTicksReachOnlyTheirOwnControl)
{
    ucAniGIF* other = new ucAniGIF(clock, parent.get());
    control->setDelayAnimation(0);
    other->setDelayAnimation(0);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({10, 10, 10})));
    ASSERT_TRUE(other->LoadAnimatedGIF_Array(Animation({30, 30, 30})));
    // Both controls run on one clock, and each must advance only on its own delays.
    clock.advanceBy(300);
    EXPECT_EQ(control->CurrentFrame(), 1); // three frames of 100 ms
    EXPECT_EQ(other->CurrentFrame(), 2);   // one frame of 300 ms
}

} // namespace
