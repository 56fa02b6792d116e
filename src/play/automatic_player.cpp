#include "play/automatic_player.h"

#include "core/session_state.h"
#include "play/claim_buttons.h"
#include "play/kong_choices.h"
#include "play/own_voice.h"
#include "play/play_state.h"
#include "play/turn_steps.h"
#include "protocol/voice_names.h"
#include "table/seams/own_hand.h"
#include "ui/claim_controls.h"

#include <array>
#include <utility>
#include <vector>

namespace {

constexpr int16_t Offered = 2;
constexpr int ChowKind = 1;
constexpr int PungKind = 2;
constexpr int NoValue = -20000;
// A claimed meld is one meld more than the scores count.
constexpr int ClaimedMeld = 1000;
// Strength of the three number suits a kong needs: above this.
constexpr int WeakHand = -100;

int16_t SuitTile(int suit, int rank)
{
    return static_cast<int16_t>(IndexToBit(static_cast<uint8_t>(suit)) * 16 + rank);
}

} // namespace

AutomaticPlayer::AutomaticPlayer(TurnSteps& steps, OwnVoice& voice, KongChoices& kongs, ClaimButtons& claims)
    : m_steps(steps)
    , m_voice(voice)
    , m_kongs(kongs)
    , m_claims(claims)
    , m_eval(steps.parts().hand.SeenCount())
{
}

void AutomaticPlayer::AutoPlay()
{
    const TurnParts& parts = m_steps.parts();
    PlayState& play = parts.play;
    OwnHand& hand = parts.hand;
    bool claimed = false;
    const auto open = [&](int button) {
        return play.OperationOffer[button] == Offered && !play.Answered && !claimed;
    };
    const auto answer = [&] {
        play.Answered = true;
        claimed = true;
    };
    // A claim that found nothing to claim with sent nothing: the move goes
    // on as without it, or the turn would wait for ever.
    const auto unanswer = [&] {
        play.Answered = false;
        claimed = false;
    };

    m_steps.ResetClaimControls();
    // Early wins are small; a win the notice calls short of fan is refused.
    if (open(ClaimControls::WinButton) && hand.OperationCount() > EarliestWinAfter && !parts.session.ZhahuShown) {
        answer();
        m_voice.Say(WinVoice);
        hand.UseDesignHandTileSize();
        if (!m_steps.DiscardDue())
            hand.ShowWinningDiscardInRow();
        m_claims.DeclareWin();
    }
    // FindKongCandidates vetoes the kongs of the wild tile alone.
    if (open(ClaimControls::KongButton) && !m_kongs.FindKongCandidates() && HandIsGood()) {
        answer();
        // The search for four equal tiles reads neighbouring slots.
        if (play.KongKinds & KongChoices::ConcealedKongOffer)
            hand.SortAndDrawHand();
        // The choices never list a special tile alone.
        if (!m_kongs.ShowKongChoices())
            unanswer();
    }
    if (open(ClaimControls::PungButton) && ShouldClaim(PungKind, hand.LastDiscardTile())) {
        answer();
        m_voice.Say(PungVoice);
        if (!m_claims.ClaimPung(AiPartner1))
            unanswer();
    }
    if (open(ClaimControls::ChowButton) && ShouldClaim(ChowKind, hand.LastDiscardTile())) {
        answer();
        m_voice.Say(ChowVoice);
        play.ChowChoice[0] = AiPartner1;
        play.ChowChoice[1] = AiPartner2;
        m_claims.ClaimChow(AiPartner1, AiPartner2);
    }
    m_steps.SendPass();
    // A claim waits for the server's confirmation, which opens the next turn.
    if (m_steps.DiscardDue() && !claimed)
        Discard();
    play.OperationOffer.fill(0);
    m_steps.HideZhahu();
}

void AutomaticPlayer::Discard()
{
    OwnHand& hand = m_steps.parts().hand;
    TileCode tile = ChooseDiscard();
    int slot = FirstSlotHolding(tile);
    if (slot < 0) {
        slot = hand.LastConcealedSlot();
        tile = static_cast<TileCode>(hand.SlotTile(slot) & 0xFF);
    }
    hand.SetCanDiscard(false);
    hand.ShowOwnDiscard(hand.SlotImage(slot), tile);
    m_steps.SendDiscard(tile);
    hand.TakeOutOfHand(slot);
}

