#pragma once

#include "platform/prop_plugin.h"
#include "prop_frames.h"

#include <optional>

class TableSeats;

// A hand's rewards from the server and the hand's end from the client, in
// either order; together they make the results the client fetches once.
class HandResults {
public:
    // False when this hand's rewards came already (a repeat is not counted twice).
    bool TakeRewards(const prop_frames::HandRewards& rewards);
    void HandOver();
    void Forget();

    // 1 with the results filled in, once both halves are there; else 0 and
    // nothing is touched.
    int16_t Answer(const TableSeats& seats, PropPlugin::ScoreNames& names, PropPlugin::ScoreCoins& coins,
                   PropPlugin::RewardTexts& rewards);

private:
    std::optional<prop_frames::HandRewards> m_rewards;
    bool m_handOver = false;
    bool m_answered = false;
};
