#pragma once

struct TableState;
struct TilePictures;

// Shows the indicator face up on top of the stack at the wall's tail, in the
// view of that wall side; follows the tail when a replacement draw moves it.
void ShowIndicatorTile(TableState& table, TilePictures& pictures, float scaleX, float scaleY);

// The same for a rebuilt hand, with the given control; the raise is whole
// pixels at either scale, and the control is made visible.
void ShowIndicatorTileAt(TableState& table, TilePictures& pictures, int imageIndex, float scaleX, float scaleY);
