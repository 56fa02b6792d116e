#pragma once

#include <QRectF>

#include <array>
#include <cstdint>

// The four-sided wall: 17 stacks of two tiles per side. Control i stands on
// side i / 34 (0 bottom, 1 left, 2 top, 3 right), in stack (i % 34) / 2, as
// the upper tile when i is even.
constexpr int WallTiles = 136;
constexpr int TilesPerSide = 34;
constexpr int StacksPerSide = 17;

// A design value stored in a 16-bit variable: nearest whole number, halves
// to the even neighbour.
int16_t RoundHalfEven(double value);

struct TileSize {
    int16_t width;
    int16_t height;
};

// Tile sizes of the four wall sides at a scale.
std::array<TileSize, 4> WallTileSizes(float scaleX, float scaleY);

// Where each of the 136 controls stands in the wall, in fractional pixels of
// the table picture.
std::array<QRectF, WallTiles> WallLayout(float scaleX, float scaleY);

// Where the deal begins: the upper tile of stack die0 + die1 on wall side
// (dealer + 13 - die0) mod 4, dealer being the dealer's relative seat. A die
// outside 1..6 counts as 1, so the index stays in 0..135.
int16_t WallHeadFor(int dealer, int16_t die0, int16_t die1);
// The replacement draws start at the upper tile of the stack before the head.
int16_t WallTailFor(int16_t wallHead);
// The tail after one replacement draw: the lower tile of the same stack after
// an upper one, else the upper tile of the stack before (e, e+1, e-2, e-1...).
int16_t NextWallTail(int16_t wallTail);
// The image a hand's replacement draw number `draw` (0 the first) takes,
// counting from the tail the dice gave.
int16_t ReplacementDrawImage(int16_t firstTail, int draw);

struct SeatOrigins {
    int16_t HandX, HandY;
    int16_t PoolX, PoolY;
};

// Hand and discard-pool origins of the four relative seats.
std::array<SeatOrigins, 4> SeatOriginsAt(float scaleX, float scaleY);
