/*
 * Tests that OwnMeldDrawing lays out the own seat's melds at both table scales. Each parameterised
 * test deals into seat 0 through MeldWorld and fills the meld slots as a claim would, using Claim
 * or direct slot writes. It then switches to meld sizes and calls one ShowOwn method. The checks
 * cover each meld tile's rectangle, picture and stacking depth, and where the concealed row's
 * images end up. FirstConcealed and ConcealedCount stay as they were, since the caller updates
 * them. A separate table-driven test expects a RunTimeError whenever a slot or counter points
 * outside the hand.
 */
#include "meld_world.h"
#include "protocol/run_time_error.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// The image of the claimed discard. Pung and chow tests put it in the last meld slot; kong tests
// expect it raised over the middle meld tile.
constexpr int Discard = MeldWorld::DiscardImage;

// The own meld geometry at one scale, in pixels of the table picture.
struct MeldScale {
    float scale;
    double width, height;  // a meld tile
    double step;           // from one meld slot to the next
    double top;            // below HandY
    double raised;         // the fourth kong tile above the meld
    // The hand tile size that seat 0's TileWidth and TileHeight must show again after a ShowOwn
    // call, even though UseMeldSizes ran before it.
    int handWidth, handHeight;
};

// Lets gtest name a failing parameter by its scale alone.
void PrintTo(const MeldScale& m, std::ostream* out)
{
    *out << "scale " << m.scale;
}

// The small-scale step of 33.4375 and top of 47/3 are not whole pixels, so MeldPlace rectangles
// are compared exactly at fractional positions.
const MeldScale Scales[] = {
    {1.0f, 45, 60, 43, 20, 18, 48, 78},
    {TableWorld::SmallScale, 35, 47, 33.4375, 47 / 3.0, 14.0625, 38, 61},
};

class OwnMeldDrawingTest : public ::testing::TestWithParam<MeldScale> {
protected:
    // Own slot s in the meld row.
    QRectF MeldPlace(int slot) const
    {
        const SeatRecord& own = world.state.table.custom[0];
        const MeldScale& m = GetParam();
        // The meld row starts one step right of HandX. For example, slot 1 at full scale is HandX
        // + 86 across and HandY + 20 down, 45 by 60 in size.
        return QRectF(own.HandX + (slot + 1) * m.step, own.HandY + m.top, m.width, m.height);
    }
    void ExpectHandSize()
    {
        EXPECT_EQ(world.state.table.TileWidth[0], GetParam().handWidth);
        EXPECT_EQ(world.state.table.TileHeight[0], GetParam().handHeight);
    }
    // The concealed row from FirstConcealed + 3 (where the caller's counters
    // will put it) holds these images, each in its row place.
    void ExpectRowFrom(int slot, const std::vector<int>& images)
    {
        for (std::size_t k = 0; k < images.size(); ++k) {
            const int s = slot + static_cast<int>(k);
            EXPECT_EQ(world.Slot(0, s).ImageIndex, images[k]) << "slot " << s;
            // Checks both which image a slot names and that the image was actually moved to that
            // slot's row place.
            EXPECT_EQ(world.Rect(images[k]), world.RowPlace(s)) << "slot " << s;
        }
    }
    // The claim copied these slots into the meld slots ending at MeldCursor.
    void Claim(std::initializer_list<int> fromSlots, int16_t status)
    {
        SeatRecord& own = world.Seat(0);
        // The copies start two slots before MeldCursor. With MeldCursor 6, a pair goes to slots 4
        // and 5 and a kong's three tiles go to 4, 5 and 6.
        int to = own.MeldCursor - 2;
        for (int from : fromSlots) {
            // The whole slot is copied, ImageIndex included. Until the drawing runs, the meld slot
            // and the old row slot therefore name the same image.
            own.Hand[to] = own.Hand[from];
            own.Hand[to].Status = status;
            ++to;
        }
    }

    // Built fresh for every test at the parameter's scale.
    MeldWorld world{GetParam().scale};
};

