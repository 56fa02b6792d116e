/*
 * Scores the automatic player's concealed hand one suit at a time. CountHand fills AiCount.
 * ScoreSuit then has TakeOutMelds greedily move that suit's melds from AiCount into AiMeldCount.
 * It adds HonourLeftovers for suit 0, or NumberLeftovers for the other suits, on the tiles that
 * stay behind. The seen matrix is only read.
 */
#include "play/hand_evaluation.h"

#include "protocol/run_time_error.h"

#include <cstdlib>

namespace {

constexpr int MaxMeldPasses = 5;
constexpr int NoBest = 20000;
constexpr int MeldBonus = 1000;
constexpr int HonourRanks = 7;

// Pattern bits of a rank: the melds it can stand in.
constexpr int EndsRun = 1;     // (j - 2, j - 1, j)
constexpr int MiddleOfRun = 2; // (j - 1, j, j + 1)
constexpr int StartsRun = 4;   // (j, j + 1, j + 2)
constexpr int InPung = 8;

} // namespace

bool CountRules::Counts(TileCode tile) const
{
    // Mode 2 leaves out the wild tile and the red dragon; mode 3 leaves out the wild tile, the
    // indicator and the second special tile.
    switch (SpecialKongMode) {
    case 2:
        return tile != WildTile && tile != RedDragon;
    case 3:
        return tile != WildTile && tile != IndicatorTile && tile != SecondPiziTile;
    default:
        // Before the first wild-tile announcement nothing is judged.
        return false;
    }
}

HandEvaluation::HandEvaluation(const SuitMatrix& seen)
    : m_seen(seen)
{
}

void HandEvaluation::CountHand(std::span<const TileCode> concealed, const CountRules& rules)
{
    AiCount = {};
    AiMeldCount = {};
    for (TileCode code : concealed) {
        const TileCode tile = static_cast<TileCode>(code & 0xFF);
        if (!rules.Counts(tile))
            continue;
        // Ranks outside 1..9 are dropped here without error, while ScoreSuit's mode 1 throws on
        // them.
        const int rank = Rank(tile);
        if (rank >= 1 && rank <= 9)
            ++AiCount[SuitIndex(tile)][rank];
    }
}

int16_t HandEvaluation::ScoreSuit(int16_t mode, uint8_t tile)
{
    const int suit = SuitIndex(tile);
    const int rank = Rank(tile);
    // The tile is put back after scoring, but any melds taken out stay out of AiCount.
    if (mode == WithoutTile) {
        if (rank < 1 || rank > 9)
            throw RunTimeError("scored tile has no rank");
        --AiCount[suit][rank];
    }
    int score = TakeOutMelds(suit, mode);
    score += suit == 0 ? HonourLeftovers(suit) : NumberLeftovers(suit);
    if (mode == WithoutTile)
        ++AiCount[suit][rank];
    return static_cast<int16_t>(score);
}

