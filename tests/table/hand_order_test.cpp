/*
 * Tests SortAndDrawHand, which orders a seat's concealed slots as wild tiles first, then dots,
 * characters, bamboo and honours, reloads the picture of each slot whose code changed and counts
 * the wild tiles. The fixture writes codes straight into a SeatRecord, and the recording loader
 * logs each picture id loaded, so both the new order and the set of redrawn slots can be checked.
 * SortTiles, the plain sort with no wild handling, and the lookups from a control index to an own
 * hand slot are tested too, as are indexes out of range.
 */
#include "table/hand_order.h"

#include "protocol/run_time_error.h"
#include "table/seat_record.h"
#include "table_units.h"

#include <gtest/gtest.h>

namespace {

// Codes are built as a suit value in the high bits plus the rank in the low bits.
constexpr TileCode Dots(int rank) { return static_cast<TileCode>(0x80 + rank); }
constexpr TileCode Chars(int rank) { return static_cast<TileCode>(0x40 + rank); }
constexpr TileCode Bamboo(int rank) { return static_cast<TileCode>(0x20 + rank); }
constexpr TileCode East = 0x11;

class HandOrderTest : public ::testing::Test {
protected:
    // Puts the codes into the seat's concealed slots from slot 4, with
    // controls 50, 51, ...
    void Deal(int seat, std::initializer_list<TileCode> codes)
    {
        SeatRecord& record = table.custom[seat];
        record.FirstConcealed = 4;
        record.ConcealedCount = static_cast<int16_t>(codes.size());
        int k = 4;
        for (TileCode code : codes) {
            record.Hand[k].Tile = code;
            record.Hand[k].Status = SlotConcealed;
            // The control index is 50 plus the slot, so slot 4 has control 54, as checked at slot
            // 4 and slot 5 below.
            record.Hand[k].ImageIndex = static_cast<int16_t>(50 + k);
            ++k;
        }
    }
    std::vector<TileCode> Codes(int seat) const
    {
        const SeatRecord& record = table.custom[seat];
        std::vector<TileCode> codes;
        // Reads only the concealed range, so the meld slots below FirstConcealed never show.
        for (int k = record.FirstConcealed; k < record.FirstConcealed + record.ConcealedCount; ++k)
            codes.push_back(record.Hand[k].Tile);
        return codes;
    }

