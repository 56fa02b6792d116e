/*
 * Builds and reads the 272-byte frames that pass between the plug-in and the server. Words are
 * 16-bit with the high byte first. The command word is at byte 2, the value words start at byte 8,
 * and reward data starts at RewardsOffset. The readers first check the command word and the kind
 * in value(0), then check each field against its range.
 */
#include "prop_frames.h"

#include "prop_payload.h"

namespace prop_frames {

namespace {

constexpr int FrameBytes = 272;
constexpr int CommandOffset = 2;
constexpr int SeatOffset = 6;
constexpr int ValuesOffset = 8;

uint16_t WordAt(const PropPlugin::MessageFrame& frame, int offset)
{
    // High byte first: the bytes 0x01 0x2C give 300.
    return static_cast<uint16_t>(frame[offset] << 8 | frame[offset + 1]);
}

int16_t Value(const PropPlugin::MessageFrame& frame, int index)
{
    // Value i is at byte 8 + 2i, so value(3) is bytes 14 and 15. The cast makes words from 0x8000
    // upward negative.
    return static_cast<int16_t>(WordAt(frame, ValuesOffset + 2 * index));
}

int32_t Word32At(const PropPlugin::MessageFrame& frame, int offset)
{
    // Two words, high word first: 0x0001 and 0x86A0 give 100000.
    const uint32_t word = uint32_t{WordAt(frame, offset)} << 16 | WordAt(frame, offset + 2);
    return static_cast<int32_t>(word);
}

bool IsCommand(const PropPlugin::MessageFrame& frame, int16_t command, int16_t kind)
{
    return WordAt(frame, CommandOffset) == static_cast<uint16_t>(command) && Value(frame, 0) == kind;
}

bool IsKnownProp(int value)
{
    return value >= prop_payload::FirstProp && value <= prop_payload::LastProp;
}

void PutWord(QByteArray& frame, int offset, int value)
{
    frame[offset] = static_cast<char>(value >> 8 & 0xFF);
    frame[offset + 1] = static_cast<char>(value & 0xFF);
}

} // namespace

bool IsSeatBit(int value)
{
    // Only single-seat bits are accepted; 0, 3 and 16 are rejected.
    return value == 1 || value == 2 || value == 4 || value == 8;
}

int SeatIndexOfBit(uint8_t seatBit)
{
    for (int i = 0; i < Seats; ++i) {
        // A bit of 4 matches 1 << 2 and gives index 2.
        if (seatBit == 1 << i)
            return i;
    }
    return -1;
}

QByteArray PropUseFrame(const PropUse& use)
{
    // The frame starts zero-filled, so every byte not written below stays 0.
    QByteArray frame(FrameBytes, '\0');
    PutWord(frame, CommandOffset, CmdPropCommand);
    // The user's seat bit goes into byte 6 as well as into value(3).
    frame[SeatOffset] = static_cast<char>(use.userBit);
    PutWord(frame, ValuesOffset, prop_payload::PropUse);
    PutWord(frame, ValuesOffset + 2, use.prop);
    PutWord(frame, ValuesOffset + 4, use.targetBit);
    PutWord(frame, ValuesOffset + 6, use.userBit);
    return frame;
}

std::optional<PropUse> ReadPropRelay(const PropPlugin::MessageFrame& frame)
{
    if (!IsCommand(frame, CmdPropRelay, prop_payload::PropUse))
        return std::nullopt;
    const int16_t prop = Value(frame, 1);
    const int16_t target = Value(frame, 2);
    const int16_t user = Value(frame, 3);
    // The whole frame is dropped for an unknown prop, a value that is not a seat bit, or a use on
    // oneself.
    if (!IsKnownProp(prop) || !IsSeatBit(target) || !IsSeatBit(user) || target == user)
        return std::nullopt;
    return PropUse{prop, static_cast<uint8_t>(target), static_cast<uint8_t>(user)};
}

std::optional<HandRewards> ReadHandRewards(const PropPlugin::MessageFrame& frame)
{
    if (!IsCommand(frame, CmdPropResult, prop_payload::HandRewards))
        return std::nullopt;
    HandRewards rewards;
    for (int i = 0; i < Seats; ++i) {
        // Seat i starts at byte 16 + 8i. Seat 3 has its coins at bytes 40 to 43, its prop at 44
        // and 45, and its count at 46 and 47.
        const int offset = prop_payload::RewardsOffset + i * prop_payload::RewardBytesPerSeat;
        const int32_t coins = Word32At(frame, offset);
        const auto prop = static_cast<int16_t>(WordAt(frame, offset + 4));
        const auto count = static_cast<int16_t>(WordAt(frame, offset + 6));
        SeatReward& reward = rewards[i];
        // Coins and prop are checked separately: a part out of range stays 0 while the other part
        // is kept.
        if (coins >= 0 && coins <= MostRewardCoins)
            reward.coins = coins;
        // A count of 0 or 100, or an unknown prop, drops both the prop and its count.
        if (IsKnownProp(prop) && count >= 1 && count <= MostRewardCount) {
            reward.prop = prop;
            reward.count = count;
        }
    }
    return rewards;
}

} // namespace prop_frames
