#include "operation_world.h"

#include "protocol/run_time_error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tiles = std::array<int16_t, 3>;

QStringList Without(QStringList journal, const QString& prefix)
{
    journal.removeIf([&](const QString& entry) { return entry.startsWith(prefix); });
    return journal;
}

// A pung of the left seat at both scales: its bubble and call, its counters,
// its meld running down the left side and the gap in its hand closed.
TEST(SeatOperationDisplay, LeftSeatPungAtBothScales)
{
    for (const float scale : {1.0f, 0.78125f}) {
        SCOPED_TRACE(scale);
        OperationWorld world(scale);
        const SeatRecord& left = world.state.table.custom[1];
        const QRectF lastBefore = world.SlotTile(1, 16).exactGeometry();
        const int movedImage = left.Hand[6].ImageIndex;

        world.display.ShowSeatOperation(8, 2, Tiles{0x23, 0x23, 0x23});

        const PictureControl& bubble = *world.form.seats.Speak[0];
        EXPECT_FALSE(bubble.isHidden());
        EXPECT_EQ(bubble.exactGeometry().topLeft(), QPointF(8 * scale, 330 * scale));
        const PictureControl& words = *world.form.seats.Words;
        EXPECT_FALSE(words.isHidden());
        EXPECT_EQ(words.exactGeometry().topLeft(),
                  QPointF(8 * scale + 0.17 * 80 * scale, 330 * scale + 0.24 * 64 * scale));
        EXPECT_EQ(words.resourceId(), 183);
        EXPECT_EQ(world.journal, QStringList({"play dapai.wav", "play v27301102.wav", "sound volume 3000",
                                              "PlayWinAnimations 8"}));
        EXPECT_TRUE(world.state.tick.BubbleShown);
        EXPECT_EQ(world.state.tick.BubbleSeat, 0);
        EXPECT_EQ(world.state.tick.BubbleTicks, 0);

        EXPECT_EQ(left.ConcealedCount, 11);
        EXPECT_EQ(left.FirstConcealed, 7);
        EXPECT_EQ(left.MeldCursor, 7);
        EXPECT_TRUE(world.state.table.HasExposedMeld[1]);
        EXPECT_EQ(world.state.table.OperationCount, 1);
        EXPECT_EQ(world.state.table.TileWidth[1], std::nearbyint(45 * scale));
        EXPECT_EQ(world.state.table.TileHeight[1], std::nearbyint(35 * scale));
        EXPECT_EQ(world.state.table.TileWidth[2], std::nearbyint(34 * scale));

        // The claimed discard is the meld's last tile.
        EXPECT_EQ(left.Hand[4].ImageIndex, OperationWorld::DiscardImage);
        const double step = std::nearbyint(35 * scale) - 17 * scale;
        for (int k = 2; k <= 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(left.Hand[k].Status, SlotPung);
            EXPECT_EQ(left.Hand[k].Tile, 0x23);
            const PictureControl& tile = world.SlotTile(1, k);
            EXPECT_EQ(tile.exactGeometry(), QRectF(left.HandX - 5 * k * scale, left.HandY + k * step,
                                                   std::nearbyint(45 * scale), std::nearbyint(35 * scale)));
            EXPECT_EQ(tile.resourceId(), world.TilePicture(36 + 9 + 3 - 1));
        }
        if (scale == 1.0f) {
            EXPECT_EQ(world.SlotTile(1, 3).exactGeometry().topLeft(), QPointF(left.HandX - 15, left.HandY + 54));
        }
        // Old slot 6 now ends the hand, one step after the former last tile.
        EXPECT_EQ(left.Hand[17].ImageIndex, movedImage);
        EXPECT_EQ(world.Tile(movedImage).exactGeometry().topLeft(),
                  QPointF(lastBefore.left() - 5 * scale, lastBefore.top() + 0.65 * std::nearbyint(45 * scale)));
    }
}

