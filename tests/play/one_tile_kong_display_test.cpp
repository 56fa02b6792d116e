/*
 * Drives OneTileKongDisplay::ShowOneTileKong through a KongTable at both scales and checks where
 * each shown kong tile lands, which control it is, its stacking, the seat counters and the hand
 * slots it leaves, and which out-of-range indexes throw RunTimeError. KongTable extends MeldWorld.
 * It deals the own fourteen tiles and thirteen face-down tiles for each other seat, and it sets
 * the special-kong mode and the wild, indicator and second-pizi tiles. Its Kong helper writes the
 * meld sizes, claims the own tile for seat 0, calls the display, and returns the control the
 * display left in the working slot MeldCursor - 2.
 */
#include "meld_world.h"
#include "protocol/run_time_error.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QSizeF>

namespace {

constexpr TileCode Indicator = 0x46;
constexpr TileCode SecondPizi = 0x47;
constexpr TileCode Wild = 0x48;
constexpr TileCode PungTile = 0x26;
// First control of each other seat's face-down hand, thirteen apiece. Seat 2 ends at 92 and seat 3
// starts at 110, so the images 100 to 105 used by the pung test stay free. The own row uses 40 to
// 53 through Deal.
constexpr int SeatImages[4] = {40, 60, 80, 110};

// Every seat holds its hand from slot 4, the own one facing up, and plays
// one-tile kongs through the operation display's step.
struct KongTable : MeldWorld {
    explicit KongTable(float scale, int16_t mode = 2)
        : MeldWorld(scale)
    {
        // The tests use mode 2, with red and wild rows, and mode 3, with indicator, second-pizi
        // and wild rows; in mode 3 the red dragon is no special tile.
        state.table.SpecialKongMode = mode;
        state.table.WildTile = Wild;
        state.table.IndicatorTile = Indicator;
        state.table.SecondPiziTile = SecondPizi;
        // Dealt in this order into images 40 upward, so PungTile is the tenth tile and becomes
        // image 49, the control the own-kong tests expect.
        Deal({0x81, 0x82, 0x15, 0x15, Indicator, SecondPizi, SecondPizi, Wild, Wild, PungTile, 0x41, 0x42, 0x43,
              0x44});
        for (int seat = 1; seat < 4; ++seat)
            DealOther(seat, 13, SeatImages[seat]);
    }

