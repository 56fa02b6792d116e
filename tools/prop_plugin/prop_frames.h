#pragma once

#include "platform/prop_plugin.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

// The plug-in's frames to and from the game server (see prop_payload.h).
namespace prop_frames {

constexpr int16_t CmdPropRelay = 44;
constexpr int16_t CmdPropCommand = 45;
constexpr int16_t CmdPropResult = 46;

// A reward beyond these is no reward a hand gives: that part is dropped.
constexpr int32_t MostRewardCoins = 1000000;
constexpr int16_t MostRewardCount = 99;

constexpr int Seats = 4;

// Seat bits are 1, 2, 4 and 8; index i is bit 1 << i.
bool IsSeatBit(int value);
int SeatIndexOfBit(uint8_t seatBit);

struct PropUse {
    int16_t prop = 0;
    uint8_t targetBit = 0;
    uint8_t userBit = 0;
};

// Command 45 for the server; the client fills in the stamp.
QByteArray PropUseFrame(const PropUse& use);
// A command-44 relay of a known prop between two different seats.
std::optional<PropUse> ReadPropRelay(const PropPlugin::MessageFrame& frame);

struct SeatReward {
    int32_t coins = 0;
    int16_t prop = 0;   // 0: no prop
    int16_t count = 0;

    bool wonSomething() const { return coins > 0 || count > 0; }
};
// By seat index.
using HandRewards = std::array<SeatReward, Seats>;

// A command-46 frame's rewards; parts out of range are left at nothing.
std::optional<HandRewards> ReadHandRewards(const PropPlugin::MessageFrame& frame);

} // namespace prop_frames