// The bubble goes 2 s later: the main tick hides it once BubbleTicks
// reaches 40 while BubbleShown holds; another seat's operation hides the
// other bubbles at once.
TEST(SeatOperationDisplay, NextSeatsBubbleHidesTheOthers)
{
    OperationWorld world;
    world.display.ShowSeatOperation(8, 2, Tiles{0x23, 0x23, 0x23});
    world.state.tick.BubbleTicks = 25;
    world.display.ShowSeatOperation(4, 8, Tiles{0x31, 0x32, 0x33});
    EXPECT_TRUE(world.form.seats.Speak[0]->isHidden());
    EXPECT_FALSE(world.form.seats.Speak[2]->isHidden());
    EXPECT_EQ(world.form.seats.Speak[2]->exactGeometry().topLeft(), QPointF(936, 330));
    EXPECT_EQ(world.state.tick.BubbleSeat, 2);
    EXPECT_EQ(world.state.tick.BubbleTicks, 0);
    EXPECT_EQ(world.form.seats.Words->resourceId(), 182);
}

// The own seat's operations draw through the own melds and count, but show
// no bubble and say nothing.
TEST(SeatOperationDisplay, OwnSeatOperationsNeitherShowNorSay)
{
    struct Case {
        int16_t op;
        QString call;
        int concealed, first, cursor;
        bool exposed;
    };
    const Case cases[] = {
        {4, "ShowOwnChow 5 6", 11, 7, 7, true},
        {8, "ShowOwnPung", 11, 7, 7, true},
        {16, "ShowOwnKong 9", 10, 7, 7, true},
        {32, "ShowOwnConcealedKong 9", 9, 7, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        OperationWorld world;
        world.state.play.ChowChoice = {5, 6, 0, 0, 0, 0};
        world.state.play.KongCandidate[0] = 9;
        world.state.tick.BubbleTicks = 12;
        for (int k = 2; k <= 4; ++k)
            world.state.table.custom[0].Hand[k].ImageIndex = static_cast<int16_t>(100 + k);

        world.display.ShowSeatOperation(c.op, OperationWorld::OwnSeatBit, Tiles{0x41, 0x41, 0x41});

        EXPECT_EQ(world.journal, QStringList({QStringLiteral("PlayWinAnimations %1").arg(c.op), c.call}));
        for (const PictureControl* bubble : world.form.seats.Speak)
            EXPECT_TRUE(bubble->isHidden());
        EXPECT_TRUE(world.form.seats.Words->isHidden());
        EXPECT_FALSE(world.state.tick.BubbleShown);
        EXPECT_EQ(world.state.tick.BubbleTicks, 12);
        const SeatRecord& own = world.state.table.custom[0];
        EXPECT_EQ(own.ConcealedCount, c.concealed);
        EXPECT_EQ(own.FirstConcealed, c.first);
        EXPECT_EQ(own.MeldCursor, c.cursor);
        EXPECT_EQ(world.state.table.HasExposedMeld[0], c.exposed);
        EXPECT_EQ(world.state.table.OperationCount, 1);
    }
}

// A concealed kong of the top seat: three lying backs, a fourth back 18 px
// higher on the middle one, recorded for the reveal; the four winds show
// their picture on top instead and are not recorded.
TEST(SeatOperationDisplay, TopSeatConcealedKong)
{
    for (const int16_t tile : {int16_t{0x47}, int16_t{88}}) {
        SCOPED_TRACE(tile);
        OperationWorld world;
        const SeatRecord& top = world.state.table.custom[2];
        const int fourth = top.Hand[16].ImageIndex;

        world.display.ShowSeatOperation(32, 1, Tiles{tile, tile, tile});

        for (int k = 2; k <= 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(world.SlotTile(2, k).resourceId(), world.TilePicture(80));
            EXPECT_EQ(world.SlotTile(2, k).exactGeometry(), QRectF(top.HandX - 34 * k, top.HandY, 34, 40));
        }
        EXPECT_EQ(world.state.tick.LastDiscardImage, fourth);
        EXPECT_EQ(world.Tile(fourth).exactGeometry(), QRectF(top.HandX - 34 * 3, top.HandY - 18, 34, 40));
        EXPECT_EQ(world.Tile(fourth).resourceId(), world.TilePicture(tile == 88 ? 182 : 80));
        EXPECT_EQ(world.form.seats.Words->resourceId(), 185);
        EXPECT_EQ(top.ConcealedCount, 9);
        EXPECT_EQ(top.FirstConcealed, 7);
        EXPECT_EQ(top.MeldCursor, 7);
        EXPECT_FALSE(world.state.table.HasExposedMeld[2]);
        EXPECT_EQ(world.state.table.DrawFromHead, 0);
        EXPECT_TRUE(world.state.table.DiscardTaken);
        if (tile == 88) {
            EXPECT_EQ(world.state.table.HandPickCount, 0);
        } else {
            EXPECT_EQ(world.state.table.HandPickCount, 1);
            EXPECT_EQ(world.state.table.HandPickA[0], fourth);
            EXPECT_EQ(world.state.table.HandPickB[0], 0x47);
            EXPECT_EQ(world.state.table.HandPickFlag[0], 2);
        }
    }
}

// An exposed kong of the right seat: the claimed discard is the fourth tile,
// face up on the middle one; the meld runs up the right side.
TEST(SeatOperationDisplay, RightSeatExposedKong)
{
    OperationWorld world;
    const SeatRecord& right = world.state.table.custom[3];
    world.display.ShowSeatOperation(16, 8, Tiles{0x42, 0x42, 0x42});
    for (int k = 2; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(world.SlotTile(3, k).exactGeometry(),
                  QRectF(right.HandX - 5 * k - 10, right.HandY - 18 * k, 45, 35));
        EXPECT_EQ(world.SlotTile(3, k).resourceId(), world.TilePicture(3 * 36 + 18 + 1));
    }
    const PictureControl& fourth = world.Tile(OperationWorld::DiscardImage);
    EXPECT_EQ(fourth.exactGeometry(), QRectF(right.HandX - 25, right.HandY - 54 - 18, 45, 35));
    EXPECT_EQ(fourth.resourceId(), world.TilePicture(3 * 36 + 18 + 1));
    EXPECT_EQ(right.ConcealedCount, 10);
    EXPECT_TRUE(world.state.table.HasExposedMeld[3]);
    EXPECT_EQ(Without(world.journal, "PlayWin"),
              QStringList({"play dapai.wav", "play v27301303.wav", "sound volume 3000"}));
}

// The word picture and the call of each operation of another seat; a
// special one-tile kong is called by whether the seat had claimed before.
TEST(SeatOperationDisplay, WordPictureAndCallByOperation)
{
    struct Case {
        int16_t op;
        TileCode tile;
        int16_t mode;
        bool exposed;
        int words;      // resource id, 0 none
        QString voice;  // empty: none
    };
    const Case cases[] = {
        {64, 0x23, 3, true, 190, "v27301106.wav"},   // the indicator
        {64, 0x37, 3, false, 190, "v27301107.wav"},  // the second pizi tile
        {64, 0x24, 3, true, 187, "v27301105.wav"},   // the wild tile
        {64, 0x24, 2, false, 187, "v27301107.wav"},
        {64, 0x15, 2, true, 188, "v27301103.wav"},   // the red dragon: an ordinary call
        {128, 0x06, 2, false, 189, "v27301109.wav"},
        {2, 0x11, 2, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("op %1 tile %2").arg(c.op).arg(c.tile, 0, 16).toStdString());
        OperationWorld world;
        TableState& table = world.state.table;
        table.SpecialKongMode = c.mode;
        table.IndicatorTile = 0x23;
        table.SecondPiziTile = 0x37;
        table.WildTile = 0x24;
        table.HasExposedMeld[1] = c.exposed;

        world.display.ShowSeatOperation(c.op, 2, Tiles{0, 0, c.tile});

        EXPECT_EQ(world.form.seats.Words->resourceId(), c.words);
        EXPECT_FALSE(world.form.seats.Speak[0]->isHidden());
        QStringList expected{"play dapai.wav"};
        if (c.op == 128)
            expected << "SetExpectedWinners 6";
        if (!c.voice.isEmpty())
            expected << "play " + c.voice << "sound volume 3000";
        expected << QStringLiteral("PlayWinAnimations %1").arg(c.op);
        if (c.op == 64)
            expected << "ShowOneTileKong 1";
        if (c.op == 128)
            expected << "ShowWin 1";
        EXPECT_EQ(world.journal, expected);
        EXPECT_EQ(table.WinsThisHand, c.op == 128 ? 1 : 0);
    }
}

// Sound off: no slap and no call, but the word picture and the winners'
// count still happen; an operation code of 1 shows no bubble.
TEST(SeatOperationDisplay, SoundOffAndNoOperation)
{
    OperationWorld world;
    world.state.sound.SoundOn = false;
    world.display.ShowSeatOperation(128, 1, Tiles{0, 0, 7});
    EXPECT_EQ(world.journal, QStringList({"SetExpectedWinners 7", "PlayWinAnimations 128", "ShowWin 2"}));
    EXPECT_EQ(world.form.seats.Words->resourceId(), 189);

    OperationWorld quiet;
    quiet.display.ShowSeatOperation(1, 8, Tiles{0, 0, 0});
    EXPECT_TRUE(quiet.form.seats.Speak[2]->isHidden());
    EXPECT_TRUE(quiet.state.tick.BubbleShown);
    EXPECT_EQ(quiet.state.tick.BubbleSeat, 2);
    EXPECT_EQ(quiet.journal, QStringList({"play dapai.wav", "PlayWinAnimations 1"}));
}

// After the left seat's operation its concealed tiles lie over its melds
// and its bubble over those; the right seat's lie under its melds.
TEST(SeatOperationDisplay, SideSeatsStacking)
{
    OperationWorld world;
    world.display.ShowSeatOperation(8, 2, Tiles{0x23, 0x23, 0x23});
    const QObjectList& order = world.SlotTile(1, 4).parentWidget()->children();
    const auto at = [&](const QObject* control) { return order.indexOf(control); };
    EXPECT_GT(at(&world.SlotTile(1, 7)), at(&world.SlotTile(1, 4)));
    EXPECT_GT(at(world.form.seats.Speak[0]), at(&world.SlotTile(1, 17)));
    EXPECT_GT(at(world.form.seats.Words), at(world.form.seats.Speak[0]));

    world.display.ShowSeatOperation(8, 8, Tiles{0x23, 0x23, 0x23});
    EXPECT_LT(at(&world.SlotTile(3, 7)), at(&world.SlotTile(3, 4)));
}

// Indexes the server's counts lead to stay inside the 18 slots and the 16
// recorded kongs: past them the operation is a run-time error.
TEST(SeatOperationDisplay, SlotsAndRecordsOutOfRange)
{
    {
        OperationWorld world;
        world.state.table.custom[1].MeldCursor = 18;
        EXPECT_THROW(world.display.ShowSeatOperation(8, 2, Tiles{0x23, 0x23, 0x23}), RunTimeError);
    }
    {
        OperationWorld world;
        world.state.table.custom[3].ConcealedCount = 15;
        EXPECT_THROW(world.display.ShowSeatOperation(4, 8, Tiles{0x23, 0x24, 0x25}), RunTimeError);
    }
    {
        OperationWorld world;
        world.state.table.HandPickCount = 16;
        EXPECT_THROW(world.display.ShowSeatOperation(32, 1, Tiles{0x47, 0x47, 0x47}), RunTimeError);
        EXPECT_EQ(world.state.table.HandPickCount, 16);
    }
    {
        OperationWorld world;
        world.state.table.OperationCount = 32767;
        EXPECT_THROW(world.display.ShowSeatOperation(8, 2, Tiles{0x23, 0x23, 0x23}), RunTimeError);
    }
}

} // namespace