    // The own claim of a one-tile kong: the first concealed slot holding the
    // tile goes into the working slot.
    void OwnClaim(TileCode tile)
    {
        SeatRecord& own = Seat(0);
        for (int k = own.FirstConcealed; k < own.FirstConcealed + own.ConcealedCount; ++k) {
            if (own.Hand[k].Tile == tile) {
                // The own MeldCursor is 3, so the working slot is 1. The copy keeps the tile and
                // image, and only its status changes.
                own.Hand[own.MeldCursor - 2] = own.Hand[k];
                own.Hand[own.MeldCursor - 2].Status = SlotOneTileKong;
                // The display reads this slot as the tile to take out of the row; the bounds test
                // shows that 18 here is rejected.
                state.play.KongCandidate[0] = static_cast<int16_t>(k);
                return;
            }
        }
        // The test is marked failed but keeps running, with the working slot and candidate left as
        // they were.
        ADD_FAILURE() << "no such tile in the own hand";
    }
    // The seat's kong with the meld sizes written first; the shown tile's
    // control.
    int Kong(int seat, TileCode tile)
    {
        // Written before every kong, as the operation display does, so a second kong still sees
        // meld sizes.
        UseMeldSizes();
        if (seat == 0)
            OwnClaim(tile);
        oneTileKongs.ShowOneTileKong(seat, {0, 0, tile});
        // For another seat this is its last face-down tile; for the own seat it is the claimed
        // tile's control.
        return Slot(seat, Seat(seat).MeldCursor - 2).ImageIndex;
    }
    QPointF Origin(int seat) { return QPointF(Seat(seat).HandX, Seat(seat).HandY); }
    // Places 0 on hold the red or indicator row, 4 on the wild row and 8 on the second-pizi row,
    // as the cases below use them.
    int16_t Place(int seat, int place) const { return state.table.SpecialKongImage[seat][place]; }
};

// Full sizes match UseMeldSizes. Small sizes are those times the small scale, rounded; for example
// 60 × 0.78125 = 46.875 gives 47.
QSizeF MeldSize(int seat, bool small)
{
    const double sizes[4][2][2] = {
        {{45, 60}, {35, 47}}, {{45, 35}, {35, 27}}, {{34, 40}, {27, 31}}, {{45, 35}, {35, 27}}};
    const auto& size = sizes[seat][small ? 1 : 0];
    return QSizeF(size[0], size[1]);
}

class OneTileKongTest : public ::testing::TestWithParam<float> {
protected:
    // Any scale below 1 takes the small expectations.
    bool Small() const { return GetParam() < 1.0f; }
    // Design 18 pixels: one row step, and a kong tile's rise over its pung.
    double Step() const { return Small() ? 14.0625 : 18; }
};

TEST_P(OneTileKongTest, SpecialTilesStackInTheirRowsEighteenDesignPixelsApart)
{
    // Offsets from the seat's hand origin of the first tile of a row.
    struct Case {
        int seat;
        int16_t mode;
        TileCode tile;
        // Index in SpecialKongImage where this row's first tile must be recorded.
        int firstPlace;
        // The seat counter that must reach 2 after the two kongs.
        int16_t SeatRecord::*count;
        QPointF full, small;
    };
    // For seat 1 wild at full scale, the first tile lies at origin + (-5, 18) and the second lies
    // 18 higher, at origin + (-5, 0).
    const Case cases[] = {
        {1, 2, 0x15, 0, &SeatRecord::RedKongCount, {0, 0}, {0, 0}},
        {1, 3, Indicator, 0, &SeatRecord::IndicatorKongCount, {0, 0}, {0, 0}},
        {1, 3, SecondPizi, 8, &SeatRecord::Pizi2KongCount, {37.8, 0}, {29.4, 0}},
        {1, 2, Wild, 4, &SeatRecord::WildKongCount, {-5, 18}, {-3.90625, 13.71875}},
        {2, 2, 0x15, 0, &SeatRecord::RedKongCount, {0, 0}, {0, 0}},
        {2, 3, SecondPizi, 8, &SeatRecord::Pizi2KongCount, {34, 0}, {27, 0}},
        {2, 3, Wild, 4, &SeatRecord::WildKongCount, {-34, 0}, {-27, 0}},
        {3, 2, 0x15, 0, &SeatRecord::RedKongCount, {-10, 0}, {-7.8125, 0}},
        {3, 3, SecondPizi, 8, &SeatRecord::Pizi2KongCount, {-47.8, 0}, {-37.2125, 0}},
        {3, 2, Wild, 4, &SeatRecord::WildKongCount, {-15, -18}, {-11.71875, -13.71875}},
        // The own rows go by the hand tile size the own step leaves.
        {0, 2, 0x15, 0, &SeatRecord::RedKongCount, {0, 19.5}, {0, 15.25}},
        {0, 3, SecondPizi, 8, &SeatRecord::Pizi2KongCount, {-43, 19.5}, {-34.09375, 15.25}},
        {0, 3, Wild, 4, &SeatRecord::WildKongCount, {43, 19.5}, {34.09375, 15.25}},
    };
    // A fresh table per case, so every counter and place starts empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seat " << c.seat << " tile 0x" << std::hex << c.tile);
        KongTable table(GetParam(), c.mode);
        const SeatRecord& seat = table.Seat(c.seat);
        // Snapshots for the check that only ConcealedCount changes, by one per kong.
        const int meldCursor = seat.MeldCursor;
        const int firstConcealed = seat.FirstConcealed;
        const int concealed = seat.ConcealedCount;

        const int first = table.Kong(c.seat, c.tile);
        // A second kong of the same tile stacks one Step above the first.
        const int second = table.Kong(c.seat, c.tile);

        const QPointF at = table.Origin(c.seat) + (Small() ? c.small : c.full);
        EXPECT_EQ(table.Rect(first), QRectF(at, MeldSize(c.seat, Small())));
        EXPECT_EQ(table.Rect(second), QRectF(at - QPointF(0, Step()), MeldSize(c.seat, Small())));
        EXPECT_EQ(table.Place(c.seat, c.firstPlace), first);
        EXPECT_EQ(table.Place(c.seat, c.firstPlace + 1), second);
        EXPECT_EQ(seat.*c.count, 2);
        // Both tiles show the face picture that this seat's view of the tile maps to.
        const int face = table.TileId(TilePictureIndex(c.seat, c.tile));
        EXPECT_EQ(table.Picture(first), face);
        EXPECT_EQ(table.Picture(second), face);
        EXPECT_FALSE(table.Tile(first).isHidden());
        EXPECT_FALSE(table.Tile(second).isHidden());
        EXPECT_EQ(seat.MeldCursor, meldCursor);
        EXPECT_EQ(seat.FirstConcealed, firstConcealed);
        EXPECT_EQ(seat.ConcealedCount, concealed - 2);
        // The display records the second shown tile as the last discard, marks it taken, clears
        // DrawFromHead and leaves HasExposedMeld false.
        EXPECT_EQ(table.state.tick.LastDiscardImage, second);
        EXPECT_EQ(table.state.table.LastDiscardTile, c.tile);
        EXPECT_EQ(table.state.table.DrawFromHead, 0);
        EXPECT_TRUE(table.state.table.DiscardTaken);
        EXPECT_FALSE(table.state.table.HasExposedMeld[c.seat]);
    }
}

