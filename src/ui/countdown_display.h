#pragma once

#include <QColor>

#include <cstdint>

struct ClaimControls;
struct ScreenScale;

// Where the number stands on the clock, in design pixels.
constexpr double CountdownNumberLeft = 48;
constexpr double CountdownNumberTop = 5;

// The countdown clock and its seconds, placed with the clock's top left at
// (left, top) in pixels and the number 48 x 5 design pixels into it.
void PlaceCountdown(ClaimControls& claims, const ScreenScale& scale, double left, double top);

// Seconds above the last five show green, the last ones red.
inline const QColor CountdownGreen(0, 255, 0);
inline const QColor CountdownRed(255, 0, 0);

// The seconds in the given colour.
void SetCountdownNumber(ClaimControls& claims, int16_t seconds, const QColor& colour);
// The same, shown over the clock.
void ShowCountdownNumber(ClaimControls& claims, int16_t seconds, const QColor& colour);
