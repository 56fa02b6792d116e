#include "dispatch_world.h"

#include "table/seat_record.h"
#include "table/wall_geometry.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr uint8_t OwnBit = 4;  // right 8, opposite 1, left 2

// One seat's snapshot frame: seat bit, discards, head count, tail value and
// its (tag, tile) pairs from byte 16.
Frame SnapshotFrame(uint8_t seatBit, int discards, int head, int tail, std::vector<std::pair<int, int>> pairs = {})
{
    Frame frame = ServerFrame(CmdTableSnapshot, {{6, seatBit}, {7, discards}, {11, head}, {15, tail}});
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        frame.at(16 + 2 * i) = static_cast<uint8_t>(pairs[i].first);
        frame.at(17 + 2 * i) = static_cast<uint8_t>(pairs[i].second);
    }
    return frame;
}

struct SnapshotWorld : DispatchWorld {
    SnapshotWorld()
    {
        table.custom[0].Seat = OwnBit;
        table.WallHead = 20;
        table.WallTail = WallTailFor(20);
        table.WildTile = 0x41;
        table.IndicatorTile = 0x18;
    }
    TableState& table = state.table;
};

TEST(TableSnapshot, TheFourFramesKeepTheLargestHeadAndSmallestTailAndCompleteOnce)
{
    SnapshotWorld w;
    w.propPlugin.state = 1;
    const int heads[] = {40, 42, 41, 42};
    const int tails[] = {130, 128, 131, 129};
    const uint8_t bits[] = {4, 2, 1, 8};
    for (int f = 0; f < 4; ++f) {
        w.Receive(SnapshotFrame(bits[f], f, heads[f], tails[f]));
        if (f == 0) {
            EXPECT_EQ(w.table.RestoreHeadCount, 40);
            EXPECT_EQ(w.table.RestoreTailCount, 130);
        }
        EXPECT_EQ(w.table.SpectatorLive, f == 3);
    }
    EXPECT_EQ(w.table.RestoreHeadCount, 42);
    EXPECT_EQ(w.table.RestoreTailCount, 128);
    EXPECT_EQ(w.table.SetupCounter, 0);
    EXPECT_EQ(w.table.HiddenDiscardCount, (std::array<int16_t, 4>{0, 1, 2, 3}))
        << "by relative seat: own, left, opposite, right";
    // Head 20 + 42; seven replacement draws leave the tail five images
    // before 18, on a lower tile.
    EXPECT_EQ(w.table.WallHead, 62);
    EXPECT_EQ(w.table.WallTail, 13);
    EXPECT_TRUE(w.propPlugin.messages.empty());
}

// Every rebuild takes its images from the wall head afresh, whatever an
// earlier one left in the counters.
TEST(TableSnapshot, ASecondSnapshotStartsItsImagesAndCountersAgain)
{
    SnapshotWorld w;
    auto snapshot = [&](int head, int tail) {
        w.table.WallHead = 20;
        w.table.WallTail = WallTailFor(20);
        w.Receive(SnapshotFrame(4, 0, head, tail, {{0x10, 0x11}, {0x10, 0x12}}));
        w.Receive(SnapshotFrame(2, 0, head, tail));
        w.Receive(SnapshotFrame(1, 0, head, tail));
        w.Receive(SnapshotFrame(8, 0, head, tail));
    };
    snapshot(60, 120);
    EXPECT_EQ(w.table.IndicatorImage, 22);
    EXPECT_EQ(w.table.RestoreIndex, 3);
    w.table.custom[0].ConcealedCount = 0;
    snapshot(30, 125);
    EXPECT_EQ(w.table.RestoreHeadCount, 30) << "the first frame sets the head count afresh";
    EXPECT_EQ(w.table.RestoreTailCount, 125);
    EXPECT_EQ(w.table.IndicatorImage, 22) << "the same images again";
    EXPECT_EQ(w.table.custom[0].Hand[4].ImageIndex, 20);
    EXPECT_EQ(w.table.custom[0].Hand[5].ImageIndex, 21);
}

// A player back from a lost connection has moved the wall's ends while it
// played; the rebuild counts from where the dice put them.
TEST(TableSnapshot, ARebuildCountsFromTheWallStartOfTheHand)
{
    SnapshotWorld w;
    w.table.WallStartHead = 20;
    w.table.WallStartTail = WallTailFor(20);
    w.table.WallHead = 77;
    w.table.WallTail = 15;
    w.Receive(SnapshotFrame(4, 0, 30, 134, {{0x10, 0x11}, {0x10, 0x12}}));
    EXPECT_EQ(w.table.custom[0].Hand[4].ImageIndex, 20);
    EXPECT_EQ(w.table.custom[0].Hand[5].ImageIndex, 21);
    for (uint8_t bit : {2, 1, 8})
        w.Receive(SnapshotFrame(bit, 0, 30, 134));
    EXPECT_EQ(w.table.IndicatorImage, 22);
    EXPECT_EQ(w.table.WallHead, 50);
    EXPECT_EQ(w.table.WallTail, 19) << "one replacement draw from 18";

    // Before any dice the ends stay where they are.
    SnapshotWorld fresh;
    fresh.table.WallHead = 40;
    fresh.Receive(SnapshotFrame(4, 0, 30, 135, {{0x10, 0x11}}));
    EXPECT_EQ(fresh.table.custom[0].Hand[4].ImageIndex, 40);
}

