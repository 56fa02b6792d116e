#pragma once

#include "spectator/spectator_operation_parts.h"

#include <array>
#include <cstdint>

// Another seat's claim, kong or win as a spectator of a live table sees and
// hears it: the seat's speech bubble with the operation's word picture, the
// seat's voice, and the whole table held still for two seconds, then the
// bubble gone again.
class SpectatorAnnouncement {
public:
    static constexpr float HoldSeconds = 2;

    explicit SpectatorAnnouncement(const SpectatorOperationParts& parts);

    // seat: the relative seat 1..3; tiles: value(1..3). A pass (op 1) shows
    // no bubble but holds the table all the same.
    void Announce(int16_t op, int seat, const std::array<int16_t, 3>& tiles);

private:
    // The word picture (an entry of ActionPicIds, -1 none) and the voice
    // ending (empty none) of an operation.
    struct Call {
        int picture = -1;
        const char* ending = "";
    };

    Call CallOf(int16_t op, int16_t tile) const;
    void ShowBubble(int seat);

    SpectatorOperationParts m_parts;
};
