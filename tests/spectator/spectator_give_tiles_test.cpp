#include "protocol/run_time_error.h"
#include "protocol/tiles.h"
#include "spectator_world.h"

#include <gtest/gtest.h>

namespace {

constexpr float Small = 0.78125f;
constexpr std::array<std::array<int16_t, 4>, 3> Batches = {
    {{0x83, 0x45, 0x11, 0x29}, {0x82, 0x82, 0x17, 0x44}, {0x21, 0x26, 0x88, 0x15}}};

// The order the dispatcher gives a batch in, by relative seat: watched,
// right, top, left.
constexpr std::array<int, 4> BatchOrder = {0, 3, 2, 1};

struct DealCase {
    float scale;
    std::array<QSize, 4> sizes;
    // Slot 15 of each view, from the reset's hand origins.
    std::array<QPointF, 4> slot15;
};

// A deal of twelve: three batches of four for each seat, all face down: the
// watched seat keeps its codes, the wall head moves on by 48.
TEST(SpectatorGiveTiles, DealOfTwelveLaysEveryHandFaceDown)
{
    const DealCase cases[] = {
        {1.0f,
         {QSize(48, 78), QSize(35, 66), QSize(36, 50), QSize(35, 66)},
         {QPointF(770, 574), QPointF(75, 432.5), QPointF(280, 120), QPointF(865, 250)}},
        {Small,
         {QSize(38, 61), QSize(27, 52), QSize(28, 39), QSize(27, 52)},
         {QPointF(609, 448), QPointF(58.40625, 335.5), QPointF(221, 94), QPointF(675.5, 198)}},
    };
    for (const DealCase& c : cases) {
        SCOPED_TRACE(c.scale);
        SpectatorWorld world(c.scale);
        TableState& table = world.table;
        table.WallHead = 20;
        world.DealTwelve(Batches);

        EXPECT_EQ(table.WallHead, 68);
        EXPECT_EQ(table.DrawFromHead, -1);
        const int backs[4] = {7, 43, 79, 115};
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(seat);
            const SeatRecord& record = table.custom[seat];
            EXPECT_EQ(record.ConcealedCount, 12);
            EXPECT_EQ(table.TileWidth[seat], c.sizes[seat].width());
            EXPECT_EQ(table.TileHeight[seat], c.sizes[seat].height());
            for (int b = 0; b < 3; ++b) {
                for (int k = 0; k < 4; ++k) {
                    const int slot = 4 + 4 * b + k;
                    const int image = 20 + 16 * b + 4 * BatchOrder[seat] + k;
                    ASSERT_EQ(record.Hand[slot].ImageIndex, image) << slot;
                    EXPECT_EQ(record.Hand[slot].Status, SlotConcealed) << slot;
                    EXPECT_EQ(world.Image(image).resourceId(), world.TileId(backs[seat])) << slot;
                    EXPECT_EQ(world.Rect(image).size(), QSizeF(c.sizes[seat])) << slot;
                    EXPECT_EQ(record.Hand[slot].Tile, seat == 0 ? Batches[b][k] : 0) << slot;
                }
            }
            EXPECT_EQ(world.Rect(world.SlotImage(seat, 15)).topLeft(), c.slot15[seat]);
        }
        // The left column grows towards the player with each tile in front,
        // the right one away from the player with each tile behind.
        EXPECT_GT(world.Depth(world.SlotImage(1, 15)), world.Depth(world.SlotImage(1, 14)));
        EXPECT_LT(world.Depth(world.SlotImage(3, 15)), world.Depth(world.SlotImage(3, 14)));
        EXPECT_EQ(world.clock.sleptMs(), 0);
    }
}

// The replacement draws after four kongs take the tail's pictures 134, 135,
// 132 and 133; each shows the indicator again on the new tail, and the next
// draw comes from the head again.
TEST(SpectatorGiveTiles, KongReplacementsComeFromTheTailAndMoveTheIndicator)
{
    for (const float scale : {1.0f, Small}) {
        SCOPED_TRACE(scale);
        SpectatorWorld world(scale);
        TableState& table = world.table;
        table.WallHead = 20;
        world.DealTwelve(Batches);
        table.WallTail = 134;
        const std::array<uint8_t, 4> drawers = {SpectatorWorld::WatchedBit, SpectatorWorld::RightBit,
                                                SpectatorWorld::TopBit, SpectatorWorld::LeftBit};
        const int taken[4] = {134, 135, 132, 133};
        const int nextTail[4] = {135, 132, 133, 130};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            world.spectatorTable.SetDrawFromHead(false);
            world.Draw(drawers[k], 0x31);
            const int seat = RelativeSeat(SpectatorWorld::WatchedBit, drawers[k]);
            EXPECT_EQ(world.SlotImage(seat, 16), taken[k]);
            EXPECT_EQ(table.WallTail, nextTail[k]);
            EXPECT_EQ(table.WallHead, 68) << "the head stays";
            EXPECT_EQ(table.DrawFromHead, -1);
            // The indicator stands on the new tail, raised by its side's lift.
            const QRectF tail = world.Rect(nextTail[k]);
            const QRectF indicator = world.Rect(SpectatorWorld::Indicator);
            EXPECT_EQ(indicator.left(), tail.left());
            EXPECT_DOUBLE_EQ(indicator.top(), tail.top() - 20 * scale);
            EXPECT_EQ(world.Image(SpectatorWorld::Indicator).resourceId(),
                      world.TileId(TilePictureIndex(3, 0x28)));
        }
        // The watched seat's replacement stands half a tile apart though the
        // wild tile is not known; the right seat's lies where a tile from the
        // head would, a step above its slot 15.
        const double w = table.TileWidth[0];
        EXPECT_EQ(world.Rect(134).topLeft(), QPointF(table.custom[0].HandX + 16.5 * w, table.custom[0].HandY));
        EXPECT_EQ(table.custom[0].Hand[16].Tile, 0x31);
        const QRectF right15 = world.Rect(world.SlotImage(3, 15));
        const QRectF right16 = world.Rect(135);
        EXPECT_DOUBLE_EQ(right16.left(), right15.left() - 5 * scale);
        EXPECT_DOUBLE_EQ(right16.top(), right15.top() - table.TileWidth[3] / 2.0);
        EXPECT_EQ(world.Image(135).resourceId(), world.TileId(115));
    }
}

