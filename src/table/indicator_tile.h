#pragma once

class TileImages;
struct ScreenScale;
struct TableState;

// Shows the indicator face up on top of the stack at the wall's tail, in the
// view of that wall side; follows the tail when a replacement draw moves it.
void ShowIndicatorTile(TableState& table, TileImages& tiles, const ScreenScale& scale);

// The same for a rebuilt hand, with the given control; the raise is whole
// pixels at either scale, and the control is made visible.
void ShowIndicatorTileAt(TableState& table, TileImages& tiles, int imageIndex, const ScreenScale& scale);
