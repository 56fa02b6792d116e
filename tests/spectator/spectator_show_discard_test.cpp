#include "doubles/table_stacking.h"
#include "protocol/run_time_error.h"
#include "protocol/tiles.h"
#include "spectator_world.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

constexpr float Small = 0.78125f;
constexpr std::array<std::array<int16_t, 4>, 3> Batches = {
    {{0x83, 0x45, 0x11, 0x29}, {0x82, 0x82, 0x17, 0x44}, {0x21, 0x26, 0x88, 0x15}}};
// After the deal from wall head 20 each seat's newest tile, slot 15.
constexpr std::array<int, 4> Newest = {55, 67, 63, 59};

struct DealtWorld : SpectatorWorld {
    explicit DealtWorld(float scale = 1.0f)
        : SpectatorWorld(scale)
    {
        table.WallHead = 20;
        DealTwelve(Batches);
    }
};

struct VoiceCase {
    TileCode tile;
    const char* file;
};

// The discarder's voice names the tile: suit digit 8 for characters, 4 for
// dots, 1 for honours, 2 for bamboo, then the rank; then full volume.
TEST(SpectatorShowDiscard, TheDiscardersVoiceNamesTheTile)
{
    const VoiceCase cases[] = {
        {0x85, "/common/langkmj/v27100245.wav"},
        {0x41, "/common/langkmj/v27100281.wav"},
        {0x17, "/common/langkmj/v27100217.wav"},
        {0x29, "/common/langkmj/v27100229.wav"},
    };
    for (const VoiceCase& c : cases) {
        DealtWorld world;
        world.Discard(SpectatorWorld::LeftBit, c.tile);
        EXPECT_EQ(world.player.calls,
                  QStringList({QStringLiteral("play ") + c.file, QStringLiteral("volume 3000")}));
    }
    // Without sound the discard is still laid.
    DealtWorld quiet;
    quiet.state.sound.SoundOn = false;
    quiet.Discard(SpectatorWorld::LeftBit, 0x85);
    EXPECT_TRUE(quiet.player.calls.isEmpty());
    EXPECT_EQ(quiet.state.tick.LastDiscardImage, Newest[1]);
}

// Until the view is live the discard goes straight into its pool, face up,
// behind the table's other tiles: no enlarged view, no pause.
TEST(SpectatorShowDiscard, BeforeTheViewIsLiveTheDiscardGoesStraightIntoThePool)
{
    DealtWorld world;
    TableState& table = world.table;
    world.Discard(SpectatorWorld::WatchedBit, 0x85);

    EXPECT_EQ(world.clock.sleptMs(), 0);
    EXPECT_EQ(world.Rect(55), QRectF(358, 438, 36, 50));
    EXPECT_EQ(world.Image(55).resourceId(), world.TileId(TilePictureIndex(0, 0x85)));
    EXPECT_TRUE(world.Image(55).isVisibleTo(world.form.table.Pic1));
    EXPECT_EQ(world.Depth(55), 0) << "behind every other tile";
    EXPECT_EQ(world.Depth(SpectatorWorld::Indicator), FrontOfTheTable(world.form)) << "the indicator in front";
    EXPECT_EQ(world.state.tick.LastDiscardImage, 55);
    EXPECT_EQ(table.LastDiscardTile, 0x85);
    EXPECT_EQ(table.LastDiscardSeat, 0);
    EXPECT_EQ(table.LastDiscardX, 358);
    EXPECT_EQ(table.LastDiscardY, 438);
    EXPECT_EQ(table.custom[0].PoolX, 394);
    EXPECT_EQ(table.custom[0].ConcealedCount, 11);
    EXPECT_EQ(table.custom[0].Hand[15].ImageIndex, 55) << "the slot is not cleared";
    EXPECT_EQ(table.TileWidth[0], 48);
    EXPECT_EQ(table.TileHeight[0], 78);
}

struct LiveCase {
    float scale;
    uint8_t bit;
    QRectF enlarged;
    bool inFront;
};