// Before the wild tile is known the watched seat's draws join the row;
// after, the newest stands half a tile apart (19 px at the small scale) and
// the next draw, here a kong's replacement, puts it back into the row.
TEST(SpectatorGiveTiles, TheWatchedSeatsNewestTileStandsApartOnceTheWildTileIsKnown)
{
    for (const float scale : {1.0f, Small}) {
        SCOPED_TRACE(scale);
        SpectatorWorld world(scale);
        TableState& table = world.table;
        table.WallHead = 20;
        table.WallTail = 134;
        world.DealTwelve(Batches);
        const SeatRecord& watched = table.custom[0];
        const double w = table.TileWidth[0];
        auto slotPlace = [&](int slot) { return QPointF(watched.HandX + slot * w, watched.HandY); };

        world.Draw(SpectatorWorld::WatchedBit, 0x47);
        EXPECT_EQ(world.Rect(68).topLeft(), slotPlace(16)) << "no gap yet";
        world.Discard(SpectatorWorld::WatchedBit, 0x47);

        table.WildTile = 0x29;
        world.Draw(SpectatorWorld::WatchedBit, 0x48);
        EXPECT_EQ(world.Rect(69).topLeft(), slotPlace(16) + QPointF(w / 2, 0));
        if (scale < 1) {
            EXPECT_EQ(w / 2, 19);
        }
        EXPECT_EQ(world.Image(69).resourceId(), world.TileId(7));

        world.spectatorTable.SetDrawFromHead(false);
        world.Draw(SpectatorWorld::WatchedBit, 0x49);
        EXPECT_EQ(world.Rect(69).topLeft(), slotPlace(16));
        EXPECT_EQ(world.Rect(134).topLeft(), slotPlace(17) + QPointF(w / 2, 0));
        EXPECT_EQ(world.Rect(55).topLeft(), slotPlace(15));
        EXPECT_EQ(watched.Hand[16].Tile, 0x48);
        EXPECT_EQ(watched.Hand[17].Tile, 0x49);
        EXPECT_EQ(watched.ConcealedCount, 14);
    }
}

// The watched seat's stacked wild-tile kongs stay in front of the left
// seat's newest tile, in their order.
TEST(SpectatorGiveTiles, WildTileKongsOfTheWatchedSeatStayInFrontOfTheLeftRow)
{
    SpectatorWorld world;
    TableState& table = world.table;
    table.WallHead = 20;
    table.custom[0].WildKongCount = 2;
    table.SpecialKongImage[0][4] = 90;
    table.SpecialKongImage[0][5] = 91;
    world.Draw(SpectatorWorld::LeftBit);
    EXPECT_GT(world.Depth(90), world.Depth(20));
    EXPECT_GT(world.Depth(91), world.Depth(90));
}

struct OverflowCase {
    const char* what;
    int firstConcealed;
    int concealed;
    uint8_t bit;
    uint8_t count;
    int wildKongs;
};

// What the rows and the special kong row cannot hold is a run-time error,
// which ends the program: a tile into slot 18, a batch past slot 17, a
// ninth stacked wild-tile kong of the watched seat re-stacked over the left row.
TEST(SpectatorGiveTiles, WhatTheRowsCannotHoldIsARunTimeError)
{
    const OverflowCase cases[] = {
        {"draw into slot 18", 4, 14, SpectatorWorld::RightBit, 1, 0},
        {"watched draw into slot 18", 4, 14, SpectatorWorld::WatchedBit, 1, 0},
        {"batch past slot 17", 4, 11, SpectatorWorld::TopBit, 4, 0},
        {"a slot before the row", -2, 0, SpectatorWorld::TopBit, 1, 0},
        {"nine wild-tile kongs", 4, 0, SpectatorWorld::LeftBit, 1, 9},
        {"more than a batch", 4, 0, SpectatorWorld::LeftBit, 5, 0},
    };
    for (const OverflowCase& c : cases) {
        SpectatorWorld world;
        TableState& table = world.table;
        const int seat = RelativeSeat(SpectatorWorld::WatchedBit, c.bit);
        table.custom[seat].FirstConcealed = static_cast<int16_t>(c.firstConcealed);
        table.custom[seat].ConcealedCount = static_cast<int16_t>(c.concealed);
        table.custom[0].WildKongCount = static_cast<int16_t>(c.wildKongs);
        for (int place = 0; place < SpecialKongPlaces; ++place)
            table.SpecialKongImage[0][place] = static_cast<int16_t>(120 + place);
        EXPECT_THROW(world.Give(c.bit, c.count, {0x11, 0x12, 0x13, 0x14}), RunTimeError) << c.what;
    }
    // Slot 17 and eight wild-tile kongs still fit.
    SpectatorWorld world;
    world.table.custom[0].WildKongCount = 8;
    world.table.custom[1].ConcealedCount = 13;
    world.table.WallHead = 20;
    EXPECT_NO_THROW(world.Draw(SpectatorWorld::LeftBit));
    EXPECT_EQ(world.SlotImage(1, 17), 20);
}

} // namespace
