/*
 * Searches the own hand for the kongs the server's offer word allows, and sends the chosen kong
 * claim. ShowKongChoices and FindKongCandidates fill play.KongCandidate with hand slots, or with
 * the four-winds code. ShowKongChoices either claims a lone candidate at once or shows choice
 * pictures. Clicking a picture runs Gang_Click, which works the kind out again from the hand.
 * Every claim copies its group into the meld slots at MeldCursor - 2, sends the operation through
 * TurnSteps and marks the offer answered.
 */
#include "play/kong_choices.h"

#include "core/countdown_state.h"
#include "core/session_state.h"
#include "play/own_voice.h"
#include "play/play_state.h"
#include "play/turn_steps.h"
#include "protocol/run_time_error.h"
#include "protocol/voice_names.h"
#include "table/seams/own_hand.h"
#include "ui/claim_controls.h"
#include "ui/countdown_display.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QColor>
#include <QLabel>

#include <algorithm>
#include <array>

namespace {

constexpr TileCode East = 0x11;
constexpr TileCode South = 0x12;
constexpr TileCode West = 0x13;
constexpr TileCode North = 0x14;
// The order matters: ClaimFourWinds gathers South, West and North after East in this order.
constexpr std::array<TileCode, 4> Winds{East, South, West, North};

// The own melds stand three slots each from slot 1.
constexpr int FirstMeldSlot = 1;
// Each laid meld takes three slots, so laid melds start at slots 1, 4, 7 and so on.
constexpr int MeldSlots = 3;

// The choice pictures stand at 0.8 of a hand tile.
constexpr double ChoiceScale = 0.8;

} // namespace

KongChoices::KongChoices(TurnSteps& steps, OwnVoice& voice)
    : m_steps(steps)
    , m_voice(voice)
{
}

bool KongChoices::ShowKongChoices()
{
    const TurnParts& parts = m_steps.parts();
    OwnHand& hand = parts.hand;
    PlayState& play = parts.play;
    const int first = hand.FirstConcealed();
    const int end = ConcealedEnd();
    int count = 0;
    KongKind firstKind = KongKind::Concealed;
    // Records a candidate and loads its picture into the choice control of the same index. The
    // kind of candidate 0 is kept because a lone or timed-out claim is made without asking the
    // hand again.
    const auto add = [&](int16_t candidate, const QString& picture, KongKind kind) {
        if (count >= static_cast<int>(parts.claims.Gang.size()))
            throw RunTimeError("more kong candidates than choice pictures");
        play.KongCandidate[count] = candidate;
        parts.pictures.LoadGifResource(picture, *parts.claims.Gang[count]);
        if (count == 0)
            firstKind = kind;
        ++count;
    };
    const auto addSlot = [&](int slot, KongKind kind) {
        const int picture = LargeFacePictureIndex(hand.SlotTile(slot));
        if (picture < 0 || picture >= TilePictureCount)
            throw RunTimeError("kong candidate is no tile");
        add(static_cast<int16_t>(slot), parts.pictureIds.TilePicIds[picture], kind);
    };

    // Special tiles declared alone are the automatic player's concern.
    if (play.KongKinds & OneTileKongOffer) {
        for (int slot : PungFourths())
            addSlot(slot, KongKind::OneTile);
    }
    if (play.KongKinds & ExposedKongOffer) {
        // Only the first slot whose tile, and the tile two slots on, both match the last discard
        // becomes the exposed candidate.
        const TileCode discard = hand.LastDiscardTile();
        for (int j = first; j <= end - 3; ++j) {
            if (hand.SlotTile(j) == discard && hand.SlotTile(j + 2) == discard) {
                addSlot(j, KongKind::Exposed);
                break;
            }
        }
    }
    if (play.KongKinds & ConcealedKongOffer) {
        // Each slot whose tile equals the one three slots on is a candidate, except the second
        // special tile, the indicator and the wild tile.
        for (int j = first; j <= end - 4; ++j) {
            const TileCode tile = hand.SlotTile(j);
            if (tile == hand.SlotTile(j + 3) && tile != hand.SecondPiziTile() && tile != hand.IndicatorTile()
                && tile != hand.WildTile())
                addSlot(j, KongKind::Concealed);
        }
        const bool allWinds =
            std::all_of(Winds.begin(), Winds.end(), [this](TileCode wind) { return FirstHolding(wind) >= 0; });
        // The candidate is the set code, not a slot, and it needs both the play state's permission
        // and every wind in the concealed hand.
        if (play.FourWindsKong && allWinds)
            add(FourWindsSetCode, QString::number(FourWindsPicture), KongKind::Concealed);
    }

    // On a timed-out turn the first candidate is claimed with no voice and no pictures.
    if (play.TurnState == TurnTimedOut) {
        if (count > 0)
            Claim(firstKind, play.KongCandidate[0]);
        return count > 0;
    }
    // A single candidate needs no choice: the kong button is hidden and the claim and its call
    // follow at once.
    if (count == 1) {
        parts.claims.Operation[ClaimControls::KongButton]->hide();
        Claim(firstKind, play.KongCandidate[0]);
        SayKong(firstKind, play.KongCandidate[0]);
        return true;
    }
    ShowChoices(count);
    return count > 0;
}

