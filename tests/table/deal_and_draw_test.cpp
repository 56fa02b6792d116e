#include "protocol/run_time_error.h"
#include "protocol/tiles.h"
#include "tile_flow_world.h"

#include <gtest/gtest.h>

namespace {

constexpr int OwnBack = 208;    // tile picture 7
constexpr int LeftBack = 244;   // 43
constexpr int TopBack = 280;    // 79
constexpr int RightBack = 316;  // 115

class DealAndDrawTest : public ::testing::Test, public TileFlowWorld {
protected:
    // One deal frame as the dispatcher hands it on: each portion to the own
    // seat, then right, opposite and left.
    void DealPortions(const std::vector<std::array<int16_t, 4>>& ownTiles)
    {
        for (const auto& tiles : ownTiles) {
            for (uint8_t bit : {OwnBit, RightBit, TopBit, LeftBit})
                Give(bit, 4, tiles);
        }
    }
    void DealTwelve()
    {
        DealPortions({{0x83, 0x45, 0x11, 0x29}, {0x82, 0x82, 0x17, 0x44}, {0x21, 0x26, 0x88, 0x15}});
    }
    int SlotImage(int seat, int slot) const { return table.custom[seat].Hand[slot].ImageIndex; }
};

TEST_F(DealAndDrawTest, DealOfEightShowsOwnFacesUnsortedAndBacksElsewhere)
{
    // Eight per seat from 110 take 32 images and wrap past 135.
    table.WallHead = 110;
    DealPortions({{0x83, 0x45, 0x11, 0x29}, {0x82, 0x82, 0x17, 0x44}});

    EXPECT_EQ(table.WallHead, 6);
    EXPECT_TRUE(world.journal.isEmpty()) << "the deal sound is the dispatcher's";
    const SeatRecord& own = table.custom[0];
    EXPECT_EQ(own.ConcealedCount, 8);
    const TileCode codes[8] = {0x83, 0x45, 0x11, 0x29, 0x82, 0x82, 0x17, 0x44};
    const int ids[8] = {374, 367, 345, 362, 373, 373, 351, 366};
    const int images[8] = {110, 111, 112, 113, 126, 127, 128, 129};
    for (int k = 0; k < 8; ++k) {
        const int slot = 4 + k;
        EXPECT_EQ(own.Hand[slot].Tile, codes[k]) << k;
        EXPECT_EQ(own.Hand[slot].Status, SlotConcealed) << k;
        EXPECT_EQ(own.Hand[slot].ImageIndex, images[k]) << k;
        EXPECT_EQ(Image(images[k]).resourceId(), ids[k]) << k;
        EXPECT_EQ(Rect(images[k]), QRectF(50 + 48 * slot, 574, 48, 78)) << k;
    }
    // The right seat's second portion, the top seat's wrapping one, the left's.
    const std::array<std::array<int, 8>, 4> others = {{
        {},
        {122, 123, 124, 125, 2, 3, 4, 5},
        {118, 119, 120, 121, 134, 135, 0, 1},
        {114, 115, 116, 117, 130, 131, 132, 133},
    }};
    const int backs[4] = {0, LeftBack, TopBack, RightBack};
    for (int seat = 1; seat < 4; ++seat) {
        const SeatRecord& record = table.custom[seat];
        EXPECT_EQ(record.ConcealedCount, 8) << seat;
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(record.Hand[4 + k].ImageIndex, others[seat][k]) << seat << " " << k;
            EXPECT_EQ(record.Hand[4 + k].Status, SlotConcealed);
            EXPECT_EQ(Image(others[seat][k]).resourceId(), backs[seat]) << seat << " " << k;
        }
    }
    // Slot 4 of each side: the left row leans left and steps down by half a
    // width, the top row runs leftwards, the right row leans and climbs.
    EXPECT_EQ(Rect(122), QRectF(130, 240, 35, 66));
    EXPECT_EQ(Rect(2), QRectF(110, 310, 35, 66));
    EXPECT_EQ(Rect(118), QRectF(676, 120, 36, 50));
    EXPECT_EQ(Rect(114), QRectF(920, 442.5, 35, 66));
    EXPECT_GT(Depth(3), Depth(122)) << "left row: newer in front";
    EXPECT_LT(Depth(131), Depth(114)) << "right row: newer behind";
    EXPECT_EQ(table.DrawFromHead, -1);
    EXPECT_EQ(world.clock.sleptMs(), 0);
}

