#pragma once

class ShowdownTiles;
struct ScreenScale;

// Once the hand has a winner, a click turns face up what lay hidden: another
// seat's face-down kong tile where it lies, or a wall tile the showdown
// listed, which joins a row in the table's centre while its neighbours close
// the gap so the wall still looks stacked.
class HiddenTileReveal {
public:
    HiddenTileReveal(ShowdownTiles& tiles, const ScreenScale& scale);

    // The last step of a mouse-down on tile control `index`.
    void RevealClickedTile(int index);

private:
    // True when the control was a face-down kong tile still to turn up.
    bool RevealKongTile(int index);
    void RevealWallTile(int index);
    void CloseWallGap(int entry, int index);
    // Puts `moved` where `target` stands, keeping its size.
    void MoveOnto(int moved, int target);
    void SendToBack(int image);

    ShowdownTiles& m_tiles;
    const ScreenScale& m_scale;
};