TEST_P(OwnMeldDrawingTest, PungLaysTheMeldAndMovesTheRowPastThePair)
{
    SeatRecord& own = world.Seat(0);
    own.FirstConcealed = 7;
    own.MeldCursor = 6;
    // The hand is dealt from FirstConcealed 7 with images from 40. The pair therefore sits in
    // slots 9 and 10 as images 42 and 43, which is what Claim copies.
    world.Deal({0x81, 0x82, 0x23, 0x23, 0x44, 0x45, 0x46, 0x17, 0x17, 0x17});
    world.state.tick.LastDiscardImage = Discard;
    Claim({9, 10}, SlotPung);
    own.Hand[6] = HandSlot{SlotPung, 0x23, Discard};
    world.UseMeldSizes();

    // The server's tiles carry the claim marker.
    world.ownMelds.ShowOwnPung({0x2023, 0x2023, 0x2023});

    // In slot order: the two pair images, then the discard placed in slot 6 by hand.
    const int meld[] = {42, 43, Discard};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(own.Hand[4 + k].Status, SlotPung);
        EXPECT_EQ(own.Hand[4 + k].ImageIndex, meld[k]);
        EXPECT_EQ(world.Rect(meld[k]), MeldPlace(4 + k)) << k;
        EXPECT_EQ(world.Picture(meld[k]), world.TileId(TilePictureIndex(0, 0x23))) << k;
    }
    // Later meld tiles stack above earlier ones, and image 44, the first row tile after the pair,
    // lies below them all.
    EXPECT_LT(world.Depth(42), world.Depth(43));
    EXPECT_LT(world.Depth(43), world.Depth(Discard));
    EXPECT_GT(world.Depth(42), world.Depth(44)) << "the meld lies in front of the row";
    ExpectHandSize();
    // Tiles before the pair move three slots on, those after it one.
    ExpectRowFrom(10, {40, 41, 44, 45, 46, 47, 48, 49});
    EXPECT_EQ(own.FirstConcealed, 7) << "the caller moves the counters";
    EXPECT_EQ(own.ConcealedCount, 10);
}

TEST_P(OwnMeldDrawingTest, PungWithThePairFirstMovesOnlyTheTilesAfterIt)
{
    SeatRecord& own = world.Seat(0);
    // With the default counters, the deal fills slots 4 to 16 with images 40 to 52. The pair is
    // images 40 and 41, and the meld takes slots 1 to 3.
    world.Deal({0x23, 0x23, 0x44, 0x45, 0x46, 0x17, 0x17, 0x17, 0x81, 0x82, 0x83, 0x84, 0x85});
    Claim({4, 5}, SlotPung);
    own.Hand[3] = HandSlot{SlotPung, 0x23, Discard};
    world.UseMeldSizes();

    world.ownMelds.ShowOwnPung({0x23, 0x23, 0x23});

    EXPECT_EQ(world.Rect(40), MeldPlace(1));
    EXPECT_EQ(world.Rect(Discard), MeldPlace(3));
    // No tile comes before the pair, so each remaining image, 42 to 52, moves from slot k to k +
    // 1.
    ExpectRowFrom(7, {42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52});
}

TEST_P(OwnMeldDrawingTest, ChowTakesThePartnersOutOfTheRow)
{
    struct Case {
        int slotA, slotB;
        // The chow partners are the images in slotA and slotB, counted as 40 + slot - 4. The row
        // lists what stays once those two images leave.
        std::vector<int> row;  // from slot 7 after the chow
    };
    const Case cases[] = {
        {6, 9, {40, 41, 43, 44, 46, 47, 48, 49, 50, 51, 52}},
        {6, 7, {40, 41, 44, 45, 46, 47, 48, 49, 50, 51, 52}},  // adjacent partners
        {4, 16, {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.slotA << "," << c.slotB);
        // Each case needs its own world because ShowOwnChow rearranges the hand. The fixture's
        // world goes unused here.
        MeldWorld fresh(GetParam().scale);
        SeatRecord& own = fresh.Seat(0);
        fresh.Deal({0x81, 0x82, 0x83, 0x85, 0x86, 0x87, 0x89, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46});
        own.Hand[1] = own.Hand[c.slotA];
        own.Hand[2] = own.Hand[c.slotB];
        own.Hand[3] = HandSlot{SlotChow, 0x84, Discard};
        fresh.UseMeldSizes();

        // The pictures come from the three faces passed in, not from the partner slots. In the 6,9
        // case, slot 9 was dealt 0x87 yet its image must show 0x84.
        fresh.ownMelds.ShowOwnChow(c.slotA, c.slotB, {0x83, 0x84, 0x85});

        const int meld[] = {40 + c.slotA - 4, 40 + c.slotB - 4, Discard};
        const TileCode faces[] = {0x83, 0x84, 0x85};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(fresh.Rect(meld[k]), MeldPlace(1 + k)) << k;
            EXPECT_EQ(fresh.Picture(meld[k]), fresh.TileId(TilePictureIndex(0, faces[k]))) << k;
        }
        for (std::size_t k = 0; k < c.row.size(); ++k) {
            const int s = 7 + static_cast<int>(k);
            EXPECT_EQ(own.Hand[s].ImageIndex, c.row[k]) << "slot " << s;
            EXPECT_EQ(fresh.Rect(c.row[k]), fresh.RowPlace(s)) << "slot " << s;
        }
    }
}

