#include "table/table_snapshot.h"

#include "tile_flow_world.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The table after its resets, the wall head at 20, and a snapshot laid
// through the table's side of the rebuild: the hand has drawn 60 tiles from
// the head and none from the tail.
struct SnapshotTable : TileFlowWorld {
    explicit SnapshotTable(float scale = 1.0f, bool forSpectator = false)
        : TileFlowWorld(scale)
        , snapshot{TileFlowParts{.clock = world.clock,
                                 .table = world.form.table,
                                 .state = world.state.table,
                                 .tick = world.state.tick,
                                 .tiles = units.tiles,
                                 .scale = world.state.scale,
                                 .sound = world.state.sound,
                                 .player = world.soundPlayer},
                   loader, world.state.pictureIds, forSpectator}
    {
        table.WallHead = 20;
        table.WallTail = WallTailFor(20);
        table.WildTile = 0x41;
        table.IndicatorTile = 0x18;
        table.RestoreHeadCount = 60;
        table.RestoreTailCount = 135;
    }
    void Lay(int seat, std::vector<TileCode> exposed, std::vector<TileCode> concealed = {})
    {
        const auto plan = snapshot.PlanSeat(seat, SnapshotLists{exposed, concealed}, table.RestoreIndex);
        ASSERT_TRUE(plan);
        snapshot.LaySeat(*plan);
    }
    TableSnapshot snapshot;
};

TEST(TableSnapshotSeat, RedDragonsStackInTheirColumnAndTheRestIsAMeld)
{
    SnapshotTable t;
    t.Lay(0, {0x15, 0x12, 0x15});
    const SeatRecord& own = t.table.custom[0];
    EXPECT_EQ(own.RedKongCount, 2);
    EXPECT_EQ(t.table.SpecialKongImage[0][0], 20);
    EXPECT_EQ(t.table.SpecialKongImage[0][1], 21);
    EXPECT_EQ(t.Rect(20), QRectF(own.HandX, own.HandY, 45, 56));
    EXPECT_EQ(t.Rect(21), QRectF(own.HandX, own.HandY - 18, 45, 56));
    EXPECT_EQ(t.Image(21).resourceId(), t.TileId(4)) << "the red dragon's face";
    EXPECT_EQ(own.Hand[1].ImageIndex, 22) << "the first meld slot";
    EXPECT_EQ(own.Hand[1].Tile, 0x12);
    EXPECT_EQ(own.FirstConcealed, 5);
    EXPECT_EQ(t.table.RestoreIndex, 3);

    // A red dragon that is the wild tile still goes to its own column.
    SnapshotTable wild;
    wild.table.WildTile = 0x15;
    wild.Lay(2, {0x15, 0x88});
    EXPECT_EQ(wild.table.custom[2].RedKongCount, 1);
    EXPECT_EQ(wild.table.custom[2].WildKongCount, 0);
}

