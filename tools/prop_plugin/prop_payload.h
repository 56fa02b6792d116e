#pragma once

#include <cstdint>

// What our props plug-in and the game server say to each other inside the
// client's frames. Words are the frame's value words (high byte first);
// seats are seat bits 1, 2, 4, 8.
namespace prop_payload {

// Command 45, plug-in to server: value(0) PropUse, value(1) the prop,
// value(2) the target's seat bit, value(3) the user's seat bit.
// Command 44, server to every seat: the same four words, once the server
// accepted the use.
constexpr int16_t PropUse = 1;

// Command 46, server to every seat before a hand's results: value(0)
// HandRewards; from the payload on, per seat index 0..3 (seat bit 1 << i)
// eight bytes: the coins won (32-bit, high byte first), the prop given as
// a reward (16-bit, 0 for none) and how many of it (16-bit).
constexpr int16_t HandRewards = 1;
constexpr int RewardsOffset = 16;
constexpr int RewardBytesPerSeat = 8;

// The props: ids as they travel, and their names in the bank and the chat.
enum PropId : int16_t {
    Flowers = 1,
    Egg = 2,
    Applause = 3,
};
constexpr int16_t FirstProp = Flowers;
constexpr int16_t LastProp = Applause;

} // namespace prop_payload
