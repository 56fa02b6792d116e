#pragma once

#include <array>
#include <cstdint>

// Every message in both directions is one frame of exactly FrameSize bytes;
// boundaries are found only by counting bytes from the start of the stream.
constexpr int FrameSize = 272;
using Frame = std::array<uint8_t, FrameSize>;

// Wire offsets inside a frame.
constexpr int FrameCommandHigh = 2;
constexpr int FrameCommandLow = 3;
constexpr int FrameReserved = 5;
constexpr int FrameSeat = 6;
constexpr int FrameCount = 7;
constexpr int FrameValues = 8;       // four 16-bit words, high byte first
constexpr int FramePayload = 16;
constexpr int FrameStamp = 260;      // two bytes of the session stamp
constexpr int FramePropMark = 236;   // big-endian 32-bit marker of plug-in chat frames
constexpr int FrameReconnectTicket = 268;

// Text of a chat frame: at most ChatTextMaxChars characters in at most
// ChatTextMaxBytes bytes from FramePayload.
constexpr int ChatTextMaxChars = 100;
constexpr int ChatTextMaxBytes = 200;

// Markers the client sets in the tile words of its own moves.
constexpr int16_t DiscardTileFlag = 0x4000;
constexpr int16_t ClaimTileFlag = 0x2000;

// Command numbers, both directions.
constexpr int16_t CmdDeal = 1;
constexpr int16_t CmdDiscard = 2;
constexpr int16_t CmdSeatName = 3;
constexpr int16_t CmdHandStart = 4;
constexpr int16_t CmdDrawTile = 5;
constexpr int16_t CmdOfferOperations = 6;
constexpr int16_t CmdOperation = 7;
constexpr int16_t CmdHandResult = 9;
constexpr int16_t CmdWildTile = 14;
constexpr int16_t CmdRevealTiles = 15;
constexpr int16_t CmdContinue = 16;
constexpr int16_t CmdScoreDetail = 17;
constexpr int16_t CmdLogin = 18;
constexpr int16_t CmdChat = 19;
constexpr int16_t CmdPlayerJoin = 20;
constexpr int16_t CmdPlayerLeave = 21;
constexpr int16_t CmdSessionEnd = 22;
constexpr int16_t CmdTableReset = 23;
constexpr int16_t CmdKeepAlive = 24;
constexpr int16_t CmdReconnect = 28;
constexpr int16_t CmdReconnectResult = 29;
constexpr int16_t CmdTableSnapshot = 40;
constexpr int16_t CmdRoundSetup = 41;
constexpr int16_t CmdPropRelay = 44;
constexpr int16_t CmdPropCommand = 45;
constexpr int16_t CmdPropResult = 46;
constexpr int16_t CmdPaoChoice = 80;
constexpr int16_t CmdCoinDelta = 91;
constexpr int16_t CmdCoinDeltaByName = 92;

// The command record: the decoded header of a received frame, or what a
// sender fills for SendCommand.
struct CommandInfo {
    int16_t cmd = 0;
    uint8_t Reserved = 0;
    uint8_t Seat = 0;
    uint8_t Count = 0;
    std::array<int16_t, 4> value{};
};

using SessionStampBytes = std::array<uint8_t, 2>;
