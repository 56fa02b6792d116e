#pragma once

#include <array>
#include <cstdint>

// The turn and claim state that the click handlers, the countdown expiry
// and the automatic player read.
struct PlayState {
    // 0 an offer or a discard is awaited, 1 answered, 2 a click is being
    // handled, 3 the countdown expired.
    int16_t TurnState = 0;
    bool Answered = false;
    // Per claim button chow, pung, kong, win, pass: 2 = offered.
    std::array<int16_t, 5> OperationOffer{};
    int16_t KongKinds = 0;
    bool FourWindsKong = false;
    int16_t WinOfferKind = 0;
};
