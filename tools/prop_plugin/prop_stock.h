#pragma once

#include "prop_catalogue.h"

#include <array>
#include <cstdint>

// The player's props in the bank.
class PropStock {
public:
    // A count never grows beyond this, whatever the rewards.
    static constexpr int MostOfAProp = 9999;

    PropStock();

    int Count(int16_t prop) const;
    // False when there is none left (or no such prop).
    bool Take(int16_t prop);
    void Add(int16_t prop, int count);

private:
    std::array<int, prop_catalogue::PropCount> m_counts{};
};