TEST_P(OwnMeldDrawingTest, KongOfADiscardLaysTheDiscardOnTheMiddleFace)
{
    // The three 0x47 tiles sit in slots 8 to 10 as images 44 to 46. Claim copies them into meld
    // slots 1 to 3.
    world.Deal({0x81, 0x82, 0x83, 0x85, 0x47, 0x47, 0x47, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46});
    world.state.tick.LastDiscardImage = Discard;
    Claim({8, 9, 10}, SlotExposedKong);
    world.UseMeldSizes();

    world.ownMelds.ShowOwnKong(8, {0x47, 0x47, 0x47});

    const int face = world.TileId(TilePictureIndex(0, 0x47));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(world.Rect(44 + k), MeldPlace(1 + k)) << k;
        EXPECT_EQ(world.Picture(44 + k), face) << k;
    }
    const MeldScale& m = GetParam();
    // The discard becomes the fourth tile. It takes the middle meld place lifted by raised, for
    // example 18 pixels at full scale, and is drawn above image 45.
    EXPECT_EQ(world.Rect(Discard), MeldPlace(2).translated(0, -m.raised));
    EXPECT_EQ(world.Picture(Discard), face);
    EXPECT_GT(world.Depth(Discard), world.Depth(45));
    EXPECT_EQ(world.state.tick.LastDiscardImage, Discard);
    ExpectHandSize();
    ExpectRowFrom(7, {40, 41, 42, 43, 47, 48, 49, 50, 51, 52});
}

TEST_P(OwnMeldDrawingTest, ConcealedKongShowsBacksWithOneFaceOnTop)
{
    // The four 0x26 tiles are images 44 to 47. Claim copies only the first three, so image 47 must
    // become the face on top.
    world.Deal({0x81, 0x82, 0x83, 0x85, 0x26, 0x26, 0x26, 0x26, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46});
    Claim({8, 9, 10}, SlotConcealedKong);
    world.UseMeldSizes();

    world.ownMelds.ShowOwnConcealedKong(8, {0x26, 0x26, 0x26});

    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(world.Rect(44 + k), MeldPlace(1 + k)) << k;
        EXPECT_EQ(world.Picture(44 + k), world.TileId(LyingBackPicture)) << k;
    }
    // The fourth tile's image stands in the discard record, as image 47.
    EXPECT_EQ(world.state.tick.LastDiscardImage, 47);
    EXPECT_EQ(world.Rect(47), MeldPlace(2).translated(0, -GetParam().raised));
    EXPECT_EQ(world.Picture(47), world.TileId(TilePictureIndex(0, 0x26)));
    EXPECT_GT(world.Depth(47), world.Depth(46));
    ExpectHandSize();
    ExpectRowFrom(7, {40, 41, 42, 43, 48, 49, 50, 51, 52, 53});
}

TEST_P(OwnMeldDrawingTest, FourWindsShowBacksUnderTheFourWindsPicture)
{
    // As the claim left them: East, South, West, North in a row.
    world.Deal({0x81, 0x82, 0x11, 0x12, 0x13, 0x14, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48});
    Claim({6, 7, 8}, SlotConcealedKong);
    world.UseMeldSizes();

    world.ownMelds.ShowOwnConcealedKong(FourWindsSetCode, {88, 88, 88});

    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(world.Picture(42 + k), world.TileId(LyingBackPicture)) << k;
    EXPECT_EQ(world.state.tick.LastDiscardImage, 45);
    EXPECT_EQ(world.Picture(45), world.TileId(FourWindsPictures));
    EXPECT_EQ(world.Rect(45), MeldPlace(2).translated(0, -GetParam().raised));
    ExpectRowFrom(7, {40, 41, 46, 47, 48, 49, 50, 51, 52, 53});
}