TEST_F(DealAndDrawTest, NonDealersThirteenthTileShowsBacksForASecondThenTheSortedHand)
{
    DealTwelve();
    loader.loads.clear();
    const qint64 start = world.clock.nowMs();
    Draw(OwnBit, 0x43);

    const SeatRecord& own = table.custom[0];
    ASSERT_EQ(own.ConcealedCount, 13);
    // The drawn face, thirteen backs at once, thirteen faces a second later.
    ASSERT_EQ(loader.loads.size(), 27u);
    EXPECT_EQ(loader.loads[0].id, TileId(LargeFacePictureIndex(0x43)));
    for (int k = 1; k <= 13; ++k) {
        EXPECT_EQ(loader.loads[k].atMs, start) << k;
        EXPECT_EQ(loader.loads[k].id, OwnBack) << k;
    }
    for (int k = 14; k < 27; ++k)
        EXPECT_EQ(loader.loads[k].atMs, start + 1000) << k;
    EXPECT_EQ(world.clock.sleptMs(), 1000) << "the pause blocks";
    const TileCode sorted[13] = {0x82, 0x82, 0x83, 0x88, 0x43, 0x44, 0x45, 0x21, 0x26, 0x29, 0x11, 0x15, 0x17};
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(own.Hand[4 + k].Tile, sorted[k]) << k;
        EXPECT_EQ(Image(own.Hand[4 + k].ImageIndex).resourceId(), TileId(LargeFacePictureIndex(sorted[k]))) << k;
    }
    // Before the wild tile is known the drawn tile stands in line.
    EXPECT_EQ(Rect(own.Hand[16].ImageIndex).left(), 50 + 48 * 16);
}

TEST_F(DealAndDrawTest, DealerCompletesAtTheFourteenthTile)
{
    table.custom[0].IsDealer = 1;
    DealTwelve();
    Draw(OwnBit, 0x43);
    EXPECT_EQ(world.clock.sleptMs(), 0) << "thirteen tiles do not complete the dealer's hand";
    EXPECT_EQ(table.custom[0].Hand[16].Tile, 0x43) << "unsorted";
    Draw(OwnBit, 0x12);
    EXPECT_EQ(world.clock.sleptMs(), 1000);
    EXPECT_EQ(table.custom[0].Hand[4].Tile, 0x82);
    EXPECT_EQ(table.custom[0].Hand[17].Tile, 0x17);
}

TEST_F(DealAndDrawTest, OtherSeatsFourteenthDealtTileStandsApartItsThirteenthInLine)
{
    DealTwelve();
    for (uint8_t bit : {RightBit, TopBit, LeftBit})
        Draw(bit);
    Draw(TopBit);
    const SeatRecord& top = table.custom[2];
    EXPECT_EQ(Rect(SlotImage(2, 16)), QRectF(820 - 16 * 36, 120, 36, 50));
    EXPECT_EQ(Rect(SlotImage(2, 17)), QRectF(820 - 17 * 36 - 10, 120, 36, 50));
    EXPECT_EQ(top.ConcealedCount, 14);
}

TEST_F(DealAndDrawTest, DrawsDuringPlayStandApart)
{
    DealTwelve();
    for (uint8_t bit : {OwnBit, RightBit, TopBit, LeftBit})
        Draw(bit, 0x43);
    table.WildTile = 0x29;
    const int head = table.WallHead;
    Draw(OwnBit, 0x47);
    // Half a tile right of the hand.
    EXPECT_EQ(Rect(head), QRectF(50 + 48 * 17 + 24, 574, 48, 78));
    EXPECT_EQ(Image(head).resourceId(), TileId(LargeFacePictureIndex(0x47)));
    EXPECT_EQ(world.clock.sleptMs(), 1000) << "only the completed deal paused";

    // The other seats' drawn tiles, each set apart in its own direction.
    const struct {
        uint8_t bit;
        int seat;
        QRectF rect;
    } cases[] = {
        {LeftBit, 1, QRectF(150 - 5 * 17, 170 + 17 * 17.5 + 10, 35, 66)},
        {TopBit, 2, QRectF(820 - 17 * 36 - 10, 120, 36, 50)},
        {RightBit, 3, QRectF(945 - 5 * 18, 530 - 18 * 17.5 - 10, 35, 66)},
    };
    for (const auto& c : cases) {
        const int image = table.WallHead;
        Draw(c.bit);
        EXPECT_EQ(Rect(image), c.rect) << c.seat;
        EXPECT_EQ(SlotImage(c.seat, 17), image);
    }
}