void KongChoices::ShowChoices(int count)
{
    const TurnParts& parts = m_steps.parts();
    ClaimControls& claims = parts.claims;
    for (int button : {ClaimControls::ChowButton, ClaimControls::PungButton, ClaimControls::WinButton,
                       ClaimControls::PassButton})
        claims.Operation[button]->hide();
    const QSize tile = parts.hand.OwnTileSize();
    const double height = ChoiceScale * tile.height();
    const double width = ChoiceScale * tile.width();
    const double bottom = claims.Operation[ClaimControls::ChowButton]->exactGeometry().top();
    const double left = claims.Operation[ClaimControls::WinButton]->exactGeometry().left();
    // Example: an own tile 100 high gives choices 80 high, each 64 above the one before, so
    // neighbours overlap by 16 and each later one is raised over it.
    for (int k = 0; k < count; ++k) {
        PictureControl& choice = *claims.Gang[k];
        // Each choice stands 0.8 of its own height above the one before.
        choice.setExactGeometry(QRectF(left, bottom - ChoiceScale * height * k, width, height));
        choice.show();
        choice.raise();
        choice.setEnabled(true);
    }
    // Half a turn to pick.
    parts.countdown.Countdown = static_cast<int16_t>(parts.session.CountdownStart / 2);
    parts.session.TurnCountdownOn = true;
    ShowCountdownNumber(claims, parts.countdown.Countdown, CountdownGreen);
    claims.Number->raise();
    claims.Time_Img->raise();
}

void KongChoices::Gang_Click(int index)
{
    const TurnParts& parts = m_steps.parts();
    if (index < 0 || index >= static_cast<int>(parts.claims.Gang.size()))
        throw RunTimeError("kong choice index out of range");
    PlayState& play = parts.play;
    // A click after the turn timed out, or while logged out, is dropped before anything is hidden.
    if (play.TurnState == TurnTimedOut || !parts.session.LoggedIn)
        return;
    m_steps.StopTurnCountdown();
    for (PictureControl* choice : parts.claims.Gang) {
        choice->setEnabled(false);
        choice->hide();
    }
    for (PictureControl* button : parts.claims.Operation)
        button->hide();

    const int16_t candidate = play.KongCandidate[index];
    // The four-winds code is no slot, so it skips the hand checks below.
    if (candidate == FourWindsSetCode) {
        m_voice.Say(KongVoice);
        play.KongCandidate[0] = candidate;
        ClaimConcealedKong(candidate);
        return;
    }
    OwnHand& hand = parts.hand;
    const int end = ConcealedEnd();
    const auto claim = [&](KongKind kind) {
        play.KongCandidate[0] = candidate;
        Claim(kind, candidate);
    };
    // The kind is worked out from the hand in the order one-tile, concealed, exposed, which
    // differs from the order the candidates were listed in.
    if (play.KongKinds & OneTileKongOffer) {
        const TileCode tile = hand.SlotTile(candidate);
        m_voice.Say(OneTileKongVoice(tile));
        if (IsSpecialTile(tile) || tile == hand.WildTile()) {
            claim(KongKind::OneTile);
            return;
        }
        // A tile with an equal neighbour belongs to a group, not to a pung.
        bool single = false;
        // The next concealed slot decides; the last slot, having none, looks at the one before.
        // Example: candidate 6 holding the same tile as slot 7 is not single, so the concealed and
        // exposed checks run next.
        if (candidate + 1 < end)
            single = hand.SlotTile(candidate + 1) != tile;
        else if (candidate == end - 1)
            single = hand.SlotTile(candidate - 1) != tile;
        if (single) {
            claim(KongKind::OneTile);
            return;
        }
    }
    if (candidate + 3 < end && (play.KongKinds & ConcealedKongOffer)
        && hand.SlotTile(candidate) == hand.SlotTile(candidate + 3)) {
        m_voice.Say(KongVoice);
        claim(KongKind::Concealed);
        return;
    }
    // When no check holds, nothing is claimed and the choices stay hidden.
    if (candidate + 2 < end && (play.KongKinds & ExposedKongOffer)
        && hand.SlotTile(candidate) == hand.SlotTile(candidate + 2)) {
        m_voice.Say(KongVoice);
        claim(KongKind::Exposed);
    }
}

