#pragma once

#include <QPainter>
#include <QRectF>

// The symbol of one tile drawn upright into a box: suit index 0 honours
// (ranks 1..7: East, South, West, North, red, green, white dragon), 1 bamboo,
// 2 characters, 3 dots; rank 1..9.
void DrawTileSymbol(QPainter& painter, const QRectF& box, int suitIndex, int rank);

// The four winds on one face, for the kong of the four-winds set.
void DrawFourWindsSymbol(QPainter& painter, const QRectF& box);
