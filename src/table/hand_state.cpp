/*
 * Puts every seat's per-hand record and the table's hand-wide fields back to their start values,
 * empties the server seat names and marks the session as out of a game. Tile controls are only
 * unlinked from the slots, not touched.
 */
#include "table/hand_state.h"

#include "core/link_state.h"
#include "core/session_state.h"
#include "table/seat_record.h"

namespace {

constexpr int16_t OwnMeldCursor = 3;
constexpr int16_t OtherMeldCursor = 4;
constexpr int16_t FirstConcealedSlot = 4;

} // namespace

void ResetHandState(TableState& table, LinkState& link, SessionState& session)
{
    for (int i = 0; i < 4; ++i) {
        SeatRecord& seat = table.custom[i];
        seat.HandCoins = 0;
        seat.IsDealer = 0;
        for (HandSlot& slot : seat.Hand) {
            // The tile code stays: only the status and the control go.
            slot.Status = SlotEmpty;
            slot.ImageIndex = -1;
        }
        seat.FirstConcealed = FirstConcealedSlot;
        seat.ConcealedCount = 0;
        seat.WildCount = 0;
        seat.RedKongCount = 0;
        seat.WildKongCount = 0;
        seat.IndicatorKongCount = 0;
        seat.Pizi2KongCount = 0;
        // Concealed tiles start at slot 4 for every seat, while the own meld cursor starts one
        // slot lower, at 3.
        seat.MeldCursor = i == 0 ? OwnMeldCursor : OtherMeldCursor;
        link.ServerSeatName[i].clear();
    }
    // -1 marks the wild tile as not yet known, so the next own-hand sort redraws every slot.
    table.WildTile = -1;
    table.DrawFromHead = -1;
    table.CanDiscard = 0;
    table.SetupCounter = 0;
    for (auto& row : table.RevealedTile)
        row.fill(0);
    table.RightDiscardImage.clear();
    table.RightDiscardCount = 0;
    table.DiscardFiled = false;
    for (auto& seat : table.SpecialKongImage)
        seat.fill(0);
    table.WinnerSeat = -1;
    session.InGame = false;
}
