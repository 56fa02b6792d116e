/*
 * Handles the small rows of special tiles that a seat lays out alone. SpecialKindOf maps a
 * one-tile kong's tile to its count field, first place and column. SpecialRowPlace gives the
 * position of a column's k-th tile. RepairSpecialRowStacking puts the side seats' rows back in
 * stacking order. Red and indicator share places 0..3, wild uses 4..7 and second pizi 8..11.
 */
#include "play/special_kong_rows.h"

#include "ui/picture_control.h"
#include "ui/screen_scale.h"

namespace {

// Red and indicator share place 0 because modes 2 and 3 exclude each other.
constexpr int RedPlace = 0;
constexpr int IndicatorPlace = 0;
constexpr int WildPlace = 4;
constexpr int SecondPiziPlace = 8;

// Design pixels between two tiles of a row.
constexpr double RowStep = 18;
// Share of a side seat's tile width by which the second pizi row stands off.
constexpr double PiziOffset = 0.84;

// The range is inclusive and empty when toPlace < fromPlace, so a count of 0 gives from..from - 1
// and touches nothing. Raising in order leaves the highest place on top.
void Raise(MeldTiles& tiles, int seat, int fromPlace, int toPlace)
{
    for (int place = fromPlace; place <= toPlace; ++place)
        tiles.Tile(tiles.SpecialKongImage(seat, place)).raise();
}

void Lower(MeldTiles& tiles, int seat, int fromPlace, int toPlace)
{
    for (int place = fromPlace; place <= toPlace; ++place)
        tiles.Tile(tiles.SpecialKongImage(seat, place)).lower();
}

void RepairLeftSeat(MeldTiles& tiles)
{
    const SeatRecord& left = tiles.Seat(1);
    const int red = left.RedKongCount;
    const int wild = left.WildKongCount;
    const int indicator = left.IndicatorKongCount;
    const int pizi = left.Pizi2KongCount;
    switch (tiles.SpecialKongs().SpecialKongMode) {
    case 2:
        // An ImageIndex below 0 means the slot has no picture, so it is skipped.
        if (tiles.Slot(1, 1).ImageIndex >= 0)
            tiles.Tile(tiles.Slot(1, 1).ImageIndex).lower();
        if (wild > 1)
            Raise(tiles, 1, WildPlace + 1, WildPlace + wild - 1);
        if (tiles.Slot(1, 0).ImageIndex >= 0) {
            // With red 3 and wild 1, places 0..2 are lowered and then 1..2 raised, leaving only
            // place 0 under.
            Lower(tiles, 1, RedPlace, RedPlace + red - 1);
            if (wild < red)
                Raise(tiles, 1, RedPlace + wild, RedPlace + red - 1);
        }
        break;
    case 3:
        if (indicator > 0) {
            Lower(tiles, 1, IndicatorPlace, IndicatorPlace);
            Raise(tiles, 1, IndicatorPlace + 1, IndicatorPlace + indicator - 1);
        }
        // All second-pizi tiles are raised, even when the indicator count is 0.
        Raise(tiles, 1, SecondPiziPlace, SecondPiziPlace + pizi - 1);
        if (wild > 0) {
            Raise(tiles, 1, WildPlace, WildPlace + wild - 1);
            // Once MeldCursor reaches 6, the first wild tile goes back under.
            if (left.MeldCursor >= 6)
                Lower(tiles, 1, WildPlace, WildPlace);
            // The first indicator tile is lowered again after the wild raises.
            if (indicator >= 1)
                Lower(tiles, 1, IndicatorPlace, IndicatorPlace);
        }
        break;
    default:
        break;
    }
}

void RepairRightSeat(MeldTiles& tiles)
{
    const SeatRecord& right = tiles.Seat(3);
    // The right seat's wild row is raised in every mode.
    Raise(tiles, 3, WildPlace, WildPlace + right.WildKongCount - 1);
    switch (tiles.SpecialKongs().SpecialKongMode) {
    case 2:
        Raise(tiles, 3, RedPlace, RedPlace + right.RedKongCount - 1);
        break;
    case 3:
        Raise(tiles, 3, IndicatorPlace, IndicatorPlace + right.IndicatorKongCount - 1);
        Raise(tiles, 3, SecondPiziPlace, SecondPiziPlace + right.Pizi2KongCount - 1);
        break;
    default:
        break;
    }
}

} // namespace

