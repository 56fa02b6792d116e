#include "spectator/spectator_geometry.h"

#include "protocol/run_time_error.h"
#include "table/discard_pool.h"

#include <gtest/gtest.h>

namespace {

constexpr float Small = 0.78125f;

struct SizeCase {
    float scale;
    int view;
    QSize hand;
    QSize afterDiscard;
    QSize pool;
};

// Every stored size rounds to the nearest pixel, halves to even: 48 x
// 0.78125 = 37.5 gives 38, 35 x 0.78125 = 27.34 gives 27.
TEST(SpectatorGeometry, TileSizesOfEachViewAtBothScales)
{
    const SizeCase cases[] = {
        {1.0f, 0, {48, 78}, {48, 78}, {36, 50}},  {1.0f, 1, {35, 66}, {35, 66}, {48, 35}},
        {1.0f, 2, {36, 50}, {37, 50}, {30, 36}},  {1.0f, 3, {35, 66}, {35, 66}, {48, 35}},
        {Small, 0, {38, 61}, {38, 61}, {28, 39}}, {Small, 1, {27, 52}, {27, 52}, {38, 27}},
        {Small, 2, {28, 39}, {29, 39}, {23, 28}}, {Small, 3, {27, 52}, {27, 52}, {38, 27}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " view " << c.view);
        EXPECT_EQ(HandTileSize(c.view, c.scale, c.scale), c.hand);
        EXPECT_EQ(HandTileSizeAfterDiscard(c.view, c.scale, c.scale), c.afterDiscard);
        EXPECT_EQ(PoolTileSize(c.view, c.scale, c.scale), c.pool);
    }
}

struct PlaceCase {
    int view;
    int slot;
    QPointF place;
};

// From a hand origin of (500, 300) at the small scale: the watched row
// steps a tile width right, the top row a tile width left; the side columns
// step half a tile width (13.5 px) down or up and 3.90625 px left, the right
// column's slot 0 already a step above its origin.
TEST(SpectatorGeometry, HandSlotPlacesOfEachView)
{
    const QPoint origin(500, 300);
    const PlaceCase cases[] = {
        {0, 0, {500, 300}},   {0, 4, {652, 300}},           {0, 17, {1146, 300}},
        {1, 0, {500, 300}},   {1, 1, {496.09375, 313.5}},   {1, 4, {484.375, 354}},
        {2, 0, {500, 300}},   {2, 4, {388, 300}},           {2, 17, {24, 300}},
        {3, 0, {496.09375, 286.5}}, {3, 1, {492.1875, 273}}, {3, 4, {480.46875, 232.5}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " slot " << c.slot);
        const QSize size = HandTileSize(c.view, Small, Small);
        EXPECT_EQ(HandSlotPlace(c.view, c.slot, origin, static_cast<int16_t>(size.width()), Small), c.place);
    }
}

TEST(SpectatorGeometry, BacksAndStackingOfEachView)
{
    const int standing[] = {7, 43, 79, 115};
    const int lying[] = {8, 44, 80, 116};
    const HandStacking stacking[] = {HandStacking::Unchanged, HandStacking::ToFront, HandStacking::Unchanged,
                                     HandStacking::ToBack};
    for (int view = 0; view < 4; ++view) {
        EXPECT_EQ(StandingBackOf(view), standing[view]) << view;
        EXPECT_EQ(LyingBackOf(view), lying[view]) << view;
        EXPECT_EQ(NewHandTileStacking(view), stacking[view]) << view;
    }
    for (int view : {-1, 4}) {
        EXPECT_THROW(StandingBackOf(view), RunTimeError) << view;
        EXPECT_THROW(HandTileSize(view, 1, 1), RunTimeError) << view;
    }
}

// The enlarged discard is the pool tile times 1.2, not rounded: 33.6 x 46.8
// for the bottom pool tile of the small screen, centred in its table.
TEST(SpectatorGeometry, EnlargedDiscardIsAFifthLargerAndCentred)
{
    const QSizeF small = EnlargedDiscardSize(QSize(28, 39));
    EXPECT_DOUBLE_EQ(small.width(), 33.6);
    EXPECT_DOUBLE_EQ(small.height(), 46.8);
    const QSizeF full = EnlargedDiscardSize(QSize(36, 50));
    EXPECT_DOUBLE_EQ(full.width(), 43.2);
    EXPECT_DOUBLE_EQ(full.height(), 60.0);
    const QPointF at = CentredIn(QSizeF(1024, 768), full);
    EXPECT_DOUBLE_EQ(at.x(), 490.4);
    EXPECT_DOUBLE_EQ(at.y(), 354.0);
}

TEST(SpectatorGeometry, ScaledDesignRoundsHalvesToEven)
{
    EXPECT_EQ(ScaledDesign(48, Small), 38);  // 37.5
    EXPECT_EQ(ScaledDesign(18, Small), 14);  // 14.0625
    EXPECT_EQ(ScaledDesign(2.5, 1), 2);
    EXPECT_EQ(ScaledDesign(3.5, 1), 4);
    EXPECT_THROW(ScaledDesign(40000, 1), RunTimeError);
}

} // namespace
