#pragma once

#include "session_world.h"

#include <cstdint>
#include <cstdlib>

// The server's frames that end a hand, for a table where alice (seat bit 4)
// is the own seat; the others by relative seat. Any session with Arrive
// takes them.
namespace hand_end_frames {

inline constexpr uint8_t SeatBits[4] = {4, 2, 1, 8};

inline Frame HandResult(uint8_t seatBit, int64_t amount, int winType)
{
    Frame frame = ServerFrame(CmdHandResult, {{6, seatBit}, {11, 1}, {24, winType}});
    for (int i = 0; i < 8; ++i)
        frame[16 + i] = static_cast<uint8_t>(uint64_t(amount) >> (8 * i));
    return frame;
}

template <typename S>
void DrawnHand(S& s)
{
    for (uint8_t bit : SeatBits)
        s.Arrive(HandResult(bit, 0, 0));
}

// alice wins 300 with a concealed kong of 5 characters; dave pays for carol's
// exposed red-dragon kong.
inline constexpr int64_t WonHandCoins[4] = {360, -120, -100, -140};

template <typename S>
void WonHandResults(S& s)
{
    for (int i = 0; i < 4; ++i)
        s.Arrive(HandResult(SeatBits[i], WonHandCoins[i], i == 0 ? 1 : 0));
}

inline Frame WonHandDetail(int i)
{
    const int64_t* coins = WonHandCoins;
    Frame detail = ServerFrame(CmdScoreDetail, {{6, SeatBits[i]}, {11, 0x0A}, {13, 1}, {15, 1}});
    const uint64_t gain = uint64_t(std::abs(coins[i]));
    detail[27] = static_cast<uint8_t>(gain);
    detail[28] = static_cast<uint8_t>(gain >> 8);
    detail[35] = coins[i] < 0 ? 2 : 1;
    if (i == 0) {
        detail[16] = 0x41;  // basic win, great hook, kong draw
        detail[25] = 1;     // dealer
        detail[53] = 1;     // one concealed kong
        detail[56] = 0x45;
    }
    if (i == 1) {
        detail[55] = 1;     // one exposed kong, dave discarded it
        detail[56] = 0x15;
        detail[57] = 8;
    }
    return detail;
}

template <typename S>
void WonHandDetails(S& s)
{
    for (int i = 0; i < 4; ++i)
        s.Arrive(WonHandDetail(i));
}

template <typename S>
void WonHand(S& s)
{
    WonHandResults(s);
    WonHandDetails(s);
}

} // namespace hand_end_frames