// The own seat's kong lies where the seat's claims lay melds: on a player's
// table as the player's own melds, a step from the hand's origin and a third
// of a tile below its top, 45 x 60; on a spectator's as the watched seat's,
// 45 x 56. The fourth tile lies on the middle one, higher and in front, in
// no slot of its own.
TEST(TableSnapshotSeat, AKongsFourthTileSitsOnTheMiddleOneHigherAndInFront)
{
    const double step = 45 - 2;
    const struct {
        bool forSpectator;
        double firstLeft, top, height;
    } cases[] = {{false, 2 * step, 20, 60}, {true, step, 0, 56}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forSpectator);
        SnapshotTable t(1.0f, c.forSpectator);
        t.Lay(0, {0x23, 0x23, 0x23, 0x23});
        const SeatRecord& own = t.table.custom[0];
        const QPointF origin(own.HandX + c.firstLeft, own.HandY + c.top);
        EXPECT_EQ(t.Rect(20), QRectF(origin, QSizeF(45, c.height)));
        EXPECT_EQ(t.Rect(21), QRectF(origin + QPointF(step, 0), QSizeF(45, c.height)));
        EXPECT_EQ(t.Rect(22), QRectF(origin + QPointF(2 * step, 0), QSizeF(45, c.height)));
        EXPECT_EQ(t.Rect(23), QRectF(origin + QPointF(step, -18), QSizeF(45, c.height)));
        EXPECT_GT(t.Depth(23), t.Depth(21));
        EXPECT_EQ(own.MeldCursor, 6);
        EXPECT_EQ(own.FirstConcealed, 7) << "the fourth tile takes no slot";
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(own.Hand[k].Status, SlotPung) << k;
            EXPECT_EQ(own.Hand[k].ImageIndex, 19 + k) << k;
        }
        EXPECT_EQ(own.Hand[4].ImageIndex, -1);
        EXPECT_EQ(own.Hand[4].Status, SlotEmpty);
    }

    // Sorting: dots, characters, bamboo, honours; a chow writes no status.
    SnapshotTable chow;
    chow.table.WildTile = 0x88;
    chow.Lay(0, {0x43, 0x42, 0x41, 0x15});
    EXPECT_EQ(chow.table.custom[0].RedKongCount, 1);
    EXPECT_EQ(chow.table.custom[0].Hand[1].Tile, 0x41);
    EXPECT_EQ(chow.table.custom[0].Hand[3].Tile, 0x43);
    EXPECT_EQ(chow.table.custom[0].Hand[2].Status, SlotEmpty);
}

// Two kongs in a thirteen-tile hand, with the drawn tile: the slots the
// melds take are counted, not the tiles, so the hand fits the 18 slots.
TEST(TableSnapshotSeat, TwoKongsAndAFullHandStayInsideTheSlots)
{
    SnapshotTable t;
    const std::vector<TileCode> hand = {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x81, 0x81};
    t.Lay(1, {0x29, 0x29, 0x29, 0x29, 0x44, 0x44, 0x44, 0x44}, hand);
    const SeatRecord& left = t.table.custom[1];
    EXPECT_EQ(left.MeldCursor, 10);
    EXPECT_EQ(left.FirstConcealed, 10);
    EXPECT_EQ(left.ConcealedCount, 8);
    EXPECT_EQ(left.Hand[17].Tile, 0x81);
    for (int k = 2; k <= 7; ++k) {
        EXPECT_EQ(left.Hand[k].Status, SlotPung) << k;
        EXPECT_EQ(left.Hand[k].Tile, k <= 4 ? 0x44 : 0x29) << k;
    }
    EXPECT_EQ(left.Hand[8].ImageIndex, -1) << "no slot for a fourth tile";
    EXPECT_EQ(left.Hand[10].Status, SlotEmpty);

    // Two more tiles than the slots hold: nothing is planned.
    EXPECT_FALSE(t.snapshot.PlanSeat(1, SnapshotLists{{}, {0x11, 0x11}}, t.table.RestoreIndex));
}

TEST(TableSnapshotSeat, TheRightSeatsFirstConcealedTileIsOneStepOn)
{
    SnapshotTable t;
    t.Lay(3, {}, {0x11, 0x88, 0x23});
    const SeatRecord& right = t.table.custom[3];
    EXPECT_EQ(t.Rect(20), QRectF(right.HandX - 25, right.HandY - 2.5 * 35, 35, 66));
    EXPECT_EQ(t.Image(20).resourceId(), t.TileId(115));
    EXPECT_EQ(right.Hand[4].Tile, 0x11);
    EXPECT_EQ(right.Hand[5].Tile, 0x88);
    EXPECT_EQ(right.Hand[6].Tile, 0x23);
    EXPECT_EQ(t.table.TileWidth[3], 35);
}

