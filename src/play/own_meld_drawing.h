#pragma once

#include "play/own_melds.h"

#include <array>

class MeldTiles;
struct ScreenScale;

// Draws the own seat's confirmed melds in the meld row and closes the gap
// they leave in the concealed row. The claim has already copied the meld
// into slots MeldCursor - 2 .. MeldCursor; the caller updates the counters
// after the call. Every procedure leaves the own tile size at the hand size.
class OwnMeldDrawing : public OwnMelds {
public:
    // Own tile size of the design in the hand row.
    static constexpr int HandTileWidth = 48;
    static constexpr int HandTileHeight = 78;

    OwnMeldDrawing(MeldTiles& tiles, const ScreenScale& scale);

    void ShowOwnChow(int slotA, int slotB, const std::array<int16_t, 3>& tiles) override;
    void ShowOwnPung(const std::array<int16_t, 3>& tiles) override;
    void ShowOwnKong(int slot, const std::array<int16_t, 3>& tiles) override;
    void ShowOwnConcealedKong(int slot, const std::array<int16_t, 3>& tiles) override;
    void ShowOwnOneTileKong(int slot) override;

private:
    // Lays the three meld slots with these pictures, in meld size.
    void LayMeld(const std::array<int, 3>& pictures, bool toFront);
    // The fourth kong tile, on the middle meld tile.
    void LayFourthTile(int imageIndex, int picture);
    // Copies slot `from` into slot `to` and moves its image right by `steps`
    // hand widths.
    void MoveSlot(int to, int from, int steps);
    void UseHandSize();

    MeldTiles& m_tiles;
    const ScreenScale& m_scale;
};