TEST_P(OneTileKongTest, AnotherSeatShowsItsLastFaceDownTile)
{
    KongTable table(GetParam());
    const int first = table.Kong(1, 0x15);
    // Face-down tiles go from the end of the hand: slot 16, image +12, then +11.
    EXPECT_EQ(first, SeatImages[1] + 12);
    EXPECT_EQ(table.Kong(1, 0x15), SeatImages[1] + 11);
}

TEST_P(OneTileKongTest, FirstRedDragonOfASeatMarksItsRedRow)
{
    KongTable table(GetParam());
    const int first = table.Kong(2, 0x15);
    // The first red kong's control is copied into slot 0 as concealed, which marks the seat's red
    // row.
    EXPECT_EQ(table.Slot(2, 0).ImageIndex, first);
    EXPECT_EQ(table.Slot(2, 0).Status, SlotConcealed);
    table.Kong(2, 0x15);
    EXPECT_EQ(table.Slot(2, 0).ImageIndex, first) << "only the first one is copied";

    KongTable pizi(GetParam(), 3);
    pizi.Kong(2, 0x15);
    // In mode 3 slot 0 keeps its image -1.
    EXPECT_EQ(pizi.Slot(2, 0).ImageIndex, -1) << "the red dragon is no special tile in mode 3";
}

TEST_P(OneTileKongTest, TileBothSecondPiziAndIndicatorCountsAsSecondPizi)
{
    KongTable table(GetParam(), 3);
    // The same tile is both second pizi and indicator, and it must go to the second-pizi counter
    // and to place 8.
    table.state.table.IndicatorTile = SecondPizi;
    const int image = table.Kong(3, SecondPizi);
    EXPECT_EQ(table.Seat(3).Pizi2KongCount, 1);
    EXPECT_EQ(table.Seat(3).IndicatorKongCount, 0);
    EXPECT_EQ(table.Place(3, 8), image);
}

