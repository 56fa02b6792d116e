#pragma once

#include "play/hand_evaluation.h"
#include "protocol/tiles.h"

#include <cstdint>

class ClaimButtons;
class KongChoices;
class OwnVoice;
class TurnSteps;

// The unattended player: when the turn runs out with it in charge it wins,
// kongs, claims a pung or a chow when the hand gains by it, passes
// otherwise, and discards the tile whose loss hurts the hand least. It acts
// through the claims, commands and displays the player's own clicks use.
class AutomaticPlayer {
public:
    // Claims gaining no more than this over the plain hand are not made.
    static constexpr int ClaimGain = 150;
    // A win is not declared before this many operations of the hand.
    static constexpr int16_t EarliestWinAfter = 9;

    AutomaticPlayer(TurnSteps& steps, OwnVoice& voice, KongChoices& kongs, ClaimButtons& claims);

    void AutoPlay();

    // The tile to discard; the wild and special tiles only when the hand
    // holds nothing else.
    TileCode ChooseDiscard();
    // kind 1 chow, any other pung, of the discard `tile`: true when the claim
    // is worth it. Fills AiPartner1 and AiPartner2.
    bool ShouldClaim(int16_t kind, TileCode tile);
    // True when the number suits are strong enough for a kong.
    bool HandIsGood();

    // Chow: the own hand slots of the partner tiles; pung: the pair's tile.
    int16_t AiPartner1 = 0;
    int16_t AiPartner2 = 0;

private:
    void CountHand();
    CountRules Rules() const;
    // The first concealed slot whose tile's low byte is `tile`, -1 when none.
    int FirstSlotHolding(TileCode tile) const;
    void Discard();

    TurnSteps& m_steps;
    OwnVoice& m_voice;
    KongChoices& m_kongs;
    ClaimButtons& m_claims;
    HandEvaluation m_eval;
};
