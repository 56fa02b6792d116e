/*
 * RewardsOfHand fills a four-seat reward table from a hand number and a winner index, and
 * HandRewardsFrame packs such a table into a prop-result frame, one fixed-size block per seat. The
 * winner's prop steps through the prop kinds as the hand number rises, and wraps round after the
 * last kind.
 */
#include "table_server/hand_rewards.h"

#include "prop_plugin/prop_payload.h"
#include "table_server/game_rules.h"

namespace {

constexpr int32_t WinnerCoins = 50;
constexpr int16_t WinnerPropCount = 2;
constexpr int32_t LoserCoins = 10;
constexpr int32_t DrawnHandCoins = 30;

// The number of prop kinds, counting both FirstProp and LastProp.
constexpr int PropKinds = prop_payload::LastProp - prop_payload::FirstProp + 1;

// Hand 1 gives the first prop; a number below 1 never comes from a game but
// still names one.
int16_t propOfHand(int handNumber)
{
    // The outer modulo keeps step in 0..PropKinds-1 even when C++'s remainder is negative. With
    // three kinds, hand 0 gives ((-1 % 3) + 3) % 3 = 2, the last kind, and hand 4 gives step 0,
    // the first kind again.
    const int step = ((handNumber - 1) % PropKinds + PropKinds) % PropKinds;
    return static_cast<int16_t>(prop_payload::FirstProp + step);
}

} // namespace

SeatRewards RewardsOfHand(int handNumber, int winnerIndex)
{
    SeatRewards rewards{};
    // Any index outside 0..3, NoWinner included, counts as a drawn hand, so every seat then gets
    // DrawnHandCoins and no prop.
    const bool won = winnerIndex >= 0 && winnerIndex < static_cast<int>(rewards.size());
    for (size_t index = 0; index < rewards.size(); ++index) {
        if (!won)
            rewards[index].coins = DrawnHandCoins;
        else if (static_cast<int>(index) == winnerIndex)
            rewards[index] = {WinnerCoins, propOfHand(handNumber), WinnerPropCount};
        else
            rewards[index].coins = LoserCoins;
    }
    return rewards;
}

Frame HandRewardsFrame(const SeatRewards& rewards)
{
    FrameWriter frame = game_rules::build(CmdPropResult);
    frame.value(0, prop_payload::HandRewards);
    for (size_t index = 0; index < rewards.size(); ++index) {
        const SeatReward& reward = rewards[index];
        // Each seat's block starts RewardBytesPerSeat bytes after the previous one. The coins are
        // split into two big-endian words, high word first, so 50 coins become 0x0000 then 0x0032.
        // The prop and the count follow as one word each.
        const int at = prop_payload::RewardsOffset + static_cast<int>(index) * prop_payload::RewardBytesPerSeat;
        const auto coins = static_cast<uint32_t>(reward.coins);
        frame.wordBE(at, static_cast<uint16_t>(coins >> 16))
            .wordBE(at + 2, static_cast<uint16_t>(coins & 0xFFFF))
            .wordBE(at + 4, static_cast<uint16_t>(reward.prop))
            .wordBE(at + 6, static_cast<uint16_t>(reward.count));
    }
    return frame.frame();
}
