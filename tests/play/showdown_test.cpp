#include "operation_world.h"

#include "doubles/table_stacking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Message = std::array<int16_t, 4>;
using Hand = std::vector<TileCode>;

// The showdown messages that file `rows` in this order: each message's
// tiles are taken from value(3) down, the last message padded with zeros.
std::vector<Message> MessagesFor(const Hand& rows)
{
    std::vector<Message> messages;
    for (std::size_t first = 0; first < rows.size(); first += 4) {
        Message message{};
        for (std::size_t j = 0; j < 4 && first + j < rows.size(); ++j)
            message[3 - j] = rows[first + j];
        messages.push_back(message);
    }
    return messages;
}

void Reveal(OperationWorld& world, int seat, const Hand& rows)
{
    for (const Message& message : MessagesFor(rows))
        world.display.RevealSeatTiles(OperationWorld::SeatBits[seat], message);
}

int FacePicture(int view, TileCode tile)
{
    return 36 * view + 9 * SuitIndex(tile) + Rank(tile) - 1;
}

// The left seat's tiles as they arrive; 0x11 is the wild tile.
const Hand LeftRows = {0x19, 0x18, 0x17, 0x11, 0x15, 0x14, 0x13, 0x12, 0x16, 0x29, 0x28, 0x27, 0x11};
const Hand TopRows = {0x45, 0x44, 0x43, 0x42, 0x41, 0x46, 0x47, 0x48, 0x49, 0x81, 0x82, 0x83, 0x84};
const Hand RightRows = {0x19, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x81, 0x81, 0x85};

// A seat with 13 concealed tiles takes four messages of 4, 4, 4 and 1
// tiles, each taken from value(3) down; the slots keep their controls.
TEST(Showdown, ThirteenTilesTakeFourMessages)
{
    OperationWorld world;
    const SeatRecord& left = world.state.table.custom[1];
    const std::vector<Message> messages = {
        {0x14, 0x13, 0x12, 0x11}, {0x18, 0x17, 0x16, 0x15}, {0x23, 0x22, 0x21, 0x19}, {0x55, 0x66, 0x77, 0x24}};
    const std::vector<int> concealedAfter = {9, 5, 1, 0};
    for (std::size_t m = 0; m < messages.size(); ++m) {
        world.display.RevealSeatTiles(2, messages[m]);
        EXPECT_EQ(left.ConcealedCount, concealedAfter[m]);
    }
    const Hand filed = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x21, 0x22, 0x23, 0x24};
    for (int k = 0; k < 18; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(world.state.table.RevealedTile[k][0], k < 13 ? filed[k] : 0);
        if (k < 13) {
            EXPECT_EQ(left.Hand[4 + k].Tile, filed[k]);
            EXPECT_EQ(left.Hand[4 + k].ImageIndex, 20 + k);
            EXPECT_EQ(left.Hand[4 + k].Status, SlotConcealed);
        }
        EXPECT_EQ(world.state.table.RevealedTile[k][1], 0);
        EXPECT_EQ(world.state.table.RevealedTile[k][2], 0);
    }
    // Nothing for the seat once it is complete.
    world.display.RevealSeatTiles(2, {0x31, 0x32, 0x33, 0x34});
    EXPECT_EQ(world.state.table.RevealedTile[13][0], 0);
    EXPECT_EQ(left.ConcealedCount, 0);
}