TEST(TableSnapshotCompletion, TheWallLeftRunsFromTheHeadRangeToTheTail)
{
    const struct {
        int16_t head, headCount, tail, tailValue;
        int16_t newTail;
        int first, last;        // the wall's images, wrapping past 135
        int hidden, shown;      // the tail stack's neighbour, -1 none
    } cases[] = {
        {10, 30, 100, 135, 100, 40, 101, -1, 101},
        {10, 30, 100, 134, 101, 40, 101, 100, -1},
        {10, 30, 100, 133, 98, 40, 99, -1, 99},
        {100, 20, 62, 133, 60, 120, 61, -1, 61},
        {0, 0, 134, 135, 134, 0, 135, -1, 135},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.head << " " << c.headCount << " " << c.tail << " " << c.tailValue);
        SnapshotTable t;
        t.table.WallHead = c.head;
        t.table.WallTail = c.tail;
        t.table.RestoreHeadCount = c.headCount;
        t.table.RestoreTailCount = c.tailValue;
        t.table.RestoreIndex = 0;
        t.snapshot.Complete();
        EXPECT_EQ(t.table.WallTail, c.newTail);
        EXPECT_EQ(t.table.WallHead, (c.head + c.headCount) % 136);
        for (int i = 0; i < 136; ++i) {
            const bool inWall = c.first <= c.last ? (i >= c.first && i <= c.last)
                                                  : (i >= c.first || i <= c.last);
            if (i == c.head)
                continue;  // the indicator
            if (i != c.hidden && (inWall || i == c.shown)) {
                EXPECT_TRUE(t.Image(i).isVisibleTo(t.world.form.table.Pic1)) << i;
                EXPECT_EQ(t.Image(i).resourceId(), t.TileId(36 * (i / 34) + 8)) << i;
            } else {
                EXPECT_FALSE(t.Image(i).isVisibleTo(t.world.form.table.Pic1)) << i;
            }
        }
        EXPECT_EQ(t.table.IndicatorImage, c.head);
        EXPECT_TRUE(t.table.SpectatorLive);
    }
}

TEST(TableSnapshotCompletion, TheWildPanelShowsTheWildTilesLargeFace)
{
    SnapshotTable t;
    t.table.WildTile = 0x23;
    t.table.RestoreTailCount = 135;
    t.snapshot.Complete();
    EXPECT_EQ(t.world.form.table.CB_Image->resourceId(), t.TileId(155));
    EXPECT_FALSE(t.world.form.table.CB_Image->isHidden());
}

TEST(TableSnapshotCompletion, FaceDownDiscardsFillTheBottomRowThenTheNext)
{
    SnapshotTable t;
    t.table.RestoreHeadCount = 40;
    t.table.RestoreTailCount = 135;
    t.table.HiddenDiscardCount = {9, 0, 0, 0};
    const SeatRecord& own = t.table.custom[0];
    const int16_t x0 = own.PoolOriginX;
    const int16_t y0 = own.PoolOriginY;
    t.snapshot.Complete();
    // The indicator on 20, the discards on 21..29.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(t.Rect(21 + k), QRectF(x0 + 36 * k, y0, 36, 50)) << k;
    EXPECT_EQ(t.Rect(29), QRectF(x0, y0 - 32, 36, 50));
    EXPECT_EQ(t.Image(29).resourceId(), t.TileId(8));
    EXPECT_EQ(own.PoolX, x0 + 36);
    EXPECT_EQ(t.tick.LastDiscardImage, 29);
    EXPECT_EQ(t.table.LastDiscardX, x0);
    EXPECT_EQ(t.table.LastDiscardY, y0 - 32);
    EXPECT_TRUE(t.table.DiscardFiled) << "already in its pool";
    EXPECT_EQ(t.table.RestoreIndex, 10);
}

