#pragma once

#include "protocol/tiles.h"

#include <cstdint>
#include <vector>

class OwnVoice;
class TurnSteps;

// The kong button's search of the own hand for the offered kinds of kong,
// the choice pictures when there are several, and the three kong claims.
class KongChoices {
public:
    // Bits of KongKinds, the offer word.
    static constexpr int16_t ExposedKongOffer = 0x10;
    static constexpr int16_t ConcealedKongOffer = 0x20;
    static constexpr int16_t OneTileKongOffer = 0x40;
    // The four winds held together, as a choice picture.
    static constexpr int FourWindsPicture = 880;

    KongChoices(TurnSteps& steps, OwnVoice& voice);

    // Claims the only candidate at once, or shows the candidates and gives
    // the player half a turn to pick; on a timed-out turn claims the first
    // candidate silently. False when there was no candidate to claim or show.
    bool ShowKongChoices();
    void Gang_Click(int index);
    // The automatic player's search, showing nothing: true when the hand's
    // only kong of the offered kinds is its single wild tile.
    bool FindKongCandidates();

    // slot: the own hand slot of the group's first tile; 88 (the four
    // winds) for the concealed kong only.
    void ClaimExposedKong(int slot);
    void ClaimConcealedKong(int slot);
    void ClaimOneTileKong(int slot);

private:
    enum class KongKind { OneTile, Exposed, Concealed };

    void Claim(KongKind kind, int slot);
    void SayKong(KongKind kind, int slot);
    const char* OneTileKongVoice(TileCode tile) const;
    // With special kong mode 3, the indicator and the second special tile.
    bool IsSpecialTile(TileCode tile) const;
    void ShowChoices(int count);
    // The slots of the own pungs' fourth tiles in the concealed hand, in meld order.
    std::vector<int> PungFourths() const;
    // The first concealed slot holding the tile, -1 when none.
    int FirstHolding(TileCode tile) const;
    void ClaimFourWinds();
    // Copies the group from `first` into the meld slots with the status and
    // sends the claim.
    void CopyIntoMeld(int first, int count, int16_t status);
    int ConcealedEnd() const;

    TurnSteps& m_steps;
    OwnVoice& m_voice;
};
