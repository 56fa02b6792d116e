#pragma once

#include <array>
#include <cstdint>

// TurnState values.
constexpr int16_t TurnAwaited = 0;    // an offer or a discard is awaited
constexpr int16_t TurnAnswered = 1;   // the own seat claimed or passed
constexpr int16_t TurnHandled = 2;    // a click is, or was, handled
constexpr int16_t TurnTimedOut = 3;   // the countdown ran out: manual input is ignored

// The turn and claim state that the click handlers, the countdown expiry
// and the automatic player read.
struct PlayState {
    int16_t TurnState = TurnAwaited;
    bool Answered = false;
    // Per claim button chow, pung, kong, win, pass: 2 = offered.
    std::array<int16_t, 5> OperationOffer{};
    int16_t KongKinds = 0;
    bool FourWindsKong = false;
    int16_t WinOfferKind = 0;
    // Kong candidates: the own hand slot of a group's first tile, or 88 for
    // the four winds; after a claim, entry 0 holds the claimed one.
    std::array<int16_t, 10> KongCandidate{};
    // Hand slots of up to three chow partner pairs; after a chow claim
    // entries 0 and 1 hold the chosen pair.
    std::array<int16_t, 6> ChowChoice{};
};
