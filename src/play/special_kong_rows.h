#pragma once

#include "protocol/tiles.h"
#include "table/seams/meld_tiles.h"

#include <QPointF>

#include <cstdint>
#include <optional>

struct ScreenScale;

// The special tiles a seat may lay out alone sit in small rows beside its
// melds, one per kind, each new tile 18 design pixels above the last.
enum class SpecialRowColumn {
    RedOrIndicator,  // the two kinds exclude each other by mode
    SecondPizi,
    Wild,
};

struct SpecialKongKind {
    int16_t SeatRecord::*count;  // how many the seat laid out this hand
    int firstPlace;              // its first place in SpecialKongImage
    SpecialRowColumn column;
};

// Places per kind: the copies of a tile.
constexpr int SpecialKongRowPlaces = 4;

// The special kind of a one-tile kong's tile, or none for an ordinary one.
std::optional<SpecialKongKind> SpecialKindOf(TileCode tile, const SpecialKongTiles& specials);

// Where the k-th tile (from 0) of a column goes for a seat, with the tile
// sizes as they stand.
QPointF SpecialRowPlace(MeldTiles& tiles, const ScreenScale& scale, int seat, SpecialRowColumn column, int k);

// Puts the side seats' special rows back in their stacking order after a
// one-tile kong; the top and own seats need none.
void RepairSpecialRowStacking(MeldTiles& tiles, int seat);
