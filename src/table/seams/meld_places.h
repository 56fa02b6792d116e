#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

#include <array>

// Where the seats' melds lie, whether a claim laid them or the rebuild from
// a snapshot did, so that a rebuilt meld and a live one line up. Views are
// relative seats (0 bottom, 1 left, 2 top, 3 right); lengths are design
// pixels of the 1024 x 768 table times the scale factors.

// A meld tile's design size by view: the player's own melds stand taller
// than the watched seat's do in a spectator's view.
inline constexpr std::array<int, 4> MeldTileWidths = {45, 45, 34, 45};
inline constexpr std::array<int, 4> OwnMeldTileHeights = {60, 35, 40, 35};
inline constexpr std::array<int, 4> WatchedMeldTileHeights = {56, 35, 40, 35};

// How far a kong's fourth tile stands above its middle tile.
inline constexpr double FourthKongTileRaise = 18;

// The bottom row's tiles overlap by this much.
inline constexpr double BottomMeldOverlap = 2;

// Meld slot `slot` of a view, from the seat's hand origin and its meld tile
// size: the bottom row runs right, the top row left, the left column down
// and the right one up. The bottom row is the watched seat's in a
// spectator's view; the player's own lies at OwnMeldSlotPlace.
inline QPointF MeldSlotPlace(int view, int slot, QPoint handOrigin, QSize meldTile, float scaleX, float scaleY)
{
    // The side columns' tiles overlap by 17, each slot leaning 5 further
    // left, the right column 10 further left still.
    constexpr double SideOverlap = 17;
    constexpr double SideSlant = 5;
    constexpr double RightShift = 10;
    const double x = handOrigin.x();
    const double y = handOrigin.y();
    const double sideStep = meldTile.height() - SideOverlap * scaleY;
    switch (view) {
    case 0:
        return {x + slot * (meldTile.width() - BottomMeldOverlap * scaleX), y};
    case 1:
        return {x - SideSlant * scaleX * slot, y + slot * sideStep};
    case 2:
        return {x - slot * meldTile.width(), y};
    default:
        return {x - SideSlant * scaleX * slot - RightShift * scaleX, y - slot * sideStep};
    }
}

// The player's own meld slot: a step further right than the watched seat's,
// a third of a meld tile below the top of the hand.
inline QPointF OwnMeldSlotPlace(int slot, QPoint handOrigin, QSize meldTile, float scaleX)
{
    const double step = meldTile.width() - BottomMeldOverlap * scaleX;
    return {handOrigin.x() + (slot + 1) * step, handOrigin.y() + meldTile.height() / 3.0};
}