TEST_P(OwnMeldDrawingTest, OneTileKongTakesTheTileOutOfTheRow)
{
    SeatRecord& own = world.Seat(0);
    own.FirstConcealed = 7;
    own.MeldCursor = 6;
    // With FirstConcealed 7, the 0x23 at slot 9 is image 42. Slot 4 gets a copy of it marked as a
    // one-tile kong.
    world.Deal({0x81, 0x82, 0x23, 0x44, 0x45, 0x46, 0x17, 0x17, 0x17, 0x31, 0x32});
    own.Hand[4] = own.Hand[9];
    own.Hand[4].Status = SlotOneTileKong;
    world.UseMeldSizes();
    const QRectF kongTile = world.Rect(42);

    world.ownMelds.ShowOwnOneTileKong(9);

    EXPECT_EQ(world.state.tick.LastDiscardImage, 42);
    EXPECT_EQ(world.state.table.LastDiscardTile, 0x23);
    // ShowOwnOneTileKong only takes image 42 out of the row and records it as the last discard;
    // its rectangle stays as it was.
    EXPECT_EQ(world.Rect(42), kongTile) << "the kong's own step lays it";
    ExpectHandSize();
    ExpectRowFrom(7, {40, 41, 43, 44, 45, 46, 47, 48, 49, 50});
    EXPECT_EQ(own.ConcealedCount, 11) << "the caller counts";
}

// Runs every OwnMeldDrawingTest once per entry in Scales.
INSTANTIATE_TEST_SUITE_P(BothScales, OwnMeldDrawingTest, ::testing::ValuesIn(Scales));

TEST(OwnMeldDrawingBounds, SlotsOutsideTheHandAreRunTimeErrors)
{
    struct Case {
        const char* what;
        int firstConcealed, concealedCount, meldCursor;
        void (*call)(OwnMeldDrawing&);
    };
    const Case cases[] = {
        {"chow partner past the hand", 4, 13, 3, [](OwnMeldDrawing& m) { m.ShowOwnChow(6, 18, {0x81, 0x82, 0x83}); }},
        {"row end past the hand", 7, 12, 6, [](OwnMeldDrawing& m) { m.ShowOwnPung({0x23, 0x23, 0x23}); }},
        {"kong slot past the hand", 4, 13, 3, [](OwnMeldDrawing& m) { m.ShowOwnKong(16, {0x23, 0x23, 0x23}); }},
        {"concealed kong's fourth past the hand", 4, 14, 3,
         [](OwnMeldDrawing& m) { m.ShowOwnConcealedKong(15, {0x23, 0x23, 0x23}); }},
        {"four winds without an East", 4, 14, 3,
         [](OwnMeldDrawing& m) { m.ShowOwnConcealedKong(FourWindsSetCode, {88, 88, 88}); }},
        {"one-tile kong slot before the hand", 4, 14, 3, [](OwnMeldDrawing& m) { m.ShowOwnOneTileKong(-1); }},
        {"meld cursor before the hand", 4, 14, 1, [](OwnMeldDrawing& m) { m.ShowOwnOneTileKong(5); }},
    };
    // Each case uses a default-scale world and sets only the three counters, so the bound named by
    // the case alone has to throw.
    for (const Case& c : cases) {
        MeldWorld world;
        SeatRecord& own = world.Seat(0);
        own.FirstConcealed = static_cast<int16_t>(c.firstConcealed);
        own.ConcealedCount = static_cast<int16_t>(c.concealedCount);
        own.MeldCursor = static_cast<int16_t>(c.meldCursor);
        // Every slot is filled with a concealed tile that has its own image, so no empty slot can
        // be the cause of the throw.
        for (int k = 0; k < HandSlotCount; ++k)
            own.Hand[k] = HandSlot{SlotConcealed, 0x23, static_cast<int16_t>(40 + k)};
        world.state.tick.LastDiscardImage = MeldWorld::DiscardImage;
        EXPECT_THROW(c.call(world.ownMelds), RunTimeError) << c.what;
    }
}

} // namespace
