#pragma once

#include "protocol/frame.h"

#include <array>
#include <cstdint>

// What each seat wins at a hand's end beside its score, for the props
// plug-in to show in its chests: coins and now and then a prop.
struct SeatReward {
    int32_t coins = 0;
    int16_t prop = 0; // 0: none
    int16_t count = 0;

    bool operator==(const SeatReward&) const = default;
};

using SeatRewards = std::array<SeatReward, 4>;

inline constexpr int NoWinner = -1;

// The same for every game: a won hand gives its winner 50 coins and two of
// a prop that changes from hand to hand (flowers, an egg, applause, again),
// every other seat 10 coins; a drawn hand gives every seat 30 coins.
// winnerIndex is the winner's seat index 0..3, or NoWinner.
SeatRewards RewardsOfHand(int handNumber, int winnerIndex);

// Command 46 carrying the rewards, seat index 0 first.
Frame HandRewardsFrame(const SeatRewards& rewards);
