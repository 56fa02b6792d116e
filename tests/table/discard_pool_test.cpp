#include "table/discard_pool.h"

#include "doubles/table_stacking.h"
#include "protocol/run_time_error.h"
#include "tile_flow_world.h"

#include <gtest/gtest.h>

namespace {

// Files the discard on control `image` of `seat` by a draw of the right
// seat, whose row is emptied first so that it never fills.
void FileDiscard(TileFlowWorld& w, int seat, int image)
{
    w.Pending(seat, image);
    w.table.custom[3].ConcealedCount = 0;
    w.Draw(TileFlowWorld::RightBit);
}

class DiscardPoolTest : public ::testing::Test, public TileFlowWorld {
protected:
    void File(int seat, int image) { FileDiscard(*this, seat, image); }
};

TEST_F(DiscardPoolTest, PoolsStepEightToARowInEachSeatsDirection)
{
    const struct {
        int seat;
        QSizeF size;
        QPointF first, step, ninth;
    } cases[] = {
        {0, {36, 50}, {358, 438}, {36, 0}, {358, 406}},
        {1, {48, 35}, {287, 238}, {-5, 18}, {287 + 43, 238}},
        {2, {30, 36}, {635, 238}, {-30, 0}, {635, 260}},
        {3, {48, 35}, {758, 438}, {-5, -18}, {758 - 43, 438}},
    };
    for (const auto& c : cases) {
        for (int k = 0; k < 9; ++k)
            File(c.seat, 40 + 10 * c.seat + k);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(Rect(40 + 10 * c.seat + k), QRectF(c.first + k * c.step, c.size)) << c.seat << " " << k;
        EXPECT_EQ(Rect(48 + 10 * c.seat), QRectF(c.ninth, c.size)) << c.seat;
    }
    EXPECT_EQ(tick.BlinkCount, 3);
    EXPECT_EQ(world.clock.sleptMs(), 36 * 400) << "each draw paused before filing";
}

TEST_F(DiscardPoolTest, StackingMakesEachColumnReadable)
{
    for (int k = 0; k < 3; ++k)
        File(1, 40 + k);
    EXPECT_LT(Depth(40), Depth(41)) << "left pool: newer in front";
    EXPECT_LT(Depth(41), Depth(42));
    EXPECT_LT(Depth(42), Depth(135)) << "indicator in front";

    for (int k = 0; k < 3; ++k)
        File(3, 50 + k);
    EXPECT_GT(Depth(50), Depth(51)) << "right pool: older in front";
    EXPECT_GT(Depth(51), Depth(52));
}

// The list keeps three columns; later tiles are laid in a fourth column and
// counted, and the re-stacking leaves them at the back.
TEST_F(DiscardPoolTest, RightPoolListKeepsThreeColumnsAndTheFourthIsLaidAndCounted)
{
    for (int k = 0; k < 30; ++k)
        File(3, 40 + k);
    EXPECT_EQ(table.RightDiscardCount, 30);
    ASSERT_EQ(table.RightDiscardImage.size(), 24u);
    EXPECT_EQ(table.RightDiscardImage[23], 63);
    // The fourth column starts 43 pixels left of the third.
    EXPECT_EQ(Rect(64).topLeft(), QPointF(758 - 3 * 43, 438));
    EXPECT_EQ(Rect(69).topLeft(), QPointF(758 - 3 * 43 - 25, 438 - 90));
    for (int k = 64; k < 69; ++k)
        EXPECT_GT(Depth(k), Depth(k + 1)) << "each sent to the back";
    EXPECT_GT(Depth(40), Depth(64)) << "the listed tiles lie in front";

    // A claim that took the newest tile back leaves its place to the next;
    // past the list it is counted again, within it the entry is written over.
    table.RightDiscardCount = 29;
    File(3, 80);
    EXPECT_EQ(table.RightDiscardCount, 30);
    EXPECT_EQ(table.RightDiscardImage.size(), 24u);
    table.RightDiscardCount = 23;
    File(3, 81);
    EXPECT_EQ(table.RightDiscardCount, 24);
    ASSERT_EQ(table.RightDiscardImage.size(), 24u);
    EXPECT_EQ(table.RightDiscardImage[23], 81);
}

TEST_F(DiscardPoolTest, WhatIsNotFiled)
{
    // No discard in the centre: no pause, no filing, the indicator untouched.
    Image(135).lower();
    Draw(LeftBit);
    EXPECT_EQ(world.clock.sleptMs(), 0);
    EXPECT_EQ(Depth(135), 0);

    // A discard a kong took is not filed, and the claim is forgotten.
    Pending(1, 40);
    Image(40).moveExact(500, 300);
    table.DiscardTaken = true;
    Draw(LeftBit);
    EXPECT_EQ(Rect(40).topLeft(), QPointF(500, 300));
    EXPECT_FALSE(table.DiscardTaken);
    EXPECT_EQ(tick.BlinkCount, 0);
    EXPECT_EQ(world.clock.sleptMs(), 0);

    // The own discard waits for the seat to its right; the indicator still
    // comes to the front.
    Pending(0, 41);
    Image(41).moveExact(500, 300);
    Draw(TopBit);
    EXPECT_EQ(Rect(41).topLeft(), QPointF(500, 300));
    EXPECT_EQ(world.clock.sleptMs(), 400);
    EXPECT_EQ(Depth(135), FrontOfTheTable(world.form));
    Draw(RightBit);
    EXPECT_EQ(Rect(41), QRectF(358, 438, 36, 50));
    EXPECT_EQ(tick.LastDiscardImage, 41) << "kept";

    // A deal portion files without pausing.
    Pending(2, 42);
    Give(LeftBit, 4);
    EXPECT_EQ(Rect(42), QRectF(635, 238, 30, 36));
    EXPECT_EQ(world.clock.sleptMs(), 800);
}

// A rebuild lays its latest face-down discard in the pool at once; a claim
// of it takes it back out, so the seat's next discard lies where it lay.
TEST(DiscardPoolClaimTest, AClaimOfTheLatestFaceDownDiscardTakesItBackOutOfItsPool)
{
    const struct {
        const char* what;
        int seat;
        int rightBefore;  // tiles in the right pool before the face-down one
        int rightAfter;   // the right pool's count after the claim
    } cases[] = {
        {"the right seat's tenth", 3, 9, 9},
        {"the right seat's first", 3, 0, 0},
        {"the left seat's, the right pool holding nine", 1, 9, 9},
        {"the top seat's, the right pool holding three", 2, 3, 3},
        {"the own seat's, the right pool holding three", 0, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TileFlowWorld w;
        for (int k = 0; k < c.rightBefore; ++k)
            FileDiscard(w, 3, 40 + k);
        if (c.seat != 3) {
            for (int k = 0; k < 3; ++k)
                FileDiscard(w, c.seat, 70 + k);
        }
        // Laid as the rebuild lays it: its place noted, filed, marked.
        SeatRecord& record = w.table.custom[c.seat];
        const QPointF place(record.PoolX, record.PoolY);
        w.table.LastDiscardX = record.PoolX;
        w.table.LastDiscardY = record.PoolY;
        FileDiscard(w, c.seat, 80);
        w.table.DiscardFiled = true;
        const std::vector<int16_t> rightList = w.table.RightDiscardImage;

        TakeFiledDiscardBack(w.table);
        EXPECT_EQ(QPointF(record.PoolX, record.PoolY), place);
        EXPECT_EQ(w.table.RightDiscardCount, c.rightAfter);
        EXPECT_FALSE(w.table.DiscardFiled);
        // Taken back once only.
        TakeFiledDiscardBack(w.table);
        EXPECT_EQ(w.table.RightDiscardCount, c.rightAfter);

        // The seat's next discard lies where the claimed one lay; the right
        // seat's takes its entry in the list too.
        FileDiscard(w, c.seat, 90);
        EXPECT_EQ(w.Rect(90).topLeft(), place);
        std::vector<int16_t> expectedList = rightList;
        if (c.seat == 3)
            expectedList.back() = 90;
        EXPECT_EQ(w.table.RightDiscardImage, expectedList);
    }
}

TEST_F(DiscardPoolTest, UnusableDiscardIsARunTimeError)
{
    Pending(4, 40);
    EXPECT_THROW(Draw(LeftBit), RunTimeError);
    Pending(1, 136);
    EXPECT_THROW(Draw(LeftBit), RunTimeError);
}

TEST(DiscardPoolSmallTest, SmallTableStepsByItsRoundedSizes)
{
    TileFlowWorld world(TableWorld::SmallScale);
    for (int k = 0; k < 9; ++k) {
        world.Pending(1, 40 + k);
        world.table.custom[3].ConcealedCount = 0;
        world.Draw(TileFlowWorld::RightBit);
    }
    // 48 x 35 becomes 38 x 27; the visible step 27 - 13.28 is 14 pixels.
    const QPointF origin(224, 186);
    EXPECT_EQ(world.Rect(40), QRectF(origin, QSizeF(38, 27)));
    EXPECT_EQ(world.Rect(47).topLeft(), origin + QPointF(-35, 7 * 14));
    EXPECT_EQ(world.Rect(48).topLeft(), origin + QPointF(-40 + 40 + 38 - 4, 0));
}

} // namespace