TEST(TableSnapshotCompletion, TheRightPoolIsRestackedByColumns)
{
    SnapshotTable t;
    t.table.RestoreHeadCount = 40;
    t.table.RestoreTailCount = 135;
    t.table.HiddenDiscardCount = {0, 0, 0, 10};
    t.snapshot.Complete();
    ASSERT_EQ(t.table.RightDiscardCount, 10);
    // Within a column the later (upper) tile lies behind the earlier one.
    for (int k = 0; k < 7; ++k)
        EXPECT_GT(t.Depth(t.table.RightDiscardImage[k]), t.Depth(t.table.RightDiscardImage[k + 1])) << k;
    EXPECT_GT(t.Depth(t.table.RightDiscardImage[8]), t.Depth(t.table.RightDiscardImage[9]));
    EXPECT_EQ(t.table.LastDiscardSeat, 3);
}

// The indicator on 20, then the bottom seat's eight on 21..28 and the right
// seat's ten on 29..38: a full bottom row, a right column and two more.
TEST(TableSnapshotCompletion, FaceDownDiscardsOfTheBottomAndRightSeatsAndTheLatestOnTheLastRightTile)
{
    SnapshotTable t;
    t.table.RestoreHeadCount = 19;
    t.table.RestoreTailCount = 135;
    t.table.HiddenDiscardCount = {8, 0, 0, 10};
    const SeatRecord& own = t.table.custom[0];
    const SeatRecord& right = t.table.custom[3];
    const int16_t x0 = own.PoolOriginX;
    const int16_t y0 = own.PoolOriginY;
    const int16_t rx = right.PoolOriginX;
    const int16_t ry = right.PoolOriginY;
    t.snapshot.Complete();

    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(t.Rect(21 + k), QRectF(x0 + 36 * k, y0, 36, 50)) << k;
        EXPECT_EQ(t.Image(21 + k).resourceId(), t.TileId(8)) << k;
    }
    EXPECT_EQ(own.PoolX, x0) << "the eighth completes the row";
    EXPECT_EQ(own.PoolY, y0 - 32);
    // Up a column 5 px left and 18 px up a tile; the next column 43 px left.
    auto rightPlace = [rx, ry](int k) { return QPointF(rx - 43 * (k / 8) - 5 * (k % 8), ry - 18 * (k % 8)); };
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(t.Rect(29 + k), QRectF(rightPlace(k), QSizeF(48, 35))) << k;
        EXPECT_EQ(t.Image(29 + k).resourceId(), t.TileId(116)) << k;
        EXPECT_EQ(t.table.RightDiscardImage[k], 29 + k);
    }
    EXPECT_EQ(t.table.RightDiscardCount, 10);
    EXPECT_EQ(t.tick.LastDiscardImage, 38);
    EXPECT_EQ(t.table.LastDiscardSeat, 3);
    EXPECT_EQ(QPointF(t.table.LastDiscardX, t.table.LastDiscardY), QPointF(rx - 48, ry - 18));
    EXPECT_EQ(QPointF(right.PoolX, right.PoolY), QPointF(rx - 53, ry - 36));
    EXPECT_TRUE(t.table.DiscardFiled);
    EXPECT_EQ(t.table.RestoreIndex, 19);
    EXPECT_EQ(t.Rect(39), WallLayout(1.0f, 1.0f)[39]) << "the head range ends before it";
    // The pool sizes stay for whoever draws next.
    EXPECT_EQ(t.table.TileWidth, (std::array<int16_t, 4>{36, 48, 30, 48}));
    EXPECT_EQ(t.table.TileHeight, (std::array<int16_t, 4>{50, 35, 36, 35}));
}

TEST(TableSnapshotCompletion, FaceDownDiscardsWrapFromTheLastWallImageToTheFirst)
{
    SnapshotTable t;
    t.table.WallHead = 130;
    t.table.WallTail = WallTailFor(130);
    t.table.RestoreHeadCount = 12;
    t.table.RestoreTailCount = 135;
    t.table.HiddenDiscardCount = {0, 8, 0, 0};
    const SeatRecord& left = t.table.custom[1];
    const QPointF origin(left.PoolOriginX, left.PoolOriginY);
    t.snapshot.Complete();
    EXPECT_EQ(t.table.IndicatorImage, 130);
    const int images[8] = {131, 132, 133, 134, 135, 0, 1, 2};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(t.Rect(images[k]), QRectF(origin + QPointF(-5 * k, 18 * k), QSizeF(48, 35))) << k;
        EXPECT_EQ(t.Image(images[k]).resourceId(), t.TileId(44)) << k;
    }
    EXPECT_EQ(t.tick.LastDiscardImage, 2);
    EXPECT_EQ(t.table.WallHead, 6);
}

