#include "table_server/winning_hand.h"

#include <algorithm>
#include <array>

namespace {

constexpr int HonourSuitBit = 1;
constexpr int NumberRanks = 9;

using Counts = std::array<int, 256>;

bool isNumbered(int tile)
{
    return SuitBit(static_cast<TileCode>(tile)) != HonourSuitBit;
}

// Whether the counted tiles and `wilds` stand-ins make whole sets. The lowest
// tile left is always in the set tried next, so each set is tried from it.
bool allSets(Counts& counts, int wilds)
{
    const auto first = std::find_if(counts.begin(), counts.end(), [](int n) { return n > 0; });
    if (first == counts.end())
        return wilds % 3 == 0;
    const int tile = static_cast<int>(first - counts.begin());
    for (int real = std::min(counts[tile], 3); real >= 1; --real) {
        const int needed = 3 - real;
        if (needed > wilds)
            break;
        counts[tile] -= real;
        const bool rest = allSets(counts, wilds - needed);
        counts[tile] += real;
        if (rest)
            return true;
    }
    if (!isNumbered(tile))
        return false;
    // Runs holding the tile as their first, second or third: the ranks below
    // it are gone, so wilds stand for them.
    const int rank = Rank(static_cast<TileCode>(tile));
    for (int start = rank; start >= std::max(1, rank - 2); --start) {
        if (start + 2 > NumberRanks)
            continue;
        const int low = tile - (rank - start);
        int needed = 0;
        std::array<bool, 3> taken{};
        for (int k = 0; k < 3; ++k) {
            const int member = low + k;
            taken[k] = member >= tile && counts[member] > 0;
            needed += taken[k] ? 0 : 1;
        }
        if (needed > wilds || needed == 3)
            continue;
        for (int k = 0; k < 3; ++k)
            counts[low + k] -= taken[k] ? 1 : 0;
        const bool rest = allSets(counts, wilds - needed);
        for (int k = 0; k < 3; ++k)
            counts[low + k] += taken[k] ? 1 : 0;
        if (rest)
            return true;
    }
    return false;
}

} // namespace

bool IsWinningHand(const std::vector<TileCode>& tiles, TileCode wild)
{
    if (tiles.size() % 3 != 2)
        return false;
    Counts counts{};
    int wilds = 0;
    for (TileCode tile : tiles) {
        if (!IsTile(tile))
            return false;
        if (tile == wild)
            ++wilds;
        else
            ++counts[static_cast<uint8_t>(tile)];
    }
    // The pair: two of a tile, one with a wild, or two wilds.
    for (size_t tile = 0; tile < counts.size(); ++tile) {
        for (int real = std::min(counts[tile], 2); real >= 1; --real) {
            if (2 - real > wilds)
                break;
            counts[tile] -= real;
            const bool win = allSets(counts, wilds - (2 - real));
            counts[tile] += real;
            if (win)
                return true;
        }
    }
    return wilds >= 2 && allSets(counts, wilds - 2);
}