// Every message sets the showdown sizes of all four views, even one for the
// own seat, which files nothing.
TEST(Showdown, EveryMessageSetsTheShowdownSizes)
{
    const struct {
        float scale;
        std::array<int16_t, 4> widths;
        std::array<int16_t, 4> heights;
    } cases[] = {
        {1.0f, {48, 45, 36, 45}, {60, 35, 39, 35}},
        {0.78125f, {38, 35, 28, 35}, {47, 27, 30, 27}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        OperationWorld world(c.scale);
        world.display.RevealSeatTiles(OperationWorld::OwnSeatBit, {0x11, 0x12, 0x13, 0x14});
        EXPECT_EQ(world.state.table.TileWidth, c.widths);
        EXPECT_EQ(world.state.table.TileHeight, c.heights);
        EXPECT_EQ(world.state.table.custom[0].ConcealedCount, 13);
        EXPECT_EQ(world.state.table.custom[0].Hand[4].Tile, 0x45);
        EXPECT_EQ(world.state.table.RevealedTile[0], (std::array<TileCode, 3>{0, 0, 0}));
        EXPECT_TRUE(world.pictures.loads.empty());
    }
}

// Nothing on the table changes until the last of the three other seats is
// complete; that message lays every hand open once: the own hand, then left,
// top and right, each seat's last tile first and kept at the end of its row.
TEST(Showdown, TheCompletingMessageLaysAllHandsOpenOnce)
{
    OperationWorld world;
    TableState& table = world.state.table;
    table.WildTile = 0x11;
    Reveal(world, 1, LeftRows);
    Reveal(world, 2, TopRows);
    const std::vector<Message> right = MessagesFor(RightRows);
    for (std::size_t m = 0; m + 1 < right.size(); ++m)
        world.display.RevealSeatTiles(8, right[m]);
    EXPECT_TRUE(world.pictures.loads.empty());
    for (int seat = 0; seat < 4; ++seat) {
        for (int k = 4; k < 17; ++k) {
            SCOPED_TRACE(QStringLiteral("seat %1 slot %2").arg(seat).arg(k).toStdString());
            EXPECT_EQ(world.SlotTile(seat, k).resourceId(), PictureControl::NoPicture);
            EXPECT_EQ(world.SlotTile(seat, k).exactGeometry().size(), QSizeF(30, 40));
        }
    }

    world.display.RevealSeatTiles(8, right.back());

    const std::vector<Hand> shown = {
        {0x45, 0x46, 0x47, 0x48, 0x49, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48},  // own, unsorted
        {0x11, 0x27, 0x28, 0x29, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x11},
        {0x81, 0x82, 0x83, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x84},
        {0x81, 0x81, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x19, 0x85},
    };
    std::vector<int> expectedLoads;
    for (int seat = 0; seat < 4; ++seat) {
        const int last = seat == 0 ? 0 : 12;
        if (seat > 0)
            expectedLoads.push_back(world.TilePicture(FacePicture(seat, shown[seat][last])));
        for (int k = 0; k < 13; ++k) {
            if (seat == 0 || k != last)
                expectedLoads.push_back(world.TilePicture(FacePicture(seat, shown[seat][k])));
        }
    }
    EXPECT_EQ(world.pictures.loads, expectedLoads);

    const QSizeF sizes[] = {{30, 40}, {45, 35}, {36, 39}, {45, 35}};
    for (int seat = 0; seat < 4; ++seat) {
        for (int k = 0; k < 13; ++k) {
            SCOPED_TRACE(QStringLiteral("seat %1 slot %2").arg(seat).arg(4 + k).toStdString());
            const HandSlot& slot = table.custom[seat].Hand[4 + k];
            EXPECT_EQ(slot.Tile, shown[seat][k]);
            EXPECT_EQ(slot.ImageIndex, 20 * seat + k);
            EXPECT_EQ(world.Tile(slot.ImageIndex).resourceId(), world.TilePicture(FacePicture(seat, slot.Tile)));
            const QPointF origin(table.custom[seat].HandX, table.custom[seat].HandY + 10 * (4 + k));
            EXPECT_EQ(world.Tile(slot.ImageIndex).exactGeometry(), QRectF(origin, sizes[seat]));
        }
    }
    EXPECT_EQ(table.custom[1].WildCount, 1);

    // A further message files nothing and draws the same picture again.
    world.pictures.loads.clear();
    world.display.RevealSeatTiles(2, {0x31, 0x32, 0x33, 0x34});
    EXPECT_EQ(world.pictures.loads, expectedLoads);
}

// A spectator's watched hand is sorted, drawn with its large faces and
// takes the showdown size where it stands.
TEST(Showdown, TheWatchedHandIsSortedAtItsShowdownSize)
{
    OperationWorld world(0.78125f);
    world.state.launch.SpectatorMode = true;
    Reveal(world, 1, LeftRows);
    Reveal(world, 2, TopRows);
    Reveal(world, 3, RightRows);
    const SeatRecord& own = world.state.table.custom[0];
    const Hand sorted = {0x41, 0x42, 0x43, 0x44, 0x45, 0x45, 0x46, 0x46, 0x47, 0x47, 0x48, 0x48, 0x49};
    for (int k = 0; k < 13; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(own.Hand[4 + k].Tile, sorted[k]);
        PictureControl& tile = world.SlotTile(0, 4 + k);
        EXPECT_EQ(tile.resourceId(), world.TilePicture(144 + 9 * 2 + Rank(sorted[k]) - 1));
        EXPECT_EQ(tile.exactGeometry(), QRectF(own.HandX, own.HandY + 10 * (4 + k), 38, 47));
    }
}

// The winning discard: beside a first winner of another seat who shows
// 3m + 1 tiles, in that seat's view and size; the left seat's in front of
// its last tile, the right seat's behind it, the top seat's along its row.
TEST(Showdown, TheWinningDiscardLiesBesideTheWinner)
{
    constexpr TileCode Discard = 0x85;
    const struct {
        const char* what;
        float scale;
        int winner;
        int rightTiles;  // revealed by the right seat
        bool placed;
    } cases[] = {
        {"left", 1.0f, 1, 13, true},
        {"left, small", 0.78125f, 1, 13, true},
        {"top", 1.0f, 2, 13, true},
        {"top, small", 0.78125f, 2, 13, true},
        {"right", 1.0f, 3, 13, true},
        {"right, small", 0.78125f, 3, 13, true},
        {"right, self-drawn", 1.0f, 3, 14, false},
        {"right, after a pung", 1.0f, 3, 10, true},
        {"right, self-drawn after a pung", 1.0f, 3, 11, false},
        {"own seat", 1.0f, 0, 13, false},
        {"no winner", 1.0f, -1, 13, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OperationWorld world(c.scale);
        TableState& table = world.state.table;
        table.WinnerSeat = static_cast<int16_t>(c.winner);
        table.LastDiscardTile = Discard;
        PictureControl& discard = world.Tile(OperationWorld::DiscardImage);
        const QRectF before(500, 300, 45, 60);
        discard.setExactGeometry(before);
        discard.show();
        table.custom[3].ConcealedCount = static_cast<int16_t>(c.rightTiles);
        for (int k = 4; k < 4 + c.rightTiles; ++k) {
            table.custom[3].Hand[k].ImageIndex = static_cast<int16_t>(60 + k - 4);
            world.Tile(60 + k - 4).setExactGeometry(QRectF(table.custom[3].HandX, table.custom[3].HandY + 10 * k, 30, 40));
        }
        Hand rightRows(RightRows.begin(), RightRows.begin() + std::min(c.rightTiles, 13));
        if (c.rightTiles == 14)
            rightRows.push_back(0x86);
        Reveal(world, 1, LeftRows);
        Reveal(world, 2, TopRows);
        Reveal(world, 3, rightRows);
        ASSERT_EQ(table.custom[3].ConcealedCount, 0);

        if (!c.placed) {
            EXPECT_EQ(discard.resourceId(), PictureControl::NoPicture);
            EXPECT_EQ(discard.exactGeometry(), before);
            continue;
        }
        const int seat = c.winner;
        const int count = seat == 3 ? c.rightTiles : 13;
        const SeatRecord& winner = table.custom[seat];
        const QRectF last = world.SlotTile(seat, 4 + count - 1).exactGeometry();
        const double w = table.TileWidth[seat];
        const double h = table.TileHeight[seat];
        const double gap = 5 * c.scale;
        const double overlap = 13 * c.scale;
        const QRectF expected = seat == 1   ? QRectF(last.left() - gap, last.top() + h - overlap, w, h)
                                : seat == 2 ? QRectF(winner.HandX - (4 + count) * w - gap, winner.HandY, w, h)
                                            : QRectF(last.left() - gap, last.top() - h + overlap, w, h);
        EXPECT_EQ(discard.resourceId(), world.TilePicture(36 * seat + 27 + 4));
        EXPECT_EQ(discard.exactGeometry(), expected);
        const QObjectList& stack = world.form.table.Pic1->children();
        if (seat == 1) {
            EXPECT_EQ(stack.at(FrontOfTheTable(world.form)), &discard);
        } else if (seat == 3) {
            EXPECT_EQ(stack.first(), &discard);
        }
    }
}

// The figures a player sees on the small table: the left seat's tiles are
// 35 x 27 and its winning discard lies 3.90625 pixels further left and
// 16.84375 lower than its last tile.
TEST(Showdown, TheLeftWinnerOnTheSmallTable)
{
    OperationWorld world(0.78125f);
    world.state.table.WinnerSeat = 1;
    world.state.table.LastDiscardTile = 0x85;
    Reveal(world, 1, LeftRows);
    Reveal(world, 2, TopRows);
    Reveal(world, 3, RightRows);
    const QRectF last = world.SlotTile(1, 16).exactGeometry();
    EXPECT_EQ(last.size(), QSizeF(35, 27));
    const QRectF discard = world.Tile(OperationWorld::DiscardImage).exactGeometry();
    EXPECT_EQ(discard.size(), QSizeF(35, 27));
    EXPECT_DOUBLE_EQ(last.left() - discard.left(), 3.90625);
    EXPECT_DOUBLE_EQ(discard.top() - last.top(), 16.84375);
}

// A seat with no concealed tile left before its messages (none revealed)
// has no last tile: its row and the winning discard are left alone.
TEST(Showdown, ASeatWithNoRevealedTileIsLeftAlone)
{
    OperationWorld world;
    TableState& table = world.state.table;
    table.WinnerSeat = 2;
    table.LastDiscardTile = 0x85;
    table.custom[2].ConcealedCount = 0;
    PictureControl& discard = world.Tile(OperationWorld::DiscardImage);
    const QRectF before(500, 300, 45, 60);
    discard.setExactGeometry(before);
    Reveal(world, 1, LeftRows);
    ASSERT_NO_THROW(Reveal(world, 3, RightRows));

    for (int k = 4; k < 17; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(world.SlotTile(2, k).resourceId(), PictureControl::NoPicture);
        EXPECT_EQ(world.SlotTile(2, k).exactGeometry().size(), QSizeF(30, 40));
        EXPECT_EQ(world.SlotTile(1, k).resourceId(),
                  world.TilePicture(FacePicture(1, table.custom[1].Hand[k].Tile)));
    }
    EXPECT_EQ(discard.resourceId(), PictureControl::NoPicture);
    EXPECT_EQ(discard.exactGeometry(), before);
}

} // namespace
