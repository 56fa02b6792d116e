/*
 * Checks the wall and seat geometry helpers against fixed pixel values at full scale and at a
 * reduced scale. Tile sizes and seat origins are rounded with round-half-even, and wall stacks
 * step by those rounded sizes. Replacement draws walk backwards through the wall images and wrap
 * around.
 */
#include "table/wall_geometry.h"

#include <gtest/gtest.h>

namespace {

// 0.78125 equals 800/1024 and is exactly representable as a float, so scaled coordinates can be
// compared exactly.
constexpr float Small = 0.78125f;

TEST(WallGeometry, TileSizesAtBothScales)
{
    const auto large = WallTileSizes(1.0f, 1.0f);
    const auto small = WallTileSizes(Small, Small);
    const int expectedLarge[4][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
    // Each entry is a full-size value times 0.78125, then rounded. For example, 36 → 28.125 → 28
    // and 50 → 39.0625 → 39.
    const int expectedSmall[4][2] = {{28, 39}, {38, 27}, {23, 28}, {38, 27}};
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(large[side].width, expectedLarge[side][0]);
        EXPECT_EQ(large[side].height, expectedLarge[side][1]);
        EXPECT_EQ(small[side].width, expectedSmall[side][0]) << side;
        EXPECT_EQ(small[side].height, expectedSmall[side][1]) << side;
    }
}

TEST(WallGeometry, RoundingGoesToTheEvenNeighbour)
{
    EXPECT_EQ(RoundHalfEven(37.5), 38);
    EXPECT_EQ(RoundHalfEven(36.5), 36);
    // 640.625 and 132.8125 are not ties, so they round to the nearest integer as usual. Only exact
    // halves go to the even neighbour.
    EXPECT_EQ(RoundHalfEven(640.625), 641);
    EXPECT_EQ(RoundHalfEven(132.8125), 133);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
}

TEST(WallGeometry, FullSizeWallFillsItsSquare)
{
    const auto wall = WallLayout(1.0f, 1.0f);
    for (int k = 0; k < StacksPerSide; ++k) {
        SCOPED_TRACE(k);
        // On this side, the two images of stack k share an x that moves left 36 per stack, which
        // is the full tile width. The second image sits 22 lower.
        EXPECT_EQ(wall[2 * k].topLeft(), QPointF(809 - 36 * k, 476));
        EXPECT_EQ(wall[2 * k + 1].topLeft(), QPointF(809 - 36 * k, 498));
        EXPECT_EQ(wall[34 + 2 * k].topLeft(), QPointF(164 + 4 * k, 476 - 15 * k));
        EXPECT_EQ(wall[35 + 2 * k].topLeft(), QPointF(164 + 4 * k, 496 - 15 * k));
        EXPECT_EQ(wall[68 + 2 * k].topLeft(), QPointF(236 + 30 * k, 192));
        EXPECT_EQ(wall[69 + 2 * k].topLeft(), QPointF(236 + 30 * k, 208));
        EXPECT_EQ(wall[102 + 2 * k].topLeft(), QPointF(748 + 4 * k, 192 + 15 * k));
        EXPECT_EQ(wall[103 + 2 * k].topLeft(), QPointF(748 + 4 * k, 212 + 15 * k));
    }
    EXPECT_EQ(wall[32].topLeft(), QPointF(233, 476));
    EXPECT_EQ(wall[134].topLeft(), QPointF(812, 432));
    EXPECT_EQ(wall[0].size(), QSizeF(36, 50));
    EXPECT_EQ(wall[40].size(), QSizeF(48, 35));
}

TEST(WallGeometry, SmallWallStepsByWholeTileWidths)
{
    const auto wall = WallLayout(Small, Small);
    // The origin is scaled exactly (809 × 0.78125 = 632.03125), but the step is the rounded width
    // 28, not 28.125.
    EXPECT_DOUBLE_EQ(wall[0].left(), 632.03125);
    EXPECT_DOUBLE_EQ(wall[2].left(), 632.03125 - 28);
    EXPECT_DOUBLE_EQ(wall[68].left(), 184.375);
    EXPECT_DOUBLE_EQ(wall[70].left(), 184.375 + 23);
    EXPECT_DOUBLE_EQ(wall[1].top(), 476 * 0.78125 + 22 * 0.78125);
    EXPECT_DOUBLE_EQ(wall[36].left(), 164 * 0.78125 + 4 * 0.78125);
}

// Replacement draws take a stack's upper tile, then its lower one, then
// the stack before; past image 0 they go on at the far end of the wall.
TEST(WallGeometry, ReplacementDrawsWalkBackwardsStackByStack)
{
    const int16_t fromEighteen[] = {18, 19, 16, 17, 14, 15};
    for (int draw = 0; draw < 6; ++draw)
        EXPECT_EQ(ReplacementDrawImage(18, draw), fromEighteen[draw]) << draw;
    const int16_t fromZero[] = {0, 1, 134, 135, 132};
    for (int draw = 0; draw < 5; ++draw)
        EXPECT_EQ(ReplacementDrawImage(0, draw), fromZero[draw]) << draw;
}

TEST(WallGeometry, SeatOriginsAtBothScales)
{
    const auto large = SeatOriginsAt(1.0f, 1.0f);
    EXPECT_EQ(large[0].HandX, 50);
    EXPECT_EQ(large[3].PoolY, 438);
    const auto small = SeatOriginsAt(Small, Small);
    // Each row holds HandX, HandY, PoolX, PoolY. For example, 50 × 0.78125 = 39.0625 gives HandX
    // 39.
    const int expected[4][4] = {{39, 448, 280, 342}, {117, 133, 224, 186}, {641, 94, 496, 186}, {738, 414, 592, 342}};
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        EXPECT_EQ(small[seat].HandX, expected[seat][0]);
        EXPECT_EQ(small[seat].HandY, expected[seat][1]);
        EXPECT_EQ(small[seat].PoolX, expected[seat][2]);
        EXPECT_EQ(small[seat].PoolY, expected[seat][3]);
    }
}

} // namespace
