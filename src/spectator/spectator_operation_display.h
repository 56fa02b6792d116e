#pragma once

#include "spectator/spectator_announcement.h"
#include "spectator/spectator_kong_stacks.h"
#include "spectator/spectator_meld_regrouping.h"
#include "spectator/spectator_operation_parts.h"
#include "spectator/spectator_view.h"

#include <array>
#include <cstdint>

// What a seat did, as a spectator sees it: once the table is live another
// seat's operation is announced; the seat's tiles are regrouped into the
// meld or kong stack; the hand's first winner is marked on the score sheet;
// the side seats' concealed rows are stacked again.
class SpectatorOperationDisplay : public SpectatorOperations {
public:
    explicit SpectatorOperationDisplay(const SpectatorOperationParts& parts);

    // op: 1 pass, 4 chow, 8 pung, 16 exposed kong, 32 concealed kong, 64
    // one-tile kong, 128 win; tiles: the frame's value(1..3).
    void SpectatorShowOperation(int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles) override;

private:
    void SetMeldTileSizes();
    void MarkFirstWinner(int seat);
    void RestackConcealedRow(int seat);

    SpectatorOperationParts m_parts;
    SpectatorAnnouncement m_announcement;
    SpectatorMeldRegrouping m_melds;
    SpectatorKongStacks m_kongStacks;
};
