#pragma once

#include "protocol/tiles.h"

class SpectatorTable;
struct ScreenScale;

// One-tile kongs as a spectator sees them: the seat lays out its newest
// tile. A red dragon or the wild tile joins the seat's stack of its kind at
// the places of its first two hand slots, each new one 18 design pixels
// above the last; any other tile lies over the middle tile of the seat's
// pung of it. Stack entries past SpecialKongImage's twelve, slots outside
// 0..17 and a slot without a tile control are RunTimeErrors.
class SpectatorKongStacks {
public:
    SpectatorKongStacks(SpectatorTable& table, const ScreenScale& scale);

    // seat: relative seat; tile: value(3). The seat's meld sizes are set.
    void LayOneTileKong(int seat, TileCode tile);
    // After the seat's concealed row was re-stacked: the side seats' stacks
    // stand in front of it again, in their order.
    void RestackSpecialKongs(int seat);

private:
    void StackRedDragon(int seat, int image, TileCode tile);
    void StackWildTile(int seat, int image, TileCode tile);
    // Over the middle tile of the seat's first pung of tile, if it has one.
    void LayOnPung(int seat, int image, TileCode tile);
    void RestackLeft();
    void RestackRight();

    SpectatorTable& m_table;
    const ScreenScale& m_scale;
};
