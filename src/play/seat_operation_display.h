#pragma once

#include "play/operation_display.h"
#include "play/operation_display_parts.h"
#include "play/seat_meld_layout.h"

#include <QString>

// What a seat did, as the server reports it: another seat's speech bubble
// with the word picture, the tile slap and the seat's call; the operation
// counted; the meld laid out; the side seats' tiles stacked again.
class SeatOperationDisplay : public OperationDisplay {
public:
    explicit SeatOperationDisplay(const OperationDisplayParts& parts);

    void ShowSeatOperation(int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles) override;
    void RevealSeatTiles(uint8_t seatBit, const std::array<int16_t, 4>& tiles) override;

private:
    // The word picture (an entry of ActionPicIds, -1 none) and the voice
    // ending of an operation.
    struct Call {
        int picture = -1;
        QString ending;
    };

    void SetMeldTileSizes();
    void ShowBubble(int seat);
    void Announce(int16_t op, int seat, const std::array<int16_t, 3>& tiles);
    Call CallOf(int16_t op, int seat, const std::array<int16_t, 3>& tiles) const;
    void ShowMeld(int16_t op, int seat, const std::array<int16_t, 3>& tiles);
    void RestoreSideStacking(int seat);

    OperationDisplayParts m_parts;
    SeatMeldLayout m_melds;
};