// The right pool's list keeps three columns; from the 25th on a tile is laid
// and counted but not listed, and the re-stacking passes over it. Listed by
// stacking, front first: the newest group's column and the one before it are
// raised, the first column keeps its order, unlisted tiles stay at the back.
TEST(TableSnapshotCompletion, TheRightPoolRestacksItsListedColumnsAndLaysTilesBeyondTheList)
{
    auto range = [](int from, int to) {
        std::vector<int> entries;
        for (int k = from; k <= to; ++k)
            entries.push_back(k);
        return entries;
    };
    auto join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const struct {
        int count;
        std::vector<int> frontToBack;  // pool entries
        int listed;
    } cases[] = {
        {17, join({{16}, range(8, 15), range(0, 7)}), 17},
        {24, join({range(16, 23), range(8, 15), range(0, 7)}), 24},
        {30, join({range(16, 23), range(8, 15), range(0, 7), range(24, 29)}), 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        SnapshotTable t;
        t.table.RestoreHeadCount = 40;
        t.table.RestoreTailCount = 135;
        t.table.HiddenDiscardCount = {0, 0, 0, static_cast<int16_t>(c.count)};
        const SeatRecord& right = t.table.custom[3];
        const QPointF origin(right.PoolOriginX, right.PoolOriginY);
        t.snapshot.Complete();
        // The indicator on 20, entry k on image 21 + k.
        EXPECT_EQ(t.table.RightDiscardCount, c.count);
        ASSERT_EQ(t.table.RightDiscardImage.size(), static_cast<std::size_t>(c.listed));
        for (int k = 0; k < c.listed; ++k)
            EXPECT_EQ(t.table.RightDiscardImage[k], 21 + k);
        std::vector<int> byDepth = range(0, c.count - 1);
        std::stable_sort(byDepth.begin(), byDepth.end(),
                         [&t](int a, int b) { return t.Depth(21 + a) > t.Depth(21 + b); });
        EXPECT_EQ(byDepth, c.frontToBack);
        const int last = c.count - 1;
        const QPointF lastPlace = origin + QPointF(-43 * (last / 8) - 5 * (last % 8), -18 * (last % 8));
        EXPECT_EQ(t.Rect(21 + last), QRectF(lastPlace, QSizeF(48, 35)));
        EXPECT_EQ(t.Image(21 + last).resourceId(), t.TileId(116));
        EXPECT_EQ(t.tick.LastDiscardImage, 21 + last);
        EXPECT_EQ(QPointF(t.table.LastDiscardX, t.table.LastDiscardY), lastPlace);
    }
}

TEST(TableSnapshotCompletion, TheDiscardsStopWhereTheHeadRangeEnds)
{
    SnapshotTable t;
    t.table.RestoreHeadCount = 4;
    t.table.RestoreTailCount = 135;
    t.table.HiddenDiscardCount = {2, 2, 2, 2};
    t.snapshot.Complete();
    EXPECT_EQ(t.table.RestoreIndex, 4) << "the indicator, then three discards";
    EXPECT_EQ(t.table.LastDiscardSeat, 1);
    EXPECT_TRUE(t.Image(24).isVisibleTo(t.world.form.table.Pic1));
    EXPECT_EQ(t.Rect(24), WallLayout(1.0f, 1.0f)[24]) << "the wall's first image stays in the wall";
}

// The restored tiles lie on the images the hand has drawn: those from the
// head, then those the replacement draws took from the tail (18, 19, 16...
// from a wall head at 20). The wall left keeps every other image, so the
// whole table shows each image once.
TEST(TableSnapshotCompletion, RestoredTilesTakeTheHeadRangeThenTheImagesTheTailGaveOut)
{
    const struct {
        const char* what;
        int16_t headCount, tailValue;
        int seatTiles, discards;
        std::vector<int> seatImages;
        int indicator;
        std::vector<int> discardImages;
    } cases[] = {
        {"no replacement draw", 6, 135, 2, 3, {20, 21}, 22, {23, 24, 25}},
        {"one", 5, 134, 2, 3, {20, 21}, 22, {23, 24, 18}},
        {"two", 4, 133, 2, 3, {20, 21}, 22, {23, 18, 19}},
        {"three", 3, 132, 2, 3, {20, 21}, 22, {18, 19, 16}},
        {"fewer discards than replacement draws", 2, 132, 3, 1, {20, 21, 18}, 19, {16}},
        {"more discards than the hand drew", 3, 134, 2, 4, {20, 21}, 22, {18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SnapshotTable t;
        t.table.RestoreHeadCount = c.headCount;
        t.table.RestoreTailCount = c.tailValue;
        t.Lay(2, {}, std::vector<TileCode>(c.seatTiles, 0x21));
        t.table.HiddenDiscardCount = {static_cast<int16_t>(c.discards), 0, 0, 0};
        t.snapshot.Complete();

        std::vector<int> restored;
        const SeatRecord& top = t.table.custom[2];
        for (int k = 0; k < top.ConcealedCount; ++k)
            restored.push_back(top.Hand[top.FirstConcealed + k].ImageIndex);
        EXPECT_EQ(restored, c.seatImages);
        EXPECT_EQ(t.table.IndicatorImage, c.indicator);
        const QRectF pool(t.table.custom[0].PoolOriginX, t.table.custom[0].PoolOriginY, 36 * 8, 50);
        std::vector<int> discards;
        for (int image : c.discardImages) {
            if (pool.contains(t.Rect(image).topLeft()) && t.Image(image).resourceId() == t.TileId(8))
                discards.push_back(image);
        }
        EXPECT_EQ(discards, c.discardImages) << "face down in the own pool";
        EXPECT_EQ(t.table.RestoreIndex, c.headCount + (135 - c.tailValue));

        restored.push_back(c.indicator);
        restored.insert(restored.end(), c.discardImages.begin(), c.discardImages.end());
        const auto wall = WallLayout(1.0f, 1.0f);
        for (int i = 0; i < 136; ++i) {
            EXPECT_TRUE(t.Image(i).isVisibleTo(t.world.form.table.Pic1)) << i;
            const bool laid = std::find(restored.begin(), restored.end(), i) != restored.end();
            EXPECT_EQ(t.Rect(i) == wall[i], !laid) << i;
            if (!laid) {
                EXPECT_EQ(t.Image(i).resourceId(), t.TileId(36 * (i / 34) + 8)) << i;
            }
        }
        EXPECT_EQ(t.table.WallHead, 20 + c.headCount);
    }
}

TEST(TableSnapshotCompletion, PoolTilesAtTheSmallScale)
{
    SnapshotTable t(0.78125f);
    t.table.RestoreHeadCount = 40;
    t.table.RestoreTailCount = 135;
    t.table.HiddenDiscardCount = {1, 1, 1, 1};
    t.snapshot.Complete();
    EXPECT_EQ(t.Rect(21).size(), QSizeF(28, 39));
    EXPECT_EQ(t.Rect(22).size(), QSizeF(38, 27));
    EXPECT_EQ(t.Rect(23).size(), QSizeF(23, 28));
    EXPECT_EQ(t.Rect(24).size(), QSizeF(38, 27));
    EXPECT_EQ(t.table.custom[1].PoolY, t.table.custom[1].PoolOriginY + 14);
}

} // namespace