// Each pass weights every held rank by its own and its neighbours' counts, zeroes ranks fitting no
// meld, and removes one meld around the lowest positive weight. Example, number suit holding one
// each of 3, 4, 5: rank 3 weighs 3+2+1=6 (StartsRun), rank 4 weighs 3+2+2=7, rank 5 weighs
// 1+2+3=6; rank 3 wins the tie, the run 3-4-5 is taken out, and the next pass finds nothing and
// stops.
int HandEvaluation::TakeOutMelds(int suit, int16_t mode)
{
    auto& c = AiCount[suit];
    auto& m = AiMeldCount[suit];
    auto& w = AiWeight[suit];
    const bool numbers = suit > 0;
    int score = 0;
    for (int pass = 1; pass <= MaxMeldPasses; ++pass) {
        w.fill(0);
        int best = NoBest;
        int bestRank = -1;
        int bestPattern = 0;
        for (int j = 1; j <= 9; ++j) {
            if (c[j] <= 0)
                continue;
            int weight = 3 * c[j];
            int pattern = 0;
            if (numbers) {
                if (j > 2)
                    weight += c[j - 2];
                if (j > 1)
                    weight += 2 * c[j - 1];
                if (j < 9)
                    weight += 2 * c[j + 1];
                if (j < 8)
                    weight += c[j + 2];
                if (j > 2 && c[j - 2] > 0 && c[j - 1] > 0)
                    pattern |= EndsRun;
                if (j > 1 && j < 9 && c[j - 1] > 0 && c[j + 1] > 0)
                    pattern |= MiddleOfRun;
                if (j < 8 && c[j + 1] > 0 && c[j + 2] > 0)
                    pattern |= StartsRun;
            }
            if (c[j] > 2)
                pattern |= InPung;
            if (pattern == 0)
                weight = 0;
            w[j] = static_cast<int16_t>(weight);
            // The least connected tile that can still form a meld; the
            // lowest rank on a tie.
            if (weight > 0 && weight < best) {
                best = weight;
                bestRank = j;
                bestPattern = pattern;
            }
        }
        if (bestRank <= 0)
            break;

        const int j = bestRank;
        std::array<int, 3> meld{};
        int cost = NoBest;
        // Among the shapes the chosen rank fits, the one whose other ranks weigh least is taken;
        // with a strict <, a tie keeps the earlier shape, so a pung comes first, then a run
        // starting at, around, or ending at the rank.
        const auto consider = [&](int bit, int candidateCost, std::array<int, 3> ranks) {
            if ((bestPattern & bit) && candidateCost < cost) {
                cost = candidateCost;
                meld = ranks;
            }
        };
        consider(InPung, 2 * w[j], {j, j, j});
        if (numbers) {
            consider(StartsRun, j < 8 ? w[j + 1] + w[j + 2] : NoBest, {j, j + 1, j + 2});
            consider(MiddleOfRun, j > 1 && j < 9 ? w[j - 1] + w[j + 1] : NoBest, {j - 1, j, j + 1});
            consider(EndsRun, j > 2 ? w[j - 2] + w[j - 1] : NoBest, {j - 2, j - 1, j});
        }
        for (int r : meld) {
            --c[r];
            ++m[r];
        }
        // Modes 0 to 3 add 1000 per meld taken; mode 4 scores the leftovers alone.
        if (mode < StrengthScore)
            score += MeldBonus;
    }
    return score;
}

// A single costs 100, a pair or more 30, each copy seen on the table 2 more, and each tile of the
// rank already melded gives back 50. Example: a lone wind seen twice scores -100 - 4 = -104.
int HandEvaluation::HonourLeftovers(int suit) const
{
    const auto& c = AiCount[suit];
    int score = 0;
    for (int j = 1; j <= HonourRanks; ++j) {
        if (c[j] <= 0)
            continue;
        // A pair is charged once, not per tile.
        score += c[j] == 1 ? -100 : -30;
        score -= 2 * m_seen[suit][j];
        score += 50 * AiMeldCount[suit][j];
    }
    return score;
}

// Each held rank pays 60 plus 2 per seen copy, then earns back for being a possible pair tile, for
// nearness to 5, and for held or melded tiles close by, its own count included. Example: a lone
// unseen 5 alone in its suit scores -60 + 10 + 8 + 4 + 15 = -23.
int HandEvaluation::NumberLeftovers(int suit) const
{
    const auto& c = AiCount[suit];
    const auto& m = AiMeldCount[suit];
    const bool pairOf258 = c[2] > 1 || c[5] > 1 || c[8] > 1;
    const bool few258 = c[2] + c[5] + c[8] < 2;
    int score = 0;
    for (int j = 1; j <= 9; ++j) {
        if (c[j] <= 0)
            continue;
        score += -60 - 2 * m_seen[suit][j];
        // A 2, 5 or 8 may become the hand's pair.
        if (j == 2 || j == 5 || j == 8) {
            // 54 while some 2, 5 or 8 is still paired, else 10; plus 8 while fewer than two such
            // tiles remain.
            score += pairOf258 ? 54 : 10;
            if (few258)
                score += 8;
        }
        score += 4 - std::abs(j - 5);
        // With integer division, one tile at distance 0 (the rank itself) gives 15, at distance 1
        // gives 13, at 2 gives 4, at 3 or 4 gives 2; melded tiles credit only within two ranks.
        for (int k = 1; k <= 9; ++k) {
            const int d = std::abs(j - k);
            if (c[k] > 0) {
                if (d <= 1)
                    score += 3 * c[k] * (10 - d) / 2;
                else if (d == 2)
                    score += c[k] * (10 - d) / 2;
                else if (d <= 4)
                    score += c[k] * (10 - d) / 3;
            }
            if (m[k] > 0 && d < 3)
                score += m[k] * (10 - d) / 2;
        }
    }
    return score;
}
