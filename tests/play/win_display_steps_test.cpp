#include "win_world.h"

#include "doubles/table_stacking.h"
#include "protocol/run_time_error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every animation waits this long before it shows.
constexpr qint64 ShowDelayMs = 100;

struct Message {
    int16_t op;
    int seat;
    int16_t third;  // a win's kind
    // What the message leaves.
    int16_t wins;
    int16_t expected;
    int animations;  // played by this message
    int picture;     // the player's picture after it, 0 none yet
};

struct Sequence {
    const char* name;
    std::vector<Message> messages;
};

// The win counters and the animations they start, message by message.
TEST(WinDisplaySteps, CountsWinnersAndPlaysTheirAnimations)
{
    const std::vector<Sequence> sequences = {
        {"two winners, own seat first", {{128, 0, 6, 1, 0, 0, 0}, {128, 1, 6, 2, 2, 1, 877}}},
        {"two winners, own seat second", {{128, 2, 6, 1, 2, 0, 0}, {128, 0, 6, 2, 2, 1, 877}}},
        {"three winners", {{128, 1, 7, 1, 3, 0, 0}, {128, 3, 7, 2, 3, 0, 0}, {128, 0, 7, 3, 3, 1, 878}}},
        {"single win", {{128, 3, 0, 1, 0, 0, 0}}},
        {"single win of another kind", {{128, 1, 3, 1, 0, 0, 0}}},
        {"robbed kong, another seat", {{128, 1, 8, 1, 0, 1, 876}}},
        {"robbed kong, own seat", {{128, 0, 8, 1, 0, 1, 876}}},
        {"robbed kong completing two winners", {{128, 2, 6, 1, 2, 0, 0}, {128, 0, 8, 2, 2, 2, 877}}},
        {"kind in the low byte", {{128, 1, 0x0106, 1, 2, 0, 0}, {128, 2, 0x0206, 2, 2, 1, 877}}},
        {"a later winner resets the count",
         {{128, 1, 6, 1, 2, 0, 0}, {128, 2, 0, 2, 0, 0, 0}}},
        {"a later operation replays it",
         {{128, 2, 6, 1, 2, 0, 0}, {128, 3, 6, 2, 2, 1, 877}, {8, 1, 0x23, 2, 2, 1, 877}}},
        {"no win, no animation", {{8, 1, 0x23, 0, 0, 0, 0}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        WinWorld world;
        for (std::size_t i = 0; i < sequence.messages.size(); ++i) {
            SCOPED_TRACE(i);
            const Message& m = sequence.messages[i];
            const qint64 before = world.clock.nowMs();
            world.Operate(m.op, m.seat, m.third);
            EXPECT_EQ(world.state.table.WinsThisHand, m.wins);
            EXPECT_EQ(world.state.table.ExpectedWinners, m.expected);
            EXPECT_EQ(world.clock.nowMs() - before, m.animations * ShowDelayMs);
            EXPECT_EQ(world.Played(), m.picture);
            EXPECT_EQ(world.player().isHidden(), m.picture == 0);
            EXPECT_EQ(world.backdrop().isHidden(), m.picture == 0);
        }
    }
}

// The box is the same for every animation; the player fits the 150 x 143
// picture into it, keeping its shape.
TEST(WinDisplaySteps, AnimationBoxAtBothScales)
{
    struct Case {
        float scale;
        QRectF box;
        QRect player;
    };
    const Case cases[] = {
        {1.0f, QRectF(400, 260, 225, 225), QRect(400, 260, 225, 214)},
        {TableWorld::SmallScale, QRectF(312.5, 203.125, 175.78125, 175.78125), QRect(313, 203, 176, 168)},
    };
    for (const Case& c : cases) {
        for (const auto& [kind, picture] : {std::pair{8, 876}, {6, 877}}) {
            SCOPED_TRACE(testing::Message() << c.scale << " " << picture);
            WinWorld world(c.scale);
            // The top seat: the side seats' stacking, restored after the
            // animation starts, would lay their tiles over it.
            if (kind == 6)
                world.Win(1, kind);
            world.Win(2, kind);
            ucAniGIF& player = world.player();
            EXPECT_EQ(player.resourceId(), picture);
            EXPECT_EQ(world.backdrop().exactGeometry(), c.box);
            EXPECT_EQ(world.backdrop().geometry(), c.box.toRect());
            EXPECT_EQ(player.geometry(), c.player);
            EXPECT_EQ(player.ActualWidth(), 150);
            EXPECT_EQ(player.ActualHeight(), 143);
            EXPECT_EQ(player.loops(), 1);
            EXPECT_EQ(player.Action(), ucAniGIF::Playing);
            EXPECT_FALSE(player.isHidden());
            EXPECT_FALSE(world.backdrop().isHidden());
            EXPECT_EQ(world.form.table.Pic1->children().at(FrontOfTheTable(world.form)), &player);
        }
    }
}

// Played once, the animation ends by itself and leaves the player blank.
TEST(WinDisplaySteps, AnimationPlaysOnce)
{
    WinWorld world;
    world.Win(1, 8);
    world.clock.advanceBy(10000);
    EXPECT_EQ(world.player().Action(), ucAniGIF::Stopped);
    EXPECT_EQ(world.player().FrameCount(), 0);
}

// The first winner of the hand is coloured on the score sheet; later ones
// change nothing.
TEST(WinDisplaySteps, FirstWinnerMarked)
{
    const QStringList firstIsLeft = {QStringLiteral("0 #00ff00"), QStringLiteral("1 #00ff00"),
                                     QStringLiteral("2 #00ff00"), QStringLiteral("3 #00ff00"),
                                     QStringLiteral("1 #ff0000")};
    WinWorld world;
    EXPECT_EQ(world.state.table.WinnerSeat, -1);
    world.Win(1, 6);
    EXPECT_EQ(world.state.table.WinnerSeat, 1);
    EXPECT_EQ(world.scores, firstIsLeft);
    world.Win(3, 6);
    world.Win(0, 0);
    EXPECT_EQ(world.state.table.WinnerSeat, 1);
    EXPECT_EQ(world.scores, firstIsLeft);
}

// The own seat as first winner on another seat's tile takes that tile into
// its row, just right of the last concealed tile, at the hand's tile size;
// a self-drawn win or a later winner moves nothing.
TEST(WinDisplaySteps, OwnFirstWinTakesTheWinningTile)
{
    struct Case {
        const char* name;
        float scale;
        int16_t concealed;
        int firstWinner;  // -1: the own seat is first
        int kind;
        QRectF tile;      // the empty rect: the tile stays
        QSize tileSize;   // the own view's tile size after it (else the meld size)
    };
    const float small = TableWorld::SmallScale;
    const Case cases[] = {
        {"on a discard", 1.0f, 13, -1, 0, QRectF(88, 660, 48, 78), QSize(48, 78)},
        {"on a discard, small screen", small, 13, -1, 0, QRectF(69, 515, 38, 61), QSize(38, 61)},
        {"robbing a kong", 1.0f, 10, -1, 8, QRectF(88, 660, 48, 78), QSize(48, 78)},
        {"robbing a kong, small screen", small, 10, -1, 8, QRectF(69, 515, 38, 61), QSize(38, 61)},
        {"self-drawn", 1.0f, 14, -1, 0, QRectF(), QSize(48, 78)},
        {"self-drawn after melds", small, 5, -1, 0, QRectF(), QSize(38, 61)},
        {"as second winner", 1.0f, 13, 3, 6, QRectF(), QSize(45, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinWorld world(c.scale);
        world.state.table.TileWidth[0] = 30;
        world.state.table.TileHeight[0] = 40;
        world.state.table.custom[0].ConcealedCount = c.concealed;
        PictureControl& discard = world.Tile(WinWorld::DiscardImage);
        discard.setExactGeometry(QRectF(500, 300, 34, 40));
        const int before = discard.resourceId();
        if (c.firstWinner >= 0)
            world.Win(c.firstWinner, c.kind);
        world.Win(0, c.kind);
        EXPECT_EQ(world.state.table.WinnerSeat, c.firstWinner >= 0 ? c.firstWinner : 0);
        EXPECT_EQ(QSize(world.state.table.TileWidth[0], world.state.table.TileHeight[0]), c.tileSize);
        if (c.tile.isNull()) {
            EXPECT_EQ(discard.exactGeometry(), QRectF(500, 300, 34, 40));
            EXPECT_EQ(discard.resourceId(), before);
        } else {
            EXPECT_EQ(discard.exactGeometry(), c.tile);
            EXPECT_EQ(discard.resourceId(), world.TilePicture(WinWorld::LastTilePicture));
        }
    }
}

// With no tile shown there is nothing to take: the error path, not a crash.
TEST(WinDisplaySteps, OwnWinWithoutAShownTileIsAnError)
{
    WinWorld world;
    world.state.tick.LastDiscardImage = -1;
    EXPECT_THROW(world.Win(0, 0), RunTimeError);
}

} // namespace
