/*
 * Turns a seat's operation frame into what a spectator sees. SpectatorShowOperation first sets
 * every view's meld tile size and takes the seat bit relative to the watched seat. Once the table
 * is live, it lets the announcement speak for any other seat. It then hands chows and pungs, and
 * exposed and concealed kongs, to the meld regrouping, one-tile kongs to the kong stacks, and a
 * win to the first-winner marking. Every op ends with the side seats' concealed rows restacked,
 * and a one-tile kong also restacks the seat's special kongs last.
 */
#include "spectator/spectator_operation_display.h"

#include "protocol/operation_codes.h"
#include "results/seams/score_names.h"
#include "spectator/spectator_geometry.h"
#include "table/seams/hand_wins.h"
#include "table/seams/meld_places.h"
#include "table/seams/spectator_table.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QColor>

namespace {

// The score sheet's name colours once a hand has its first winner.
const QColor OtherSeatColour(0, 255, 0);
const QColor FirstWinnerColour(255, 0, 0);

} // namespace

// The announcement, meld regrouping and kong stacks are built from the same parts, so they work on
// the same table and scale objects as this display.
SpectatorOperationDisplay::SpectatorOperationDisplay(const SpectatorOperationParts& parts)
    : m_parts(parts)
    , m_announcement(parts)
    , m_melds(parts.table, parts.scale)
    , m_kongStacks(parts.table, parts.scale)
{
}

void SpectatorOperationDisplay::SpectatorShowOperation(int16_t op, uint8_t seatBit,
                                                       const std::array<int16_t, 3>& tiles)
{
    // Sizes are set before the switch, so every op leaves the table's tile sizes at the meld
    // sizes, even a pass or an unknown code.
    SetMeldTileSizes();
    SpectatorTable& table = m_parts.table;
    const int seat = RelativeSeat(table.Seat(0).Seat, seatBit);
    // The watched seat's own moves are never announced, nor anything before
    // the table was first rebuilt.
    if (seat != 0 && table.SpectatorLive())
        m_announcement.Announce(op, seat, tiles);
    switch (op) {
    case Operation::Chow:
    case Operation::Pung:
        m_melds.RegroupChowOrPung(op, seat, tiles);
        break;
    case Operation::ExposedKong:
    case Operation::ConcealedKong:
        m_melds.RegroupKong(op, seat, tiles);
        break;
    case Operation::OneTileKong:
        m_kongStacks.LayOneTileKong(seat, tiles[2]);
        break;
    case Operation::Win:
        MarkFirstWinner(seat);
        break;
    // A pass and any unlisted code move no tiles but still reach the restacking below.
    default:
        break;
    }
    // The restack comes after the regrouping, so it orders the row as it stands once tiles have
    // moved.
    RestackConcealedRow(seat);
    if (op == Operation::OneTileKong)
        m_kongStacks.RestackSpecialKongs(seat);
}

void SpectatorOperationDisplay::SetMeldTileSizes()
{
    const ScreenScale& scale = m_parts.scale;
    // Each view gets its design meld width scaled by ScaleX and its watched-meld height scaled by
    // ScaleY.
    for (int view = 0; view < 4; ++view)
        m_parts.table.SetTileSize(view, ScaledDesign(MeldTileWidths[view], scale.ScaleX),
                                  ScaledDesign(WatchedMeldTileHeights[view], scale.ScaleY));
}

void SpectatorOperationDisplay::MarkFirstWinner(int seat)
{
    HandWins& wins = m_parts.wins;
    // Only the hand's first win is marked: once a winner seat of 0 or more is recorded, later wins
    // change no colours.
    if (wins.WinnerSeat() >= 0)
        return;
    // All four names take the other-seat colour first, and then the winner's name is overwritten,
    // so only one name shows the winner colour.
    for (int other = 0; other < 4; ++other)
        m_parts.scoreNames.SetNameColour(other, OtherSeatColour);
    wins.SetWinnerSeat(static_cast<int16_t>(seat));
    m_parts.scoreNames.SetNameColour(seat, FirstWinnerColour);
}

// The left column's tiles overlap downwards, each in front of the one above;
// the right column's upwards, each behind.
void SpectatorOperationDisplay::RestackConcealedRow(int seat)
{
    // Only the side seats 1 and 3 overlap, so seats 0 and 2 are left untouched.
    if (seat != 1 && seat != 3)
        return;
    SpectatorTable& table = m_parts.table;
    const SeatRecord& record = table.Seat(seat);
    const int first = record.FirstConcealed;
    const int end = first + record.ConcealedCount;
    // The whole run is hidden first and then shown again in slot order, so each raise or lower
    // places a tile relative to those already restacked. For the left seat with slots 3..5, slot 5
    // ends up on top.
    for (int slot = first; slot < end; ++slot)
        table.Tile(table.Slot(seat, slot).ImageIndex).hide();
    for (int slot = first; slot < end; ++slot) {
        PictureControl& tile = table.Tile(table.Slot(seat, slot).ImageIndex);
        tile.show();
        if (seat == 1)
            tile.raise();
        else
            tile.lower();
    }
}