// Once live the discard is shown a fifth larger than a pool tile, unrounded,
// in the table's centre for one second, painted before the hold; then it
// lies in its pool.
TEST(SpectatorShowDiscard, WhenLiveTheDiscardIsHeldEnlargedInTheCentreForASecond)
{
    const LiveCase cases[] = {
        {1.0f, SpectatorWorld::WatchedBit, QRectF(490.4, 354, 43.2, 60), false},
        {Small, SpectatorWorld::WatchedBit, QRectF(383.2, 276.6, 33.6, 46.8), false},
        {1.0f, SpectatorWorld::LeftBit, QRectF(483.2, 363, 57.6, 42), true},
        {Small, SpectatorWorld::TopBit, QRectF(386.2, 283.2, 27.6, 33.6), true},
        {1.0f, SpectatorWorld::RightBit, QRectF(483.2, 363, 57.6, 42), false},
    };
    for (const LiveCase& c : cases) {
        const int seat = RelativeSeat(SpectatorWorld::WatchedBit, c.bit);
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " seat " << seat);
        DealtWorld world(c.scale);
        world.table.SpectatorLive = true;
        const int image = Newest[seat];
        world.form.show();
        QApplication::processEvents();
        PaintCounter painted;
        world.Image(image).installEventFilter(&painted);

        struct Held {
            qint64 ms;
            QRectF rect;
            int picture;
            int depth;
            int paints;
        };
        std::vector<Held> holds;
        world.clock.setSleepWatcher([&](qint64 ms) {
            holds.push_back({ms, world.Rect(image), world.Image(image).resourceId(), world.Depth(image),
                             painted.paints});
        });
        world.Discard(c.bit, 0x85);
        world.clock.setSleepWatcher({});

        ASSERT_EQ(holds.size(), 1u);
        EXPECT_EQ(holds[0].ms, 1000);
        EXPECT_DOUBLE_EQ(holds[0].rect.left(), c.enlarged.left());
        EXPECT_DOUBLE_EQ(holds[0].rect.top(), c.enlarged.top());
        EXPECT_DOUBLE_EQ(holds[0].rect.width(), c.enlarged.width());
        EXPECT_DOUBLE_EQ(holds[0].rect.height(), c.enlarged.height());
        EXPECT_EQ(holds[0].picture, world.TileId(TilePictureIndex(seat, 0x85)));
        const int front = FrontOfTheTable(world.form);
        EXPECT_EQ(holds[0].depth, c.inFront ? front : 0);
        EXPECT_GT(holds[0].paints, 0) << "the enlarged tile is on the screen during the hold";
        EXPECT_EQ(world.Rect(image).topLeft(),
                  QPointF(world.table.LastDiscardX, world.table.LastDiscardY))
            << "afterwards it lies in the pool";
    }
}

// The bottom pool: eight tiles a row; the eighth sends the cursor back to
// the row's start 32 px higher (25 px on the small screen), where the ninth
// lies. The latest discard's place is where the eighth lies.
TEST(SpectatorShowDiscard, TheBottomSeatsNinthDiscardStartsARowHigher)
{
    struct RowCase {
        float scale;
        QPoint eighth;
        QPoint ninth;
    };
    const RowCase cases[] = {{1.0f, {610, 438}, {358, 406}}, {Small, {476, 342}, {280, 317}}};
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.scale);
        DealtWorld world(c.scale);
        TableState& table = world.table;
        for (int k = 0; k < 8; ++k)
            world.Discard(SpectatorWorld::WatchedBit, 0x11);
        EXPECT_EQ(QPoint(table.LastDiscardX, table.LastDiscardY), c.eighth);
        EXPECT_EQ(QPoint(table.custom[0].PoolX, table.custom[0].PoolY), c.ninth);
        EXPECT_EQ(table.custom[0].PoolOriginY - table.custom[0].PoolY, c.scale < 1 ? 25 : 32);
        world.Discard(SpectatorWorld::WatchedBit, 0x12);
        EXPECT_EQ(world.Rect(world.state.tick.LastDiscardImage).topLeft(), QPointF(c.ninth));
    }
}

