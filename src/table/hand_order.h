#pragma once

#include "protocol/tiles.h"

#include <span>

struct TableState;
class TileImages;

// Sorts the Count concealed slots of a seat from its first concealed slot:
// wild tiles first, then dots, characters, bamboo and honours, each by rank;
// stores the number of wild tiles and redraws the slots. Only the tile codes
// move between slots; each slot keeps its control. For the own seat, once the
// wild tile is known, a slot whose code did not change is not redrawn.
void SortAndDrawHand(TableState& table, TileImages& tiles, int seat, int count);

// Sorts tile codes in place in the same order, without wild-tile handling.
void SortTiles(std::span<TileCode> tiles);

// The own concealed slot shown by a tile control, or -1.
int HandSlotOfImage(const TableState& table, int imageIndex);
bool IsHandTileImage(const TableState& table, int imageIndex);
