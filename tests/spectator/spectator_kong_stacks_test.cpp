#include "spectator_operation_world.h"

#include "protocol/run_time_error.h"

#include <gtest/gtest.h>

namespace {

constexpr float Small = 0.78125f;
constexpr int Left = 1;
constexpr int Top = 2;
constexpr int Right = 3;
constexpr TileCode Wild = 0x29;

struct StackCase {
    float scale;
    int seat;
    QPointF red;   // the first red-dragon kong
    QPointF wild;  // the first wild-tile kong
};

const StackCase Stacks[] = {
    {1.0f, 0, {50, 574}, {93, 574}},
    {1.0f, Left, {150, 170}, {145, 188}},
    {1.0f, Top, {820, 120}, {786, 120}},
    {1.0f, Right, {935, 530}, {930, 512}},
    {Small, 0, {39, 448}, {72, 448}},
    {Small, Left, {117, 133}, {113.09375, 146.71875}},
    {Small, Top, {641, 94}, {614, 94}},
    {Small, Right, {730.1875, 414}, {726.28125, 404}},
};

// Red-dragon and wild-tile kongs at every seat and both scales: the seat's
// newest tile goes face up onto the stack of its kind, each kong 18 design
// pixels above the one before; the side seats' stacks are kept in
// SpecialKongImage (red dragons from entry 0, wild tiles from 4), the top
// seat's are not. The next draw comes from the tail.
TEST(SpectatorKongStacks, RedDragonAndWildTileStacksAtEverySeat)
{
    for (const StackCase& c : Stacks) {
        for (const TileCode tile : {RedDragon, Wild}) {
            SCOPED_TRACE(testing::Message() << "scale " << c.scale << " seat " << c.seat << " tile " << tile);
            SpectatorOperationWorld w(c.scale);
            const SeatRecord& record = w.Seat(c.seat);
            const bool red = tile == RedDragon;
            const int firstPlace = red ? 0 : 4;
            for (int place = 0; place < 12; ++place)
                w.state.table.SpecialKongImage[c.seat][place] = 99;
            const double rise = c.scale == 1.0f ? 18 : 14.0625;
            const QSizeF meld = MeldSize(c.scale, c.seat);

            for (int n = 0; n < 2; ++n) {
                SCOPED_TRACE(n);
                const int image = record.Hand[record.FirstConcealed + record.ConcealedCount - 1].ImageIndex;
                w.Show(64, c.seat, {0, 0, tile});
                const QPointF first = red ? c.red : c.wild;
                EXPECT_EQ(w.Tile(image).exactGeometry(), QRectF(first - QPointF(0, n * rise), meld));
                EXPECT_EQ(w.Tile(image).resourceId(), w.TilePicture(TilePictureIndex(c.seat, tile)));
                EXPECT_EQ(w.state.table.SpecialKongImage[c.seat][firstPlace + n], c.seat == Top ? 99 : image);
                EXPECT_EQ(record.Hand[record.MeldCursor - 2].ImageIndex, image);
            }
            EXPECT_EQ(record.RedKongCount, red ? 2 : 0);
            EXPECT_EQ(record.WildKongCount, red ? 0 : 2);
            EXPECT_EQ(record.ConcealedCount, 11);
            EXPECT_EQ(record.MeldCursor, c.seat == 0 ? 3 : 4) << "the next meld writes over the kong's slot";
            EXPECT_EQ(w.state.table.DrawFromHead, 0);
            // Slot 0 marks the seat's red-dragon stack with its first kong.
            EXPECT_EQ(record.Hand[0].ImageIndex, red ? 20 * c.seat + 12 : -1);
        }
    }
}

// The red dragon is a red-dragon kong even when it is the wild tile too.
TEST(SpectatorKongStacks, TheRedDragonAsWildTileGoesOnTheRedDragonStack)
{
    SpectatorOperationWorld w;
    w.state.table.WildTile = RedDragon;
    w.Show(64, Right, {0, 0, RedDragon});
    EXPECT_EQ(w.Seat(Right).RedKongCount, 1);
    EXPECT_EQ(w.Seat(Right).WildKongCount, 0);
    EXPECT_EQ(w.state.table.SpecialKongImage[Right][0], 72);
}

// The left seat's second red-dragon kong lies 18 pixels above its first;
// after the seat's concealed column is stacked again, both stand in front
// of it, the newer in front of the older.
TEST(SpectatorKongStacks, TheLeftSeatsRedDragonsStayInFrontOfItsColumn)
{
    SpectatorOperationWorld w;
    w.Show(64, Left, {0, 0, RedDragon});
    w.Show(64, Left, {0, 0, RedDragon});
    const SeatRecord& left = w.Seat(Left);
    const int older = w.state.table.SpecialKongImage[Left][0];
    const int newer = w.state.table.SpecialKongImage[Left][1];
    EXPECT_EQ(w.Tile(newer).exactGeometry().top(), w.Tile(older).exactGeometry().top() - 18);
    EXPECT_GT(w.StackingOf(newer), w.StackingOf(older));
    for (int k = left.FirstConcealed; k < left.FirstConcealed + left.ConcealedCount; ++k)
        EXPECT_LT(w.StackingOf(left.Hand[k].ImageIndex), w.StackingOf(older)) << k;
}

// A wild-tile kong of the left seat lies behind its column; the right seat's
// stacks stand in front of its column, wild tiles first, then red dragons.
TEST(SpectatorKongStacks, SideStacksAgainstTheirColumns)
{
    SpectatorOperationWorld w;
    w.Show(64, Left, {0, 0, Wild});
    const SeatRecord& left = w.Seat(Left);
    const int leftWild = w.state.table.SpecialKongImage[Left][4];
    for (int k = left.FirstConcealed; k < left.FirstConcealed + left.ConcealedCount; ++k)
        EXPECT_GT(w.StackingOf(left.Hand[k].ImageIndex), w.StackingOf(leftWild)) << k;

    w.Show(64, Right, {0, 0, RedDragon});
    w.Show(64, Right, {0, 0, Wild});
    const SeatRecord& right = w.Seat(Right);
    const int rightRed = w.state.table.SpecialKongImage[Right][0];
    const int rightWild = w.state.table.SpecialKongImage[Right][4];
    EXPECT_GT(w.StackingOf(rightRed), w.StackingOf(rightWild));
    for (int k = right.FirstConcealed; k < right.FirstConcealed + right.ConcealedCount; ++k)
        EXPECT_LT(w.StackingOf(right.Hand[k].ImageIndex), w.StackingOf(rightWild)) << k;
}

struct OnPungCase {
    int seat;
    QPointF place;
};

// Any other tile goes on the seat's pung of it, above the pung's middle
// tile: 18 design pixels higher for the bottom and top seats, 17 for the
// side seats.
TEST(SpectatorKongStacks, AnOrdinaryTileLiesOnTheSeatsPung)
{
    const OnPungCase cases[] = {
        {0, {136, 556}},
        {Left, {135, 207}},
        {Top, {718, 102}},
        {Right, {920, 459}},
    };
    for (const OnPungCase& c : cases) {
        SCOPED_TRACE(c.seat);
        SpectatorOperationWorld w;
        w.Show(8, c.seat, {0x47, 0x47, 0x47});
        const SeatRecord& record = w.Seat(c.seat);
        const int image = record.Hand[record.FirstConcealed + record.ConcealedCount - 1].ImageIndex;
        const int middle = record.Hand[c.seat == 0 ? 2 : 3].ImageIndex;
        w.Show(64, c.seat, {0, 0, 0x47});
        EXPECT_EQ(w.Tile(image).exactGeometry().topLeft(), c.place);
        EXPECT_EQ(w.Tile(image).resourceId(), w.TilePicture(TilePictureIndex(c.seat, 0x47)));
        EXPECT_GT(w.StackingOf(image), w.StackingOf(middle));
        EXPECT_EQ(record.RedKongCount + record.WildKongCount, 0);
    }
}

// A chow marks no pung: a one-tile kong of one of its tiles stays in the
// row, face down, at the meld size, and the hand is one tile shorter.
TEST(SpectatorKongStacks, WithoutAPungTheTileStaysInTheRow)
{
    SpectatorOperationWorld w;
    w.Show(4, Left, {0x21, 0x22, 0x23});
    const SeatRecord& left = w.Seat(Left);
    const int image = left.Hand[left.FirstConcealed + left.ConcealedCount - 1].ImageIndex;
    const QPointF place = w.Tile(image).exactGeometry().topLeft();
    const int picture = w.Tile(image).resourceId();
    w.Show(64, Left, {0, 0, 0x22});
    EXPECT_EQ(w.Tile(image).exactGeometry(), QRectF(place, QSizeF(45, 35)));
    EXPECT_EQ(w.Tile(image).resourceId(), picture);
    EXPECT_EQ(left.ConcealedCount, 10);
}

// SpecialKongImage holds twelve entries a seat: a stack entry past them is a
// RunTimeError, when a kong is laid or when the stacks are stacked again. The
// top seat's stacks are not kept and run on.
TEST(SpectatorKongStacks, StackEntriesPastTwelveAreRunTimeErrors)
{
    {
        SpectatorOperationWorld w;
        w.Seat(Left).WildKongCount = 8;
        EXPECT_THROW(w.Show(64, Left, {0, 0, Wild}), RunTimeError);
    }
    {
        SpectatorOperationWorld w;
        w.Seat(Right).RedKongCount = 12;
        EXPECT_THROW(w.Show(64, Right, {0, 0, RedDragon}), RunTimeError);
    }
    {
        SpectatorOperationWorld w;
        w.Seat(Left).WildKongCount = 9;  // re-stacked up to entry 12
        EXPECT_THROW(w.Show(64, Left, {0, 0, 0x47}), RunTimeError);
    }
    {
        SpectatorOperationWorld w;
        w.Seat(Top).RedKongCount = 20;
        EXPECT_NO_THROW(w.Show(64, Top, {0, 0, RedDragon}));
        EXPECT_EQ(w.Seat(Top).RedKongCount, 21);
    }
}

} // namespace