    // TableUnits gives the world, its recording loader and the tile images the tests share.
    TableUnits units;
    MainForm& form = units.world.form;
    RecordingPictureLoader& loader = units.world.pictures;
    TileImages& tiles = units.tiles;
    TableState& table = units.world.state.table;
};

TEST_F(HandOrderTest, OwnHandSortsDotsCharactersBambooHonoursAndRedrawsAll)
{
    Deal(0, {Chars(5), Dots(3), Bamboo(1), East, Dots(3), Dots(2)});
    SortAndDrawHand(table, tiles, 0, 6);
    EXPECT_EQ(Codes(0), (std::vector<TileCode>{Dots(2), Dots(3), Dots(3), Chars(5), Bamboo(1), East}));
    // Large faces: 144 + 9 x suit index + rank - 1, ids 201 + index.
    EXPECT_EQ(loader.loads, (std::vector<int>{201 + 172, 201 + 173, 201 + 173, 201 + 166, 201 + 153, 201 + 144}));
    // Slot 4 now holds Dots(2), picture 172, so its control shows id 201 + 172 = 373 and is
    // visible.
    EXPECT_EQ(form.table.MJ_Image[54]->resourceId(), 373);
    EXPECT_TRUE(form.table.MJ_Image[54]->isVisibleTo(&form));
    EXPECT_EQ(table.custom[0].WildCount, 0);
}

TEST_F(HandOrderTest, WildTilesLeadAndOnlyChangedSlotsAreRedrawn)
{
    // With Chars(5) wild, both copies move to the front and WildCount becomes 2.
    table.WildTile = Chars(5);
    Deal(0, {Dots(3), Chars(5), Bamboo(1), Chars(5)});
    SortAndDrawHand(table, tiles, 0, 4);
    EXPECT_EQ(Codes(0), (std::vector<TileCode>{Chars(5), Chars(5), Dots(3), Bamboo(1)}));
    EXPECT_EQ(table.custom[0].WildCount, 2);
    // Slot 4 (3D -> 5W), slot 6 (1B -> 3D), slot 7 (5W -> 1B) changed; slot 5 did not.
    EXPECT_EQ(loader.loads, (std::vector<int>{201 + 166, 201 + 173, 201 + 153}));
}

TEST_F(HandOrderTest, OtherSeatsAreDrawnFaceUpInTheirView)
{
    Deal(2, {East, Dots(1)});
    SortAndDrawHand(table, tiles, 2, 2);
    EXPECT_EQ(Codes(2), (std::vector<TileCode>{Dots(1), East}));
    // The top seat's faces start at picture 72: Dots(1) is 72 + 27, East is 72.
    EXPECT_EQ(loader.loads, (std::vector<int>{201 + 72 + 27, 201 + 72}));
}

TEST_F(HandOrderTest, ShortCountsAndAbsentWildTileChangeNothingSpecial)
{
    table.WildTile = Chars(9);
    Deal(1, {Dots(9), Dots(1)});
    // Counts 0 and 1 leave the slots as they were; only a count of 2 sorts, and no Chars(9) is
    // held, so WildCount stays 0.
    SortAndDrawHand(table, tiles, 1, 0);
    SortAndDrawHand(table, tiles, 1, 1);
    EXPECT_EQ(Codes(1), (std::vector<TileCode>{Dots(9), Dots(1)}));
    SortAndDrawHand(table, tiles, 1, 2);
    EXPECT_EQ(Codes(1), (std::vector<TileCode>{Dots(1), Dots(9)}));
    EXPECT_EQ(table.custom[1].WildCount, 0);
}

TEST_F(HandOrderTest, IndexesOutOfRangeAreRunTimeErrors)
{
    Deal(0, {Dots(1), Dots(2)});
    // Slot 17 plus two tiles runs past the row, control 136 is past the controls, seat 4 does not
    // exist and rank 15 is past the picture table; each throws.
    table.custom[0].FirstConcealed = 17;
    EXPECT_THROW(SortAndDrawHand(table, tiles, 0, 2), RunTimeError);
    table.custom[0].FirstConcealed = 4;
    table.custom[0].Hand[5].ImageIndex = 136;
    EXPECT_THROW(SortAndDrawHand(table, tiles, 0, 2), RunTimeError);
    EXPECT_THROW(SortAndDrawHand(table, tiles, 4, 2), RunTimeError);
    table.custom[0].Hand[5].ImageIndex = 55;
    table.custom[0].Hand[4].Tile = 0xFF;  // rank 15: the picture index runs past the table
    EXPECT_THROW(SortAndDrawHand(table, tiles, 0, 2), RunTimeError);
}

TEST(SortTiles, SortsWithoutWildHandling)
{
    // Same suit order as a hand, and a one-tile or empty span is left as it is.
    std::vector<TileCode> tiles = {East, Chars(2), Dots(7), Bamboo(3), Dots(1)};
    SortTiles(tiles);
    EXPECT_EQ(tiles, (std::vector<TileCode>{Dots(1), Dots(7), Chars(2), Bamboo(3), East}));
    std::vector<TileCode> one = {East};
    SortTiles(one);
    SortTiles(std::span<TileCode>());
    EXPECT_EQ(one, std::vector<TileCode>{East});
}

TEST_F(HandOrderTest, OnlyOwnConcealedControlsAreHandTiles)
{
    Deal(0, {Dots(1), Dots(2), Dots(3)});
    // Slot 2 lies below FirstConcealed, so its control 20 is no hand tile; control 57 would be
    // slot 7, past the three tiles dealt.
    table.custom[0].Hand[2].ImageIndex = 20;  // a meld slot
    EXPECT_EQ(HandSlotOfImage(table, 55), 5);
    EXPECT_TRUE(IsHandTileImage(table, 56));
    EXPECT_EQ(HandSlotOfImage(table, 20), -1);
    EXPECT_FALSE(IsHandTileImage(table, 57));
    EXPECT_EQ(HandSlotOfImage(table, -1), -1);
}

} // namespace
