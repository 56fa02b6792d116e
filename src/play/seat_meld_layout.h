#pragma once

#include "play/operation_display_parts.h"

#include <array>
#include <cstdint>

class PictureControl;

// The chow, pung and kong melds of a seat: the seat's tiles move from its
// concealed slots into its next meld slots. Another seat's meld is laid out
// in its view; the own seat's is drawn by the own melds.
class SeatMeldLayout {
public:
    explicit SeatMeldLayout(const OperationDisplayParts& parts);

    // op 4 or 8; seat: the relative seat.
    void ShowChowOrPung(int16_t op, int seat, const std::array<int16_t, 3>& tiles);
    // op 16 or 32.
    void ShowKong(int16_t op, int seat, const std::array<int16_t, 3>& tiles);

private:
    void OtherChowOrPung(int16_t op, int seat, const std::array<int16_t, 3>& tiles);
    void OtherKong(int16_t op, int seat, const std::array<int16_t, 3>& tiles);
    // Puts the tile of meld slot k where another seat's melds run.
    void PlaceMeldTile(int seat, int slot, bool resize);
    void CloseGap(int seat);
    void PlaceFourthTile(int seat, int middleSlot);
    PictureControl& SlotTile(int seat, int slot);

    OperationDisplayParts m_parts;
};