TEST_P(OneTileKongTest, OrdinaryKongLiesOnThePungsMiddleTile)
{
    // Offsets from the origin; seats 0 and 3 take Left from the middle tile.
    struct Case {
        int seat;
        QPointF full, small;
    };
    const Case cases[] = {
        {1, {-30, 91}, {-23.4375, 69.03125}},
        {2, {-204, -18}, {-162, -14.0625}},
        {3, {0, -125}, {0, -95.59375}},
        {0, {0, 1.5}, {0, 1.1875}},
    };
    constexpr double MiddleLeft = 500.25;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seat " << c.seat);
        KongTable table(GetParam());
        SeatRecord& seat = table.Seat(c.seat);
        // A chow of the same tile, then the pung: a chow keeps its slots'
        // status (another seat's the concealed one), so it does not count.
        const int firstMeld = c.seat == 0 ? 1 : 2;
        const int16_t chowStatus = c.seat == 0 ? SlotChow : SlotConcealed;
        for (int k = 0; k < 6; ++k) {
            const int slot = firstMeld + k;
            const int16_t status = k < 3 ? chowStatus : int16_t{SlotPung};
            table.Slot(c.seat, slot) = HandSlot{status, PungTile, static_cast<int16_t>(100 + k)};
            // The left edges run 500.25 + 40 × (k - 4), so image 104, the pung's middle tile, sits
            // exactly at MiddleLeft.
            table.Tile(100 + k).setExactGeometry(QRectF(MiddleLeft + 40 * (k - 4), 300, 20, 20));
        }
        const int middle = 100 + 4;
        // The working slot MeldCursor - 2 is then firstMeld + 6, right after the pung.
        seat.MeldCursor = static_cast<int16_t>(firstMeld + 8);
        if (c.seat == 0) {
            // Two melds laid: the row holds the deal's slots 10 to 17.
            seat.FirstConcealed = 10;
            seat.ConcealedCount = 8;
        }

        const int image = table.Kong(c.seat, PungTile);

        QPointF at = table.Origin(c.seat) + (Small() ? c.small : c.full);
        // For these seats the case only fixes the height; x must equal the middle tile's left
        // edge.
        if (c.seat == 0 || c.seat == 3)
            at.setX(MiddleLeft);
        EXPECT_EQ(table.Rect(image), QRectF(at, MeldSize(c.seat, Small())));
        EXPECT_EQ(table.Picture(image), table.TileId(TilePictureIndex(c.seat, PungTile)));
        EXPECT_EQ(table.Rect(middle).left(), MiddleLeft) << "the pung stays";
        // An ordinary kong fills no special place.
        for (int place = 0; place < SpecialKongPlaces; ++place)
            EXPECT_EQ(table.Place(c.seat, place), 0);
    }
}

TEST_P(OneTileKongTest, NoMatchingPungLeavesTheTileWhereItWas)
{
    for (int seatIndex : {0, 2}) {
        SCOPED_TRACE(::testing::Message() << "seat " << seatIndex);
        KongTable table(GetParam());
        // The own claim shows PungTile's image 49; seat 2 shows its last face-down control, 92.
        const int shownBefore = seatIndex == 0 ? 40 + 9 : SeatImages[seatIndex] + 12;
        const QRectF before = table.Rect(shownBefore);
        const int picture = table.Picture(shownBefore);

        const int image = table.Kong(seatIndex, PungTile);

        EXPECT_EQ(image, shownBefore);
        // Without a pung the tile keeps its top-left corner and only takes the meld size.
        EXPECT_EQ(table.Rect(image), QRectF(before.topLeft(), MeldSize(seatIndex, Small())));
        EXPECT_EQ(table.Picture(image), picture);
        EXPECT_FALSE(table.Tile(image).isHidden());
    }
}

TEST_P(OneTileKongTest, OwnKongTakesTheTileOutOfTheRow)
{
    KongTable table(GetParam());
    const int image = table.Kong(0, PungTile);

    EXPECT_EQ(image, 49);
    EXPECT_EQ(table.state.tick.LastDiscardImage, 49);
    EXPECT_EQ(table.state.table.LastDiscardTile, PungTile);
    // The own hand tile size the own step leaves: 48 × 78 at full scale and 38 × 61 at small
    // scale.
    EXPECT_EQ(table.state.table.TileWidth[0], Small() ? 38 : 48);
    EXPECT_EQ(table.state.table.TileHeight[0], Small() ? 61 : 78);
    EXPECT_EQ(table.Seat(0).ConcealedCount, 13);
    // The row closes up behind the shown tile.
    const std::vector<int> row{40, 41, 42, 43, 44, 45, 46, 47, 48, 50, 51, 52, 53};
    EXPECT_EQ(table.RowImages(), row);
    // Slots 4 to 16 each sit at the row place of their slot after the shift.
    for (int k = 4; k < 17; ++k)
        EXPECT_EQ(table.Rect(table.Slot(0, k).ImageIndex), table.RowPlace(k)) << k;
}

