#pragma once

#include "play/one_tile_kongs.h"
#include "protocol/tiles.h"

class MeldTiles;
class OwnMelds;
struct PlayState;
struct ScreenScale;

// Shows a seat's one-tile kong: the tile extends one of its pungs or joins
// the seat's special row of its kind. The seat's meld tile sizes must be set
// before the call; the shown tile stays the one a win may rob.
class OneTileKongDisplay : public OneTileKongs {
public:
    OneTileKongDisplay(MeldTiles& tiles, OwnMelds& ownMelds, const PlayState& play, const ScreenScale& scale);

    void ShowOneTileKong(int seat, const std::array<int16_t, 3>& tiles) override;

private:
    void PlaceSpecial(int seat, int imageIndex, TileCode tile);
    // Lays the tile over the middle of the seat's pung of it; without one the
    // tile keeps its place and picture.
    void PlaceOrdinary(int seat, int imageIndex, TileCode tile);

    MeldTiles& m_tiles;
    OwnMelds& m_ownMelds;
    const PlayState& m_play;
    const ScreenScale& m_scale;
};
