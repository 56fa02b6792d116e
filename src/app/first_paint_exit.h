#pragma once

class QWidget;

// What a process that ends at its first paint writes on stdout before it goes:
// "first paint WIDTHxHEIGHT", the window's size then.
inline constexpr char FirstPaintMarker[] = "first paint";

// Ends the process with status 0 once the window's first frame is painted,
// for timing start-up up to what the player first sees.
void ExitAtFirstPaint(QWidget& window);

// The same, only when MJ_EXIT_AT_FIRST_PAINT is set in the environment; with
// MJ_FIRST_PAINT_PICTURE set too, the frame is saved there as a PNG first.
void ExitAtFirstPaintIfAsked(QWidget& window);