// Counts the wild tiles, refuses hands with fewer than six concealed tiles, and lists candidates
// in KongCandidate. Example: one wild tile and no other candidate gives true; with two wild tiles
// it gives false even then.
bool KongChoices::FindKongCandidates()
{
    const TurnParts& parts = m_steps.parts();
    OwnHand& hand = parts.hand;
    PlayState& play = parts.play;
    const int first = hand.FirstConcealed();
    const int end = ConcealedEnd();
    int wilds = 0;
    for (int k = first; k < end; ++k) {
        if (hand.SlotTile(k) == hand.WildTile())
            ++wilds;
    }
    if (hand.ConcealedCount() < 6)
        return false;

    int count = 0;
    const auto add = [&](int slot) {
        // FirstHolding's -1 is skipped, so a special tile not in the hand adds nothing.
        if (slot < 0)
            return;
        if (count >= static_cast<int>(play.KongCandidate.size()))
            throw RunTimeError("more kong candidates than the list holds");
        play.KongCandidate[count++] = static_cast<int16_t>(slot);
    };
    if (play.KongKinds & OneTileKongOffer) {
        // Mode 2 lists the red dragon, and mode 3 the second special tile and the indicator, ahead
        // of the pungs' fourth tiles.
        if (hand.SpecialKongMode() == 2) {
            add(FirstHolding(RedDragon));
        } else if (hand.SpecialKongMode() == 3) {
            add(FirstHolding(hand.SecondPiziTile()));
            add(FirstHolding(hand.IndicatorTile()));
        }
        for (int slot : PungFourths())
            add(slot);
    }
    if (play.KongKinds & ExposedKongOffer) {
        const TileCode discard = hand.LastDiscardTile();
        for (int j = first; j <= end - 3; ++j) {
            if (hand.SlotTile(j) == discard && hand.SlotTile(j + 2) == discard) {
                add(j);
                break;
            }
        }
    }
    if (play.KongKinds & ConcealedKongOffer) {
        // Unlike ShowKongChoices, special and wild tiles are not excluded here.
        for (int j = first; j <= end - 4; ++j) {
            if (hand.SlotTile(j) == hand.SlotTile(j + 3))
                add(j);
        }
    }
    bool onlyWild = false;
    // The wild tile is listed last, so it is the only candidate exactly when the count is one
    // after it.
    if (play.KongKinds & OneTileKongOffer) {
        const int wild = FirstHolding(hand.WildTile());
        add(wild);
        onlyWild = wild >= 0 && count == 1;
    }
    return onlyWild && wilds < 2;
}

void KongChoices::ClaimExposedKong(int slot)
{
    CopyIntoMeld(slot, 3, SlotExposedKong);
    // The tile is read back from the first meld slot the group was just copied to.
    const int16_t tile = TurnSteps::ClaimTile(m_steps.parts().hand.SlotTile(m_steps.parts().hand.MeldCursor() - 2));
    m_steps.SendOperation(OperationExposedKong, {tile, tile, tile});
    m_steps.parts().play.Answered = true;
}

void KongChoices::ClaimConcealedKong(int slot)
{
    if (slot == FourWindsSetCode) {
        ClaimFourWinds();
        return;
    }
    CopyIntoMeld(slot, 3, SlotConcealedKong);
    const int16_t tile = TurnSteps::ClaimTile(m_steps.parts().hand.SlotTile(slot));
    m_steps.SendOperation(OperationConcealedKong, {tile, tile, tile});
    m_steps.parts().play.Answered = true;
}

void KongChoices::ClaimOneTileKong(int slot)
{
    CopyIntoMeld(slot, 1, SlotOneTileKong);
    const TurnParts& parts = m_steps.parts();
    const int16_t tile = TurnSteps::ClaimTile(parts.hand.SlotTile(parts.hand.MeldCursor() - 2));
    // Only the third tile field carries the tile; the first two are 0.
    m_steps.SendOperation(OperationOneTileKong, {0, 0, tile});
    parts.play.Answered = true;
}

