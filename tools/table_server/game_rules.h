#pragma once

#include "protocol/frame.h"
#include "protocol/frame_writer.h"
#include "protocol/tiles.h"

#include <array>
#include <cstdint>

// What the parts of GameTable share: operation bits, tile counts, the
// opponents' seating and how a server frame starts.
namespace game_rules {

inline constexpr SessionStampBytes Stamp = {0x12, 0x34};

inline constexpr int16_t OpPass = 1;
inline constexpr int16_t OpPung = 8;
inline constexpr int16_t OpExposedKong = 16;
inline constexpr int16_t OpConcealedKong = 32;
inline constexpr int16_t OpOneTileKong = 64;
inline constexpr int16_t OpWin = 128;

inline constexpr uint8_t HonourSuit = 0x10;
inline constexpr int NumberRanks = 9;
inline constexpr int CopiesPerTile = 4;

inline constexpr char16_t OwnTitle[] = u"雀圣";

inline FrameWriter build(int16_t command)
{
    FrameWriter writer;
    writer.command(command).stamp(Stamp);
    return writer;
}

// The opponents, as the shipped scripts seat them.
struct Opponent {
    int seatIndex;
    const char* name;
    const char* nickname;
    const char* face;
    uint8_t gender;
    int32_t coins;
    const char* title;
    const char* number;
};
inline constexpr std::array<Opponent, 3> Opponents = {{
    {1, "player4", "小红", "w4", 0, 4000, "雀士", "10004"},
    {0, "player3", "老王", "m8", 1, 800, "新手", "10003"},
    {3, "player2", "阿美", "w10", 0, 40000, "雀圣", "10002"},
}};

} // namespace game_rules