TileCode AutomaticPlayer::ChooseDiscard()
{
    OwnHand& hand = m_steps.parts().hand;
    const CountRules rules = Rules();
    int best = NoValue;
    int bestSlot = hand.LastConcealedSlot();
    for (int slot = hand.FirstConcealed(); slot <= hand.LastConcealedSlot(); ++slot) {
        const TileCode tile = hand.SlotTile(slot);
        if (!rules.Counts(tile))
            continue;
        const int ownSuit = SuitIndex(tile);
        int total = 0;
        for (int suit = 0; suit < 4; ++suit) {
            if (suit == ownSuit)
                continue;
            CountHand();
            total += m_eval.ScoreSuit(PlainScore, static_cast<uint8_t>(SuitTile(suit, 1)));
        }
        CountHand();
        total += m_eval.ScoreSuit(WithoutTile, static_cast<uint8_t>(tile & 0xFF));
        // Equal totals keep the earlier slot.
        if (total > best) {
            best = total;
            bestSlot = slot;
        }
    }
    return hand.SlotTile(bestSlot);
}

bool AutomaticPlayer::ShouldClaim(int16_t kind, TileCode discard)
{
    const uint8_t tile = static_cast<uint8_t>(discard & 0xFF);
    const int suit = SuitIndex(tile);
    const int rank = Rank(tile);
    // No tile of the hand is of a kind without a rank: nothing to claim with.
    if (rank < 1 || rank > 9)
        return false;
    auto& count = m_eval.AiCount[suit];
    AiPartner1 = 0;
    AiPartner2 = 0;
    int value = NoValue;
    if (kind == ChowKind) {
        std::vector<std::pair<int, int>> pairs;
        if (rank > 2)
            pairs.emplace_back(rank - 2, rank - 1);
        if (rank > 1 && rank < 9)
            pairs.emplace_back(rank - 1, rank + 1);
        if (rank < 8)
            pairs.emplace_back(rank + 1, rank + 2);
        for (const auto& [a, b] : pairs) {
            CountHand();
            if (count[a] < 1 || count[b] < 1)
                continue;
            --count[a];
            --count[b];
            const int v = m_eval.ScoreSuit(ChowScore, tile) + ClaimedMeld;
            if (v > value) {
                value = v;
                AiPartner1 = SuitTile(suit, a);
                AiPartner2 = SuitTile(suit, b);
            }
        }
        for (int16_t* partner : {&AiPartner1, &AiPartner2}) {
            const int slot = FirstSlotHolding(*partner);
            if (slot >= 0)
                *partner = static_cast<int16_t>(slot);
        }
    } else {
        CountHand();
        // A pair made of tiles the count leaves out is no pair to judge by.
        if (count[rank] < 2)
            return false;
        count[rank] -= 2;
        AiPartner1 = SuitTile(suit, rank);
        value = m_eval.ScoreSuit(PungScore, tile) + ClaimedMeld;
    }
    CountHand();
    const int base = m_eval.ScoreSuit(PlainScore, tile);
    return value - base > ClaimGain;
}

bool AutomaticPlayer::HandIsGood()
{
    int total = 0;
    for (int suit = 1; suit < 4; ++suit) {
        CountHand();
        total += m_eval.ScoreSuit(StrengthScore, static_cast<uint8_t>(SuitTile(suit, 1)));
    }
    return total > WeakHand;
}

void AutomaticPlayer::CountHand()
{
    OwnHand& hand = m_steps.parts().hand;
    std::vector<TileCode> tiles;
    for (int slot = hand.FirstConcealed(); slot <= hand.LastConcealedSlot(); ++slot) {
        HandSlot held = hand.Slot(slot);
        held.Tile = static_cast<TileCode>(held.Tile & 0xFF);
        hand.SetSlot(slot, held);
        tiles.push_back(held.Tile);
    }
    m_eval.CountHand(tiles, Rules());
}

CountRules AutomaticPlayer::Rules() const
{
    const OwnHand& hand = m_steps.parts().hand;
    return CountRules{hand.SpecialKongMode(), hand.WildTile(), hand.IndicatorTile(), hand.SecondPiziTile()};
}

int AutomaticPlayer::FirstSlotHolding(TileCode tile) const
{
    const OwnHand& hand = m_steps.parts().hand;
    for (int slot = hand.FirstConcealed(); slot <= hand.LastConcealedSlot(); ++slot) {
        if ((hand.SlotTile(slot) & 0xFF) == tile)
            return slot;
    }
    return -1;
}