// Only a tag's high nibble counts; codes that are no tile, and concealed
// tiles beyond fourteen, are left out.
TEST(TableSnapshot, TheListsTakeTilesByTheTagsHighNibbleAndOnlyRealTiles)
{
    SnapshotWorld w;
    w.table.Detail[0].HandVisible = -1;
    std::vector<std::pair<int, int>> pairs = {{0x1F, 0x11}, {0x30, 0x12}, {0x20, 0x00}, {0x10, 0x3A}, {0x00, 0x00}};
    for (int k = 0; k < 15; ++k)
        pairs.push_back({0x10, 0x81});
    w.Receive(SnapshotFrame(4, 0, 40, 135, pairs));
    const SeatRecord& own = w.table.custom[0];
    EXPECT_EQ(own.FirstConcealed, 4);
    EXPECT_EQ(own.ConcealedCount, 14) << "0x11, then thirteen of the fifteen dots";
    EXPECT_EQ(own.Hand[4].Tile, 0x11);
    EXPECT_EQ(own.Hand[17].Tile, 0x81);
    EXPECT_EQ(w.table.RestoreIndex, 14);
    EXPECT_EQ(w.table.Detail[0].HandVisible, 0);

    SnapshotWorld other;
    other.table.Detail[0].HandVisible = -1;
    other.Receive(SnapshotFrame(1, 0, 40, 135, {{0x2A, 0x29}, {0x00, 0x00}, {0x1F, 0x13}}));
    const SeatRecord& opposite = other.table.custom[2];
    EXPECT_EQ(opposite.Hand[2].Tile, 0x29) << "the one meld tile, in the first meld slot";
    EXPECT_EQ(opposite.FirstConcealed, 5);
    EXPECT_EQ(opposite.Hand[5].Tile, 0x13);
    EXPECT_EQ(other.table.Detail[0].HandVisible, -1) << "the opposite seat's frame leaves the own hand alone";

    SnapshotWorld empty;
    empty.Receive(SnapshotFrame(1, 5, 40, 135));
    EXPECT_EQ(empty.table.SetupCounter, 1) << "an all-zero frame still counts";
    EXPECT_EQ(empty.table.HiddenDiscardCount[2], 5);
}

// A frame the table cannot use changes nothing at all.
TEST(TableSnapshot, AFrameTheTableCannotUseIsDroppedWhole)
{
    std::vector<std::pair<int, int>> tooMany;
    for (int k = 0; k < 5; ++k)
        tooMany.push_back({0x20, 0x21 + k});
    for (int k = 0; k < 5; ++k)
        tooMany.push_back({0x20, 0x41 + k});
    for (int k = 0; k < 14; ++k)
        tooMany.push_back({0x10, 0x81});
    const struct {
        const char* what;
        Frame frame;
        uint8_t own;
        int16_t wallTail;
    } cases[] = {
        {"two seat bits", SnapshotFrame(3, 2, 40, 130, {{0x10, 0x11}}), OwnBit, 134},
        {"no own seat yet", SnapshotFrame(4, 2, 40, 130, {{0x10, 0x11}}), 0, 134},
        {"a head count beyond the wall", SnapshotFrame(4, 2, 137, 130, {{0x10, 0x11}}), OwnBit, 134},
        {"more tiles than the 18 slots", SnapshotFrame(4, 2, 40, 130, tooMany), OwnBit, 134},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SnapshotWorld w;
        w.table.custom[0].Seat = c.own;
        w.table.WallTail = c.wallTail;
        const TableState before = w.table;
        w.Receive(c.frame);
        EXPECT_EQ(w.table.SetupCounter, 0);
        EXPECT_EQ(w.table.HiddenDiscardCount, before.HiddenDiscardCount);
        EXPECT_EQ(w.table.RestoreIndex, before.RestoreIndex);
        EXPECT_EQ(w.table.custom[0].ConcealedCount, 0);
        EXPECT_FALSE(w.form.table.MJ_Image[20]->isVisible());
    }

    // A second frame for the left seat lays its meld after the first's hand,
    // which the meld pushes past the last slot: the second frame is dropped.
    {
        SnapshotWorld twice;
        std::vector<std::pair<int, int>> hand(14, {0x10, 0x81});
        twice.Receive(SnapshotFrame(2, 0, 40, 130, hand));
        const SeatRecord& left = twice.table.custom[1];
        ASSERT_EQ(left.ConcealedCount, 14);
        twice.Receive(SnapshotFrame(2, 0, 40, 130, {{0x20, 0x23}, {0x20, 0x23}, {0x20, 0x23}}));
        EXPECT_EQ(twice.table.SetupCounter, 1);
        EXPECT_EQ(left.FirstConcealed, 4);
        EXPECT_EQ(left.MeldCursor, 4);
        EXPECT_EQ(left.Hand[4].Tile, 0x81);
        EXPECT_EQ(twice.table.RestoreIndex, 14);
        EXPECT_FALSE(twice.exit.ended());
    }

    // The fourth frame cannot complete a table whose wall tail is out of range.
    SnapshotWorld w;
    for (uint8_t bit : {4, 2, 1})
        w.Receive(SnapshotFrame(bit, 0, 40, 130));
    w.table.WallTail = 200;
    w.Receive(SnapshotFrame(8, 0, 40, 130, {{0x10, 0x11}}));
    EXPECT_EQ(w.table.SetupCounter, 3);
    EXPECT_EQ(w.table.custom[3].ConcealedCount, 0);
    EXPECT_FALSE(w.table.SpectatorLive);
}

} // namespace