std::optional<SpecialKongKind> SpecialKindOf(TileCode tile, const SpecialKongTiles& specials)
{
    // Checks run in order: a mode-2 red dragon, then in mode 3 the second pizi before the
    // indicator, so a tile equal to both counts as second pizi. The wild tile is checked in any
    // mode.
    if (specials.SpecialKongMode == 2 && tile == RedDragon)
        return SpecialKongKind{&SeatRecord::RedKongCount, RedPlace, SpecialRowColumn::RedOrIndicator};
    if (specials.SpecialKongMode == 3 && tile == specials.SecondPiziTile)
        return SpecialKongKind{&SeatRecord::Pizi2KongCount, SecondPiziPlace, SpecialRowColumn::SecondPizi};
    if (specials.SpecialKongMode == 3 && tile == specials.IndicatorTile)
        return SpecialKongKind{&SeatRecord::IndicatorKongCount, IndicatorPlace, SpecialRowColumn::RedOrIndicator};
    if (tile == specials.WildTile)
        return SpecialKongKind{&SeatRecord::WildKongCount, WildPlace, SpecialRowColumn::Wild};
    return std::nullopt;
}

QPointF SpecialRowPlace(MeldTiles& tiles, const ScreenScale& scale, int seat, SpecialRowColumn column, int k)
{
    const SeatRecord& record = tiles.Seat(seat);
    const double sx = scale.ScaleX;
    const double sy = scale.ScaleY;
    const double x = record.HandX;
    // Each later tile rises RowStep * k scaled pixels; k 2 at ScaleY 1.5 stands 54 above HandY.
    const double up = record.HandY - RowStep * k * sy;
    const double width = tiles.TileWidth(seat);
    const double height = tiles.TileHeight(seat);
    switch (seat) {
    case 1:
        switch (column) {
        case SpecialRowColumn::RedOrIndicator: return {x, up};
        case SpecialRowColumn::SecondPizi: return {x + PiziOffset * width, up};
        case SpecialRowColumn::Wild: return {x - 5 * sx, up + height - 17 * sy};
        }
        break;
    case 2:
        switch (column) {
        case SpecialRowColumn::RedOrIndicator: return {x, up};
        case SpecialRowColumn::SecondPizi: return {x + width, up};
        case SpecialRowColumn::Wild: return {x - width, up};
        }
        break;
    case 3:
        switch (column) {
        case SpecialRowColumn::RedOrIndicator: return {x - 10 * sx, up};
        case SpecialRowColumn::SecondPizi: return {x - 10 * sx - PiziOffset * width, up};
        case SpecialRowColumn::Wild: return {x - 15 * sx, up - (height - 17 * sy)};
        }
        break;
    case 0: {
        // The own seat's rows start a quarter tile height below the stepped height.
        const double top = up + height / 4;
        switch (column) {
        case SpecialRowColumn::RedOrIndicator: return {x, top};
        case SpecialRowColumn::SecondPizi: return {x - width + 5 * sx, top};
        case SpecialRowColumn::Wild: return {x + width - 5 * sx, top};
        }
        break;
    }
    default:
        break;
    }
    // Reached only for a seat outside 0..3.
    return {x, up};
}

void RepairSpecialRowStacking(MeldTiles& tiles, int seat)
{
    // Seats 0 and 2 are left as they are.
    if (seat == 1)
        RepairLeftSeat(tiles);
    else if (seat == 3)
        RepairRightSeat(tiles);
}