// The winds are brought together after the lowest East before they are
// copied, so the meld slots hold East, South and West.
void KongChoices::ClaimFourWinds()
{
    OwnHand& hand = m_steps.parts().hand;
    const int first = hand.FirstConcealed();
    const int end = ConcealedEnd();
    const int east = FirstHolding(East);
    if (east < 0)
        throw RunTimeError("the four winds are not in the hand");
    // Example: with East at slot 4 and South at slot 9, slot 5's code goes to slot 9 and South's
    // code to slot 5; West and North then go to slots 6 and 7 the same way.
    for (int k = 1; k < static_cast<int>(Winds.size()); ++k) {
        const int from = FirstHolding(Winds[k]);
        if (from < 0)
            throw RunTimeError("the four winds are not in the hand");
        // Only the codes change places; each slot keeps its control.
        HandSlot to = hand.Slot(east + k);
        HandSlot held = hand.Slot(from);
        std::swap(to.Tile, held.Tile);
        hand.SetSlot(east + k, to);
        hand.SetSlot(from, held);
    }
    // All concealed slots are redrawn, not only the swapped ones.
    for (int k = first; k < end; ++k) {
        const HandSlot slot = hand.Slot(k);
        hand.SetTileImage(slot.ImageIndex, LargeFacePictureIndex(slot.Tile));
    }
    CopyIntoMeld(east, 3, SlotConcealedKong);
    m_steps.SendOperation(OperationConcealedKong, {FourWindsSetCode, FourWindsSetCode, FourWindsSetCode});
    m_steps.parts().play.Answered = true;
}

void KongChoices::Claim(KongKind kind, int slot)
{
    switch (kind) {
    case KongKind::OneTile:
        ClaimOneTileKong(slot);
        break;
    case KongKind::Exposed:
        ClaimExposedKong(slot);
        break;
    case KongKind::Concealed:
        ClaimConcealedKong(slot);
        break;
    }
}

void KongChoices::SayKong(KongKind kind, int slot)
{
    if (kind == KongKind::OneTile)
        m_voice.Say(OneTileKongVoice(m_steps.parts().hand.SlotTile(slot)));
    else
        m_voice.Say(KongVoice);
}

// Special tiles and the wild tile have their own calls, chosen by whether any meld is exposed;
// when none is, both use the concealed special call.
const char* KongChoices::OneTileKongVoice(TileCode tile) const
{
    const OwnHand& hand = m_steps.parts().hand;
    const bool exposed = hand.HasExposedMeld();
    if (IsSpecialTile(tile))
        return exposed ? SpecialKongVoice : SpecialKongConcealedVoice;
    if (tile == hand.WildTile())
        return exposed ? WildKongVoice : SpecialKongConcealedVoice;
    return KongVoice;
}

bool KongChoices::IsSpecialTile(TileCode tile) const
{
    const OwnHand& hand = m_steps.parts().hand;
    return hand.SpecialKongMode() == 3 && (tile == hand.IndicatorTile() || tile == hand.SecondPiziTile());
}

std::vector<int> KongChoices::PungFourths() const
{
    const OwnHand& hand = m_steps.parts().hand;
    std::vector<int> fourths;
    // Melds lie below the meld cursor's last three slots.
    for (int meld = FirstMeldSlot; meld <= hand.MeldCursor() - 5; meld += MeldSlots) {
        const HandSlot slot = hand.Slot(meld);
        // Only pungs can take a fourth tile; melds with other statuses are passed over.
        if (slot.Status != SlotPung)
            continue;
        const int fourth = FirstHolding(slot.Tile);
        if (fourth >= 0)
            fourths.push_back(fourth);
    }
    return fourths;
}

int KongChoices::FirstHolding(TileCode tile) const
{
    const OwnHand& hand = m_steps.parts().hand;
    for (int k = hand.FirstConcealed(); k < ConcealedEnd(); ++k) {
        if (hand.SlotTile(k) == tile)
            return k;
    }
    return -1;
}

void KongChoices::CopyIntoMeld(int first, int count, int16_t status)
{
    OwnHand& hand = m_steps.parts().hand;
    // Each source slot is read by value, given the status and written to the meld slot; the source
    // slot is not rewritten here.
    const int meld = hand.MeldCursor() - 2;
    for (int k = 0; k < count; ++k) {
        HandSlot slot = hand.Slot(first + k);
        slot.Status = status;
        hand.SetSlot(meld + k, slot);
    }
}

int KongChoices::ConcealedEnd() const
{
    const OwnHand& hand = m_steps.parts().hand;
    return hand.FirstConcealed() + hand.ConcealedCount();
}
