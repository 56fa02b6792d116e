#pragma once

#include <QRegion>
#include <QRgb>

class QImage;

// The part of a bubble picture that belongs to its window: every pixel whose
// colour (red, green, blue; alpha ignored) differs from the key colour, in
// one-pixel-high runs. A key colour below 1 takes the colour of the top-left
// pixel and is given back. A run reaching the last column ends before it, so
// that column is never part of the window.
QRegion SpeakBoxRegion(const QImage& picture, QRgb& transColor);