TEST_P(OneTileKongTest, SideSeatsRowsKeepTheirStacking)
{
    // Left seat, mode 2: red rows under the wild rows, the newest red lowest.
    KongTable left(GetParam());
    // Two red kongs, then two wild kongs, at the left seat.
    for (TileCode tile : {TileCode(0x15), TileCode(0x15), Wild, Wild})
        left.Kong(1, tile);
    // A higher Depth lies in front. The newer red lies behind the older, the reds lie behind the
    // wilds, and the newer wild lies in front.
    EXPECT_LT(left.Depth(left.Place(1, 1)), left.Depth(left.Place(1, 0)));
    EXPECT_LT(left.Depth(left.Place(1, 0)), left.Depth(left.Place(1, 4)));
    EXPECT_LT(left.Depth(left.Place(1, 4)), left.Depth(left.Place(1, 5)));

    // Right seat, mode 3: wild under indicator under second pizi, in front
    // of its face-down hand.
    KongTable right(GetParam(), 3);
    for (TileCode tile : {Indicator, SecondPizi, Wild})
        right.Kong(3, tile);
    EXPECT_LT(right.Depth(right.Place(3, 4)), right.Depth(right.Place(3, 0)));
    EXPECT_LT(right.Depth(right.Place(3, 0)), right.Depth(right.Place(3, 8)));
    // The face-down hand's first control lies behind the lowest special row.
    EXPECT_LT(right.Depth(SeatImages[3]), right.Depth(right.Place(3, 4)));
}

INSTANTIATE_TEST_SUITE_P(BothScales, OneTileKongTest, ::testing::Values(1.0f, TableWorld::SmallScale));

// Runs at full scale only, and calls the display directly, so only the arrange step sets a claim.
TEST(OneTileKongBounds, IndexesOutsideTheirRangeAreRunTimeErrors)
{
    struct Case {
        const char* what;
        int seat;
        TileCode tile;
        void (*arrange)(KongTable&);
    };
    const Case cases[] = {
        {"seat 4", 4, 0x15, [](KongTable&) {}},
        {"a fifth red dragon", 1, 0x15, [](KongTable& t) { t.Seat(1).RedKongCount = 4; }},
        {"a fifth wild tile", 0, Wild,
         [](KongTable& t) {
             // Four wild kongs already, so the next would need a fifth wild place.
             t.Seat(0).WildKongCount = 4;
             t.OwnClaim(Wild);
         }},
        {"meld cursor before the hand", 2, 0x15, [](KongTable& t) { t.Seat(2).MeldCursor = 1; }},
        {"meld cursor past the hand", 3, PungTile, [](KongTable& t) { t.Seat(3).MeldCursor = 20; }},
        {"no face-down tile left", 1, 0x15,
         [](KongTable& t) {
             // With no concealed tiles the last face-down slot works out to FirstConcealed - 1 =
             // 3, whose image is then -1.
             t.Seat(1).ConcealedCount = 0;
             t.Slot(1, 3).ImageIndex = -1;
         }},
        {"own candidate past the hand", 0, 0x15,
         [](KongTable& t) {
             t.OwnClaim(0x15);
             t.state.play.KongCandidate[0] = 18;
         }},
    };
    for (const Case& c : cases) {
        KongTable table(1.0f);
        c.arrange(table);
        // The meld sizes are written as Kong writes them, so only the arranged index can cause the
        // throw.
        table.UseMeldSizes();
        EXPECT_THROW(table.oneTileKongs.ShowOneTileKong(c.seat, {0, 0, c.tile}), RunTimeError) << c.what;
    }
}

} // namespace
