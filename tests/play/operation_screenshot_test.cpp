/*
 * Two screenshot tests put real table pictures at full scale and at 0.78125. Each lays the window
 * out as the program does, drives SeatOperationDisplay, saves the window for a person to look at,
 * and checks that the chosen controls are drawn in the picture. The first lays melds at the three
 * other seats. The second runs a deal, a discard and a showdown through TableTileFlow and the
 * display.
 */
#include "operation_world.h"

#include "table/table_tile_flow.h"
#include "table/wall_geometry.h"

#include <gtest/gtest.h>

namespace {

// Melds at the three other seats and the right seat's bubble up, on the
// real table pictures at both screen sizes, kept for a person to look at.
TEST(OperationScreenshot, MeldsAndBubbleAtBothScales)
{
    for (const float scale : {1.0f, 0.78125f}) {
        ResourcePictureLoader loader;
        OperationWorld world(scale, &loader);
        world.LayOutTable(loader);
        // The second argument is the seat bit: left 2, top 1 and right 8, matching rows 1 to 3 of
        // melds below.
        world.display.ShowSeatOperation(8, 2, {0x23, 0x23, 0x23});
        // Each claim takes its own discard control; the first claim uses 120, set by
        // OperationWorld.
        world.state.tick.LastDiscardImage = 121;
        world.display.ShowSeatOperation(16, 1, {0x47, 0x47, 0x47});
        world.state.tick.LastDiscardImage = 122;
        world.display.ShowSeatOperation(4, 8, {0x31, 0x32, 0x33});
        const QImage shot = world.SaveScreenshot(QStringLiteral("table-melds"));
        EXPECT_EQ(world.form.seats.Words->resourceId(), 182);
        ExpectPictureShown(shot, world.form, *world.form.seats.Words);
        EXPECT_TRUE(world.form.seats.Speak[2]->isVisibleTo(&world.form));
        // Each meld lies face up in its seat's first three slots.
        const std::array<std::array<TileCode, 3>, 4> melds = {
            {{}, {0x23, 0x23, 0x23}, {0x47, 0x47, 0x47}, {0x31, 0x32, 0x33}}};
        for (int seat = 1; seat < 4; ++seat) {
            for (int j = 0; j < 3; ++j) {
                // Each meld fills slots 2, 3 and 4 of its seat.
                PictureControl& tile = world.SlotTile(seat, 2 + j);
                EXPECT_EQ(tile.resourceId(), world.TilePicture(TilePictureIndex(seat, melds[seat][j])))
                    << seat << " " << j;
                EXPECT_TRUE(tile.isVisibleTo(&world.form)) << seat << " " << j;
                ExpectPictureShown(shot, world.form, tile);
            }
        }
    }
}

// A hand over: the right seat discarded the 5 of dots, the left seat won on
// it, and the showdown laid every hand open, at both screen sizes.
TEST(OperationScreenshot, ShowdownAtBothScales)
{
    for (const float scale : {1.0f, 0.78125f}) {
        SCOPED_TRACE(scale);
        ResourcePictureLoader loader;
        OperationWorld world(scale, &loader);
        MainForm& form = world.form;
        world.LayOutTable(loader);
        TableState& table = world.state.table;
        // Resetting clears the seat records, so the seat bits and the layout's hand origins are
        // written back.
        table.custom = SeatsAsReset();
        const auto origins = SeatOriginsAt(scale, scale);
        for (int seat = 0; seat < 4; ++seat) {
            table.custom[seat].Seat = OperationWorld::SeatBits[seat];
            table.custom[seat].HandX = origins[seat].HandX;
            table.custom[seat].HandY = origins[seat].HandY;
        }
        const auto wall = WallLayout(scale, scale);
        for (int i = 0; i < WallTiles; ++i) {
            world.Tile(i).setExactGeometry(wall[i]);
            // Every wall tile shows a lying back, with the picture offset 36 × side for its side
            // of the wall.
            world.tiles.SetTileImage(i, 36 * (i / TilesPerSide) + LyingBackPicture);
            world.Tile(i).show();
        }
        table.WallHead = 40;
        table.WallTail = WallTailFor(40);
        // Set to -1 so that only the discard below sets it.
        world.state.tick.LastDiscardImage = -1;
        TableTileFlow flow(TileFlowParts{.clock = world.clock,
                                         .table = form.table,
                                         .state = table,
                                         .tick = world.state.tick,
                                         .tiles = world.tiles,
                                         .scale = world.state.scale,
                                         .sound = world.state.sound,
                                         .player = world.soundPlayer});
        const std::array<std::array<int16_t, 4>, 3> portions = {
            {{0x85, 0x13, 0x41, 0x29}, {0x87, 0x44, 0x15, 0x22}, {0x86, 0x47, 0x11, 0x23}}};
        // Three rounds of four tiles to each seat, then one more each, give thirteen; the right
        // seat then draws one and discards it.
        for (const auto& tiles : portions) {
            for (const uint8_t bit : OperationWorld::SeatBits)
                flow.GiveTiles(bit, 4, tiles);
        }
        for (const uint8_t bit : OperationWorld::SeatBits)
            flow.GiveTiles(bit, 1, {0, 0, 0, 0x49});
        flow.GiveTiles(8, 1, {0, 0, 0, 0x85});
        flow.ShowDiscard(8, 0x85);
        // The left seat is the winner.
        table.WinnerSeat = 1;
        const std::array<std::array<int16_t, 4>, 4> left = {
            {{0x84, 0x83, 0x82, 0x81}, {0x43, 0x42, 0x41, 0x86}, {0x22, 0x21, 0x45, 0x44}, {0, 0, 0, 0x23}}};
        const std::array<std::array<int16_t, 4>, 4> top = {
            {{0x14, 0x13, 0x12, 0x11}, {0x89, 0x88, 0x87, 0x15}, {0x27, 0x26, 0x25, 0x24}, {0, 0, 0, 0x49}}};
        const std::array<std::array<int16_t, 4>, 4> right = {
            {{0x33, 0x32, 0x31, 0x29}, {0x48, 0x47, 0x46, 0x28}, {0x17, 0x16, 0x87, 0x86}, {0, 0, 0, 0x11}}};
        // Four reveal rounds per seat. Each round passes four tiles, except the last, which passes
        // one.
        for (int m = 0; m < 4; ++m) {
            world.display.RevealSeatTiles(2, left[m]);
            world.display.RevealSeatTiles(1, top[m]);
            world.display.RevealSeatTiles(8, right[m]);
        }
        // After the showdown, the discarded tile still shows its picture.
        EXPECT_EQ(world.Tile(world.state.tick.LastDiscardImage).resourceId(),
                  world.TilePicture(36 + 27 + 4));
        // The left seat's last hand slot is laid at the side-seat meld size for the scale.
        EXPECT_EQ(world.SlotTile(1, 16).exactGeometry().size(), scale < 1 ? QSizeF(35, 27) : QSizeF(45, 35));
        const QImage shot = world.SaveScreenshot(QStringLiteral("table-showdown"));
        ExpectPictureShown(shot, world.form, world.Tile(world.state.tick.LastDiscardImage));
        ExpectPictureShown(shot, world.form, world.SlotTile(1, 16));
    }
}

} // namespace
