#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>

#include <cstdint>

// Where the spectator's view puts hand tiles. Views are relative seats: 0
// the watched seat at the bottom, 1 left, 2 top, 3 right; every hand is face
// down. Sizes are design pixels of the 1024 x 768 table times the scale.

// A design length kept in a 16-bit value: scaled, then to the nearest whole
// pixel, halves to the even neighbour (48 x 0.78125 = 37.5 gives 38).
int16_t ScaledDesign(double design, float factor);

// The hand tile size of a view as the deal and the draws lay tiles.
QSize HandTileSize(int view, float scaleX, float scaleY);
// The same after a discard: the top view's tiles are one pixel wider there.
QSize HandTileSizeAfterDiscard(int view, float scaleX, float scaleY);

// The place of hand slot `slot` (0..17, meld slots included) of a view,
// from the seat's hand origin and the view's tile width. The watched row runs
// left to right, the top row right to left; the side rows are slanted
// columns half a tile width a step, 5 scaled pixels further left each, the
// left one downwards, the right one upwards from one step above its origin.
QPointF HandSlotPlace(int view, int slot, QPoint handOrigin, int16_t tileWidth, float scaleX);

// How a tile newly laid into a view's hand row is stacked among the table's
// pictures: the left column grows towards the player in front, the right
// one away from the player behind.
enum class HandStacking { Unchanged, ToFront, ToBack };
HandStacking NewHandTileStacking(int view);

// A view's standing back (7, 43, 79, 115) and lying back (8, 44, 80, 116).
int StandingBackOf(int view);
int LyingBackOf(int view);

// The latest discard shown in the table's centre: the pool tile a fifth
// larger, unrounded, centred in the table picture.
QSizeF EnlargedDiscardSize(QSize poolTile);
QPointF CentredIn(QSizeF table, QSizeF tile);