// The right pool grows upwards, so each column is re-stacked with its lower
// tiles in front: the ninth discard re-stacks only entry 8, the seventeenth
// entries 15 down to 8 and then 16.
TEST(SpectatorShowDiscard, TheRightSeatsColumnsAreRestackedOneAtATime)
{
    DealtWorld world;
    TableState& table = world.table;
    auto discardRight = [&] {
        world.Draw(SpectatorWorld::RightBit);
        world.Discard(SpectatorWorld::RightBit, 0x22);
    };
    auto entryDepth = [&](int entry) { return world.Depth(table.RightDiscardImage[entry]); };
    auto expectFrontToBack = [&](std::initializer_list<int> entries) {
        const std::vector<int> order(entries);
        for (size_t k = 1; k < order.size(); ++k)
            EXPECT_GT(entryDepth(order[k - 1]), entryDepth(order[k])) << order[k - 1] << " before " << order[k];
    };
    for (int k = 0; k < 8; ++k)
        discardRight();
    expectFrontToBack({0, 1, 2, 3, 4, 5, 6, 7});

    discardRight();
    ASSERT_EQ(table.RightDiscardCount, 9);
    expectFrontToBack({8, 0, 1, 2, 3, 4, 5, 6, 7});

    for (int k = 9; k < 17; ++k)
        discardRight();
    ASSERT_EQ(table.RightDiscardCount, 17);
    expectFrontToBack({16, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(table.LastDiscardSeat, 3);
    EXPECT_EQ(table.RightDiscardImage[16], world.state.tick.LastDiscardImage);
}

// A discard leaves its view's hand size behind, the top view's a pixel
// wider than the deal's; the other views keep theirs.
TEST(SpectatorShowDiscard, TheDiscardersViewIsBackAtItsHandSize)
{
    for (const float scale : {1.0f, Small}) {
        DealtWorld world(scale);
        world.Discard(SpectatorWorld::TopBit, 0x43);
        const bool small = scale < 1;
        EXPECT_EQ(world.table.TileWidth[2], small ? 29 : 37);
        EXPECT_EQ(world.table.TileHeight[2], small ? 39 : 50);
        EXPECT_EQ(world.table.TileWidth[0], small ? 38 : 48);
        EXPECT_EQ(world.table.TileWidth[1], small ? 27 : 35);
    }
}

struct SkippedCase {
    const char* what;
    int concealed;
    TileCode tile;
    int image;  // the latest discard's control afterwards
};

// What the view cannot show of a discard is left out and the table goes on:
// a seat with no tile in its newest slot, a slot before the row, a code that
// is no tile. The voice, the latest discard's record and the count still
// follow the server.
TEST(SpectatorShowDiscard, WhatTheViewCannotShowOfADiscardIsLeftOut)
{
    const SkippedCase cases[] = {
        {"a seat holding nothing", 0, 0x85, -1},
        {"a slot before the row", -20, 0x85, -1},
        {"a code that is no tile", 13, 0x0A, 16},
    };
    for (const SkippedCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpectatorWorld world;
        TableState& table = world.table;
        table.SpectatorLive = true;
        SeatRecord& left = table.custom[1];
        left.ConcealedCount = static_cast<int16_t>(c.concealed);
        for (int slot = 4; slot < 4 + std::max(c.concealed, 0); ++slot)
            left.Hand[slot] = HandSlot{SlotConcealed, 0, static_cast<int16_t>(slot)};
        for (int slot = 4; slot < 17; ++slot)
            world.Image(slot).setPicture(QPixmap(), world.TileId(43));
        const QPoint cursor(left.PoolX, left.PoolY);

        EXPECT_NO_THROW(world.Discard(SpectatorWorld::LeftBit, c.tile));
        EXPECT_EQ(world.player.calls.size(), 2);
        EXPECT_EQ(table.LastDiscardTile, c.tile);
        EXPECT_EQ(table.LastDiscardSeat, 1);
        EXPECT_EQ(world.state.tick.LastDiscardImage, c.image);
        EXPECT_EQ(QPoint(table.LastDiscardX, table.LastDiscardY), cursor);
        EXPECT_EQ(left.ConcealedCount, c.concealed - 1);
        EXPECT_FALSE(world.exit.ended());
        if (c.image < 0) {
            EXPECT_EQ(world.clock.sleptMs(), 0) << "nothing to hold";
            EXPECT_EQ(QPoint(left.PoolX, left.PoolY), cursor) << "nothing laid";
        } else {
            EXPECT_EQ(world.clock.sleptMs(), 1000);
            EXPECT_EQ(world.Image(c.image).resourceId(), world.TileId(43)) << "shown as it was";
            EXPECT_EQ(world.Rect(c.image).topLeft(), QPointF(cursor));
        }
    }
}

} // namespace
