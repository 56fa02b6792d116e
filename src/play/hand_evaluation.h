#pragma once

#include "protocol/tiles.h"

#include <array>
#include <cstdint>
#include <span>

// Counts by suit index (0 honours, 1 bamboo, 2 characters, 3 dots) and rank
// 1..9; rank 0 is unused.
using SuitMatrix = std::array<std::array<int16_t, 10>, 4>;

// Which concealed tiles the automatic player counts: the wild tile and the
// special tiles of the current mode are left out.
struct CountRules {
    int16_t SpecialKongMode = 0;
    TileCode WildTile = -1;
    TileCode IndicatorTile = 0;
    TileCode SecondPiziTile = 0;

    // False for every tile while the mode is neither 2 nor 3.
    bool Counts(TileCode tile) const;
};

// ScoreSuit's modes.
enum ScoreMode : int16_t {
    PlainScore = 0,
    WithoutTile = 1,   // the tile is taken out for the scoring and put back
    ChowScore = 2,
    PungScore = 3,
    StrengthScore = 4, // melds earn no bonus
};

// The automatic player's judgement of the concealed hand: the tiles counted
// into a suit-by-rank matrix, and each suit's shape score, found by greedily
// taking melds out and then charging or crediting what is left. Scoring
// consumes the count, so every score needs a fresh CountHand.
class HandEvaluation {
public:
    // seen: tiles of each kind seen on the table this hand.
    explicit HandEvaluation(const SuitMatrix& seen);

    // Recounts the concealed tiles (low bytes) and clears the meld counts.
    void CountHand(std::span<const TileCode> concealed, const CountRules& rules);
    // The shape score of the tile's suit; the rank matters in mode 1 only.
    // A tile outside the matrices is a RunTimeError.
    int16_t ScoreSuit(int16_t mode, uint8_t tile);

    SuitMatrix AiCount{};
    SuitMatrix AiMeldCount{};
    SuitMatrix AiWeight{};

private:
    int TakeOutMelds(int suit, int16_t mode);
    int HonourLeftovers(int suit) const;
    int NumberLeftovers(int suit) const;

    const SuitMatrix& m_seen;
};
