#include "spectator_operation_world.h"

#include "protocol/run_time_error.h"

#include <gtest/gtest.h>

namespace {

constexpr float Small = 0.78125f;
constexpr int Left = 1;
constexpr int Top = 2;
constexpr int Right = 3;

// The places the claims of a seat use at a scale: its first meld slot's
// picture and the step to the next slot's, and where the tile a chow or pung
// moves to the end of the run stands afterwards.
struct MeldPlaces {
    float scale;
    int seat;
    QPointF firstMeld;
    QPointF step;
    QPointF movedTile;
};

const MeldPlaces Places[] = {
    {1.0f, 0, {93, 574}, {43, 0}, {338, 574}},
    {1.0f, Left, {140, 206}, {-5, 18}, {65, 467.5}},
    {1.0f, Top, {752, 120}, {-34, 0}, {208, 120}},
    {1.0f, Right, {925, 494}, {-5, -18}, {855, 215}},
    {Small, 0, {72.4375, 448}, {33.4375, 0}, {267, 448}},
    {Small, Left, {109.1875, 160.4375}, {-3.90625, 13.71875}, {50.59375, 362.5}},
    {Small, Top, {587, 94}, {-27, 0}, {165, 94}},
    {Small, Right, {722.375, 386.5625}, {-3.90625, -13.71875}, {667.6875, 171}},
};

// A chow or pung of the left seat's discard at every seat and both scales:
// the run's first two tiles and the discard become the seat's next meld, face
// up at its meld places and stacked as the seat's side of the table wants;
// the run's third tile goes to the run's end, where the other seats show it
// in their row; only a pung marks its slots.
TEST(SpectatorMeldRegrouping, ChowAndPungAtEverySeat)
{
    for (const MeldPlaces& c : Places) {
        for (const int16_t op : {4, 8}) {
            SCOPED_TRACE(testing::Message() << "scale " << c.scale << " seat " << c.seat << " op " << op);
            SpectatorOperationWorld w(c.scale);
            const std::array<int16_t, 3> words = op == 4 ? std::array<int16_t, 3>{0x21, 0x22, 0x23}
                                                           : std::array<int16_t, 3>{0x47, 0x47, 0x47};
            const int mc = c.seat == 0 ? 3 : 4;
            const int first = 20 * c.seat;
            const QRectF movedBefore = w.Tile(first + 2).exactGeometry();
            const std::array<int, 3> meldImages = {first, first + 1, SpectatorOperationWorld::DiscardImage};
            // The discard behind the two tiles, so that a stacking left alone shows.
            w.Tile(SpectatorOperationWorld::DiscardImage).lower();

            w.Show(op, c.seat, words);

            const SeatRecord& record = w.Seat(c.seat);
            EXPECT_EQ(record.FirstConcealed, 7);
            EXPECT_EQ(record.ConcealedCount, 11);
            EXPECT_EQ(record.MeldCursor, mc + 3);
            EXPECT_EQ(record.Hand[17].ImageIndex, first + 2);
            for (int j = 0; j < 3; ++j) {
                SCOPED_TRACE(j);
                const HandSlot& slot = record.Hand[mc - 2 + j];
                EXPECT_EQ(slot.ImageIndex, meldImages[j]);
                EXPECT_EQ(slot.Status == SlotPung, op == 8);
                if (op == 8) {
                    EXPECT_EQ(slot.Tile, words[j]);
                }
                const PictureControl& tile = w.Tile(meldImages[j]);
                EXPECT_EQ(tile.exactGeometry(), QRectF(c.firstMeld + j * c.step, MeldSize(c.scale, c.seat)));
                EXPECT_EQ(tile.resourceId(), w.TilePicture(TilePictureIndex(c.seat, words[j])));
                EXPECT_TRUE(tile.isVisibleTo(w.form.table.Pic1));
            }
            // The bottom and left melds lie over what they overlap, the right
            // one under it; the top seat's keep their places in the stack.
            const std::array<int, 3> stacking = {w.StackingOf(meldImages[0]), w.StackingOf(meldImages[1]),
                                                 w.StackingOf(meldImages[2])};
            if (c.seat == 0 || c.seat == Left)
                EXPECT_TRUE(stacking[0] < stacking[1] && stacking[1] < stacking[2]);
            else if (c.seat == Right)
                EXPECT_TRUE(stacking[0] > stacking[1] && stacking[1] > stacking[2]);
            else
                EXPECT_TRUE(stacking[2] < stacking[0] && stacking[0] < stacking[1]);
            const QRectF moved = w.Tile(first + 2).exactGeometry();
            EXPECT_EQ(moved.topLeft(), c.movedTile);
            EXPECT_EQ(moved.size(), movedBefore.size()) << "a hand tile keeps its size";
            EXPECT_TRUE(w.state.table.DrawFromHead != 0) << "the next draw still comes from the head";
        }
    }
}

// The claimed discard leaves its pool: its seat's next discard takes its
// place, and a right-seat discard leaves the right seat's list.
TEST(SpectatorMeldRegrouping, TheClaimedDiscardsPlaceIsTheDiscardersNextOne)
{
    SpectatorOperationWorld w;
    SeatRecord& right = w.Seat(Right);
    const QPoint rightOrigin(right.PoolX, right.PoolY);
    w.LayDiscard(Right, 121, 0x33);
    ASSERT_EQ(w.state.table.RightDiscardCount, 1);
    ASSERT_NE(QPoint(right.PoolX, right.PoolY), rightOrigin);

    w.Show(4, Left, {0x31, 0x32, 0x33});

    EXPECT_EQ(w.state.table.RightDiscardCount, 0);
    EXPECT_EQ(QPoint(right.PoolX, right.PoolY), rightOrigin);
    EXPECT_EQ(w.Seat(Left).Hand[4].ImageIndex, 121);
    // The next right-seat discard is laid where the claimed one lay.
    w.LayDiscard(Right, 122, 0x35);
    EXPECT_EQ(w.Tile(122).exactGeometry().topLeft(), QPointF(rightOrigin));
    EXPECT_EQ(w.state.table.RightDiscardImage.at(0), 122);
}

// A concealed kong of the top seat with MeldCursor 4 and FirstConcealed 4:
// slots 2, 3, 4 take the tiles of slots 6, 5, 4, the newest tile lies on the
// middle one, all four face down, and the next draw comes from the tail.
TEST(SpectatorMeldRegrouping, ConcealedKongOfTheTopSeat)
{
    for (const float scale : {1.0f, Small}) {
        SCOPED_TRACE(scale);
        SpectatorOperationWorld w(scale);
        const SeatRecord& top = w.Seat(Top);
        ASSERT_EQ(top.MeldCursor, 4);
        ASSERT_EQ(top.FirstConcealed, 4);
        const std::array<int16_t, 3> before = {top.Hand[6].ImageIndex, top.Hand[5].ImageIndex, top.Hand[4].ImageIndex};
        const int newest = top.Hand[16].ImageIndex;

        w.Show(32, Top, {0x47, 0x47, 0x47});

        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(top.Hand[2 + j].ImageIndex, before[j]) << j;
        EXPECT_EQ(w.state.tick.LastDiscardImage, newest);
        for (const int image : {int(before[0]), int(before[1]), int(before[2]), newest})
            EXPECT_EQ(w.Tile(image).resourceId(), w.TilePicture(80)) << image;
        const double tileWidth = scale == 1.0f ? 34 : 27;
        EXPECT_EQ(w.Tile(newest).exactGeometry().topLeft(),
                  QPointF(top.HandX - 3 * tileWidth, top.HandY - (scale == 1.0f ? 18 : 14.0625)));
        EXPECT_EQ(w.Tile(newest).exactGeometry().size(), MeldSize(scale, Top));
        EXPECT_EQ(top.FirstConcealed, 7);
        EXPECT_EQ(top.MeldCursor, 7);
        EXPECT_EQ(top.ConcealedCount, 13 - 4);
        EXPECT_EQ(w.state.table.DrawFromHead, 0);
    }
}

// Kongs at every seat and both scales: the three meld tiles at the seat's
// meld places, the fourth 18 design pixels above the middle one; another
// seat's concealed kong lies face down, the watched seat's shows the kong's
// tile on the fourth; the watched seat's exposed kong shows value(3) on all
// three. An exposed kong takes the left seat's discard back out of its pool.
TEST(SpectatorMeldRegrouping, ExposedAndConcealedKongsAtEverySeat)
{
    const std::array<int16_t, 3> words = {0x45, 0x46, 0x47};
    for (const MeldPlaces& c : Places) {
        for (const int16_t op : {16, 32}) {
            SCOPED_TRACE(testing::Message() << "scale " << c.scale << " seat " << c.seat << " op " << op);
            const bool concealed = op == 32;
            SpectatorOperationWorld w(c.scale);
            const QPoint taken = w.spectatorTable.LastDiscardPlace();
            const SeatRecord& record = w.Seat(c.seat);
            const int mc = record.MeldCursor;
            const int first = 20 * c.seat;
            const int fourth = concealed ? first + 12 : SpectatorOperationWorld::DiscardImage;

            w.Show(op, c.seat, words);

            const std::array<int, 3> meldImages = {first + 2, first + 1, first};
            for (int j = 0; j < 3; ++j) {
                SCOPED_TRACE(j);
                EXPECT_EQ(record.Hand[mc - 2 + j].ImageIndex, meldImages[j]);
                const PictureControl& tile = w.Tile(meldImages[j]);
                EXPECT_EQ(tile.exactGeometry(), QRectF(c.firstMeld + j * c.step, MeldSize(c.scale, c.seat)));
                int picture = 36 * c.seat + 8;
                if (!concealed)
                    picture = TilePictureIndex(c.seat, c.seat == 0 ? words[2] : words[j]);
                EXPECT_EQ(tile.resourceId(), w.TilePicture(picture));
            }
            const QRectF middle = w.Tile(meldImages[1]).exactGeometry();
            const double raise = c.scale == 1.0f ? 18 : 14.0625;
            QPointF fourthAt(middle.left(), middle.top() - raise);
            if (c.seat == Top)
                fourthAt = QPointF(record.HandX - (mc - 1) * MeldSize(c.scale, Top).width(), record.HandY - raise);
            if (c.seat == 0)
                fourthAt = QPointF(middle.left(), record.HandY - raise);
            EXPECT_EQ(w.Tile(fourth).exactGeometry(), QRectF(fourthAt, MeldSize(c.scale, c.seat)));
            const int fourthPicture =
                concealed && c.seat != 0 ? 36 * c.seat + 8 : TilePictureIndex(c.seat, words[2]);
            EXPECT_EQ(w.Tile(fourth).resourceId(), w.TilePicture(fourthPicture));
            EXPECT_GT(w.StackingOf(fourth), w.StackingOf(meldImages[1])) << "the fourth lies over the middle one";
            if (c.seat == Right) {
                EXPECT_TRUE(w.StackingOf(meldImages[0]) > w.StackingOf(meldImages[1]) &&
                            w.StackingOf(meldImages[1]) > w.StackingOf(meldImages[2]));
            }
            if (c.seat == Left) {
                EXPECT_TRUE(w.StackingOf(meldImages[0]) < w.StackingOf(meldImages[1]) &&
                            w.StackingOf(meldImages[1]) < w.StackingOf(meldImages[2]));
            }

            EXPECT_EQ(record.FirstConcealed, 7);
            EXPECT_EQ(record.MeldCursor, mc + 3);
            EXPECT_EQ(record.ConcealedCount, concealed ? 9 : 10);
            EXPECT_EQ(w.state.table.DrawFromHead, 0);
            EXPECT_EQ(w.state.tick.LastDiscardImage, fourth);
            const SeatRecord& left = w.Seat(Left);
            EXPECT_EQ(QPoint(left.PoolX, left.PoolY) == taken, !concealed);
        }
    }
}

// The four winds declared as one concealed kong by the watched seat: the
// fourth tile shows the set's picture of the bottom view, as the player's own
// view shows it, not a tile the code's bits would name.
TEST(SpectatorMeldRegrouping, AFourWindsKongOfTheWatchedSeatShowsTheSetPicture)
{
    for (const float scale : {1.0f, Small}) {
        SCOPED_TRACE(scale);
        SpectatorOperationWorld w(scale);
        const int fourth = 12;
        w.Show(32, 0, {FourWindsSetCode, FourWindsSetCode, FourWindsSetCode});
        EXPECT_EQ(w.Tile(fourth).resourceId(), w.TilePicture(TilePictureIndex(0, FourWindsSetCode)));
        EXPECT_EQ(w.Tile(fourth).resourceId(), w.TilePicture(180));
    }
}

// Slots and pictures are used only where they exist: a claim past the hand's
// eighteen slots, a tile control of -1 or a face outside the tile pictures
// is a RunTimeError, which the dispatcher turns into the fatal path.
TEST(SpectatorMeldRegrouping, SlotsAndPicturesOutOfRangeAreRunTimeErrors)
{
    {
        SpectatorOperationWorld w;
        w.Seat(Left).ConcealedCount = 14;  // the run's end would be slot 18
        EXPECT_THROW(w.Show(8, Left, {0x47, 0x47, 0x47}), RunTimeError);
    }
    {
        SpectatorOperationWorld w;
        w.Seat(Right).MeldCursor = 19;  // a fifth meld
        EXPECT_THROW(w.Show(4, Right, {0x21, 0x22, 0x23}), RunTimeError);
    }
    {
        SpectatorOperationWorld w;
        w.state.tick.LastDiscardImage = -1;  // no discard on record
        EXPECT_THROW(w.Show(16, Top, {0x47, 0x47, 0x47}), RunTimeError);
    }
    {
        SpectatorOperationWorld w;
        w.Seat(Top).Hand[16].ImageIndex = -1;  // the newest tile has no control
        EXPECT_THROW(w.Show(32, Top, {0x47, 0x47, 0x47}), RunTimeError);
    }
    {
        SpectatorOperationWorld w;
        // Rank 0 in the watched view is the picture before the first.
        EXPECT_THROW(w.Show(8, 0, {0x10, 0x10, 0x10}), RunTimeError);
    }
}

} // namespace