TEST_F(DealAndDrawTest, WallHeadWrapsAndTheTailStepsByStacks)
{
    table.WallHead = 135;
    Draw(LeftBit);
    EXPECT_EQ(SlotImage(1, 4), 135);
    EXPECT_EQ(table.WallHead, 0);

    table.IndicatorTile = 0x23;
    table.IndicatorImage = 60;
    table.WallTail = 134;
    const int images[] = {134, 135, 132, 133};
    const int next[] = {135, 132, 133, 130};
    const uint8_t bits[] = {LeftBit, TopBit, RightBit, LeftBit};
    for (int k = 0; k < 4; ++k) {
        table.DrawFromHead = 0;
        Draw(bits[k]);
        const int seat = RelativeSeat(OwnBit, bits[k]);
        const SeatRecord& record = table.custom[seat];
        EXPECT_EQ(record.Hand[record.FirstConcealed + record.ConcealedCount - 1].ImageIndex, images[k]) << k;
        EXPECT_EQ(table.WallTail, next[k]) << k;
        EXPECT_EQ(table.DrawFromHead, -1);
        // The indicator follows the tail: it lies over the new tail's stack.
        EXPECT_EQ(Rect(60).left(), Rect(next[k]).left()) << k;
        EXPECT_EQ(Image(60).resourceId(), TileId(TilePictureIndex(3, 0x23))) << k;
    }
    EXPECT_EQ(table.WallHead, 0) << "replacements leave the head";
    table.WallTail = 1;
    table.DrawFromHead = 0;
    Draw(TopBit);
    EXPECT_EQ(table.WallTail, 134);
}

TEST_F(DealAndDrawTest, OwnKongReplacementSortsTheOlderTilesAndStandsApart)
{
    DealTwelve();
    for (uint8_t bit : {OwnBit, RightBit, TopBit, LeftBit})
        Draw(bit, 0x43);
    table.WildTile = 0x26;
    table.IndicatorTile = 0x25;
    table.IndicatorImage = 100;
    table.WallTail = 98;
    // The row as a kong left it: two slots swapped and shifted.
    SeatRecord& own = table.custom[0];
    std::swap(own.Hand[4].Tile, own.Hand[5].Tile);
    Image(own.Hand[4].ImageIndex).moveExact(0, 0);
    table.DrawFromHead = 0;
    Draw(OwnBit, 0x19);

    EXPECT_EQ(own.ConcealedCount, 14);
    EXPECT_EQ(own.Hand[4].Tile, 0x26) << "wild tile first";
    EXPECT_EQ(own.Hand[5].Tile, 0x82);
    EXPECT_EQ(Rect(own.Hand[4].ImageIndex).topLeft(), QPointF(50 + 48 * 4, 574));
    EXPECT_EQ(own.Hand[17].ImageIndex, 98);
    EXPECT_EQ(Rect(98), QRectF(50 + 48 * 17 + 24, 574, 48, 78));
    EXPECT_EQ(table.WallTail, 99);
}

TEST_F(DealAndDrawTest, SpecialKongRowStaysOverTheLeftRow)
{
    table.custom[0].WildKongCount = 2;
    table.SpecialKongImage[0][4] = 90;
    table.SpecialKongImage[0][5] = 91;
    Give(LeftBit, 4);
    EXPECT_GT(Depth(90), Depth(3));
    EXPECT_GT(Depth(91), Depth(90));

    table.custom[0].WildKongCount = 9;
    EXPECT_THROW(Give(LeftBit, 4), RunTimeError) << "past the special row";
}

// A value the display cannot use ends the hand by the error path instead of
// writing past a row or showing a picture that does not exist.
TEST_F(DealAndDrawTest, IndexesOutOfRangeAreRunTimeErrors)
{
    table.custom[0].ConcealedCount = 14;
    EXPECT_THROW(Draw(OwnBit, 0x11), RunTimeError) << "own row full";
    table.custom[1].ConcealedCount = 12;
    EXPECT_THROW(Give(LeftBit, 4), RunTimeError) << "a portion past the row";
    EXPECT_EQ(table.custom[1].ConcealedCount, 12);
    EXPECT_THROW(Give(TopBit, 5), RunTimeError) << "more than four tiles";

    // A code that is no tile shows whatever valid picture its index names,
    // and never one past the table.
    table.custom[0].ConcealedCount = 0;
    Give(OwnBit, 4, {0x1A, 0x111, 0x80, 0x11});
    EXPECT_EQ(Image(0).resourceId(), TileId(153));
    EXPECT_EQ(Image(1).resourceId(), TileId(144)) << "low byte only";
    EXPECT_EQ(Image(2).resourceId(), TileId(170));
    EXPECT_THROW(Give(OwnBit, 4, {0x8F, 0, 0, 0}), RunTimeError);

    table.custom[2].ConcealedCount = 0;
    table.WallHead = 136;
    EXPECT_THROW(Draw(TopBit), RunTimeError) << "wall head past the wall";
}

} // namespace
