#include "win_world.h"


#include <gtest/gtest.h>

namespace {

// Two winners on one discard, the animation half played over the real
// table at both screen sizes, kept for a person to look at.
TEST(WinScreenshot, TwoWinnersAnimationAtBothScales)
{
    for (const float scale : {1.0f, TableWorld::SmallScale}) {
        ResourcePictureLoader loader;
        WinWorld world(scale, &loader);
        world.LayOutTable(loader);
        world.Win(1, 6);
        world.Win(2, 6);
        // Frame 9 of 16: the words have dropped in.
        for (int step = 0; step < 200 && world.player().CurrentFrame() < 9; ++step)
            world.clock.advanceBy(10);
        EXPECT_EQ(world.player().CurrentFrame(), 9);
        EXPECT_EQ(world.player().resourceId(), 877);
        world.SaveScreenshot(QStringLiteral("table-win"));
        // The animation plays over its backdrop in the middle of the table.
        EXPECT_TRUE(world.player().isVisibleTo(&world.form));
        EXPECT_TRUE(world.backdrop().isVisibleTo(&world.form));
        EXPECT_EQ(world.backdrop().geometry(), AtScale(400, 260, 225, 225, scale));
        EXPECT_EQ(world.player().pos(), world.backdrop().pos());
    }
}

} // namespace
