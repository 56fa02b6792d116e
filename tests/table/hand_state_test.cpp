/*
 * Checks that ResetHandState clears every per-hand field of the four seat records, the link's seat
 * names, the table-wide hand fields and the session's in-game flag, while each hand slot keeps its
 * tile code. Every field is first given a non-default value, so each expectation shows a value
 * that the reset had to write.
 */
#include "table/hand_state.h"

#include "core/link_state.h"
#include "core/session_state.h"
#include "table/seat_record.h"

#include <gtest/gtest.h>

namespace {

TEST(ResetHandState, ClearsPerHandDataAndKeepsTileCodes)
{
    TableState table;
    auto link = std::make_unique<LinkState>();
    SessionState session;
    for (int i = 0; i < 4; ++i) {
        SeatRecord& seat = table.custom[i];
        seat.IsDealer = -1;
        seat.HandCoins = 12.5;
        seat.ConcealedCount = 13;
        seat.FirstConcealed = 7;
        seat.WildKongCount = 2;
        seat.Hand[9] = HandSlot{SlotPung, 0x23, 40};
        link->ServerSeatName[i] = "name";
    }
    table.WildTile = 0x23;
    table.DrawFromHead = 0;
    table.RightDiscardCount = 5;
    table.SpecialKongImage[2][11] = 9;
    table.RevealedTile[17][2] = 0x11;
    table.WinnerSeat = 2;
    session.InGame = true;

    ResetHandState(table, *link, session);

    for (int i = 0; i < 4; ++i) {
        const SeatRecord& seat = table.custom[i];
        EXPECT_EQ(seat.Hand[9].Status, SlotEmpty);
        EXPECT_EQ(seat.Hand[9].ImageIndex, -1);
        // Only the slot's status and image index are cleared; the tile 0x23 set above survives the
        // reset.
        EXPECT_EQ(seat.Hand[9].Tile, 0x23);
        EXPECT_EQ(seat.FirstConcealed, 4);
        // Seat 0 starts its meld cursor at 3 and every other seat at 4.
        EXPECT_EQ(seat.MeldCursor, i == 0 ? 3 : 4);
        EXPECT_EQ(seat.ConcealedCount, 0);
        EXPECT_EQ(seat.WildKongCount, 0);
        EXPECT_EQ(seat.IsDealer, 0);
        EXPECT_EQ(seat.HandCoins, 0);
        EXPECT_TRUE(link->ServerSeatName[i].isEmpty());
    }
    // WildTile, DrawFromHead and WinnerSeat clear to -1, not to 0.
    EXPECT_EQ(table.WildTile, -1);
    EXPECT_EQ(table.DrawFromHead, -1);
    EXPECT_EQ(table.RightDiscardCount, 0);
    EXPECT_EQ(table.SpecialKongImage[2][11], 0);
    EXPECT_EQ(table.RevealedTile[17][2], 0);
    EXPECT_EQ(table.WinnerSeat, -1);
    EXPECT_FALSE(session.InGame);
}

} // namespace
