#pragma once

#include "protocol/frame.h"
#include "protocol/frame_writer.h"
#include "protocol/tiles.h"

#include <QByteArrayView>
#include <QString>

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

inline FrameWriter build(int16_t command)
{
    FrameWriter writer;
    writer.command(command).stamp(Stamp);
    return writer;
}

// A player at the table as the player-information frames describe it. The
// user id, the dialect and the voice code are what a spectator's client
// reads (it finds the watched player by the id); the player's own client is
// not sent them.
struct SeatPlayer {
    int seatIndex;
    const char* name;
    const char* nickname;
    const char* face;
    uint8_t gender;
    int32_t coins;
    const char* title;
    const char* number;
    uint64_t userId;
    const char* voiceCode;
};

// The opponents, as the shipped scripts seat them.
inline constexpr std::array<SeatPlayer, 3> Opponents = {{
    {1, "player4", "小红", "w4", 0, 4000, "雀士", "10004", 10004, "10"},
    {0, "player3", "老王", "m8", 1, 800, "新手", "10003", 10003, "20"},
    {3, "player2", "阿美", "w10", 0, 40000, "雀圣", "10002", 10002, "20"},
}};

// The player at seat bit 4. Its account name is the name it logged in with;
// the automatic player of a watched table logs in as this one.
inline constexpr SeatPlayer OwnPlayer = {2, "player1", "一号玩家", "m3", 1, 12000, "雀圣", "10001", 10001, "10"};

// The fields every player-information frame carries.
inline FrameWriter PlayerInformation(uint8_t headerSeat, const SeatPlayer& player, QByteArrayView accountName)
{
    FrameWriter frame = build(CmdPlayerJoin);
    frame.seat(headerSeat)
        .text(16, QString::fromUtf8(player.nickname))
        .text(48, QString::fromUtf8(player.face))
        .byte(64, player.gender)
        .int32LE(96, player.coins)
        .text(112, QString::fromUtf8(player.title))
        .bytes(168, accountName)
        .text(184, QString::fromUtf8(player.number));
    return frame;
}

} // namespace game_rules
