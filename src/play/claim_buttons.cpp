/*
 * Carries out the player's clicks on the claim buttons and the chow choices, and the pung, chow
 * and win claims the automatic player makes through the same methods. Operation_Click checks the
 * index, the login, the offer and the turn state, then hands the click to Pung, Kong, Win or Pass,
 * which clear or keep the offers, hide or idle the buttons and move TurnState on. ClaimPung and
 * ClaimChow lay two hand tiles and the discard into the three slots ending at MeldCursor and send
 * the operation through TurnSteps. The shared PlayState fields OperationOffer, TurnState,
 * WinOfferKind, ChowChoice and Answered carry the turn from one click to the next.
 */
#include "play/claim_buttons.h"

#include "core/session_state.h"
#include "play/kong_choices.h"
#include "play/own_voice.h"
#include "play/play_state.h"
#include "play/turn_steps.h"
#include "protocol/run_time_error.h"
#include "protocol/voice_names.h"
#include "table/seams/own_hand.h"
#include "ui/claim_controls.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QWidget>
#include <QtGlobal>

namespace {

// An offer value below this takes no click in Operation_Click.
constexpr int16_t Offered = 2;
// Values of WinOfferKind: a plain win is declared at once, while the two lacking kinds show the
// notice, either alone or with other claims still open.
constexpr int16_t PlainWin = 1;
constexpr int16_t LackingWinAlone = 2;
constexpr int16_t LackingWinWithClaims = 3;
// The claim buttons' pictures are three per button; the first is idle.
constexpr int PicturesPerButton = 3;
// The notice stands this many pixels above the table's centre.
constexpr int ZhahuRaise = 50;

} // namespace

// Only references are kept, so the steps, voice, kong choices and both widgets must outlive this
// object.
ClaimButtons::ClaimButtons(TurnSteps& steps, OwnVoice& voice, KongChoices& kongs, const QWidget& window,
                           const QWidget& table)
    : m_steps(steps)
    , m_voice(voice)
    , m_kongs(kongs)
    , m_window(window)
    , m_table(table)
{
}

void ClaimButtons::Operation_Click(int index)
{
    const TurnParts& parts = m_steps.parts();
    // An index outside the buttons throws instead of returning quietly.
    if (index < 0 || index >= static_cast<int>(parts.claims.Operation.size()))
        throw RunTimeError("claim button index out of range");
    PlayState& play = parts.play;
    // A TurnState beyond TurnAwaited means the turn was already handled or is over, so a repeat
    // click on any button does nothing.
    if (!parts.session.LoggedIn || play.OperationOffer[index] < Offered || play.TurnState > TurnAwaited)
        return;
    // A pung the hand cannot make leaves the offer as it stands, still to be
    // passed by the player or by the countdown.
    if (index == ClaimControls::PungButton && PungPairSlot(parts.hand.LastDiscardTile()) < 0) {
        qWarning("no pair of tile %d for the pung button", parts.hand.LastDiscardTile() & 0xFF);
        return;
    }
    // Marked handled first, so the check above turns away further clicks unless Win sets
    // TurnAwaited again.
    play.TurnState = TurnHandled;
    MakeIdle(index);
    // A flagged win leaves the countdown to the discard or the other claims.
    if (index < ClaimControls::WinButton || (index == ClaimControls::WinButton && play.WinOfferKind < LackingWinAlone))
        m_steps.StopTurnCountdown();
    parts.hand.UseHandTileSize();
    // A click the player made resets TimeoutCount to zero.
    parts.session.TimeoutCount = 0;
    switch (index) {
    case ClaimControls::PungButton:
        Pung();
        break;
    case ClaimControls::KongButton:
        Kong();
        break;
    case ClaimControls::WinButton:
        Win();
        break;
    case ClaimControls::PassButton:
        Pass();
        break;
    default:
        // The chow is never offered.
        break;
    }
}

void ClaimButtons::Pung()
{
    const TurnParts& parts = m_steps.parts();
    parts.play.OperationOffer.fill(0);
    m_steps.HideZhahu();
    parts.hand.SetCanDiscard(false);
    for (PictureControl* button : parts.claims.Operation)
        button->hide();
    m_voice.Say(PungVoice);
    ClaimPung(parts.hand.LastDiscardTile());
    for (int button = ClaimControls::PungButton; button <= ClaimControls::PassButton; ++button)
        MakeIdle(button);
    parts.play.TurnState = TurnAnswered;
}

void ClaimButtons::Kong()
{
    const TurnParts& parts = m_steps.parts();
    parts.play.OperationOffer.fill(0);
    m_steps.HideZhahu();
    parts.hand.SetCanDiscard(false);
    // The kong button stays in view, idle, under the choices.
    for (int button : {ClaimControls::ChowButton, ClaimControls::PungButton, ClaimControls::WinButton,
                       ClaimControls::PassButton})
        parts.claims.Operation[button]->hide();
    // The search for four equal tiles reads neighbouring slots.
    if (parts.play.KongKinds & KongChoices::ConcealedKongOffer)
        parts.hand.SortAndDrawHand();
    m_kongs.ShowKongChoices();
    for (int button = ClaimControls::PungButton; button <= ClaimControls::PassButton; ++button)
        MakeIdle(button);
    parts.play.TurnState = TurnAnswered;
}

void ClaimButtons::Win()
{
    const TurnParts& parts = m_steps.parts();
    PlayState& play = parts.play;
    parts.hand.SetCanDiscard(false);
    switch (play.WinOfferKind) {
    case PlainWin:
        play.OperationOffer.fill(0);
        DeclareWin();
        m_voice.Say(WinVoice);
        for (PictureControl* button : parts.claims.Operation)
            button->hide();
        break;
    case LackingWinAlone:
        play.OperationOffer.fill(0);
        for (PictureControl* button : parts.claims.Operation)
            button->hide();
        // On the own draw the hand must still discard, within the countdown.
        if (!m_steps.DiscardDue()) {
            m_steps.StopTurnCountdown();
        } else {
            parts.hand.SetCanDiscard(true);
            // TurnAwaited reopens the turn that Operation_Click marked handled, so the hand can
            // still discard within the countdown.
            play.TurnState = TurnAwaited;
        }
        m_steps.SendPass();
        ShowZhahu();
        break;
    case LackingWinWithClaims:
        play.OperationOffer[ClaimControls::WinButton] = 0;
        MakeIdle(ClaimControls::WinButton);
        if (m_steps.DiscardDue())
            parts.hand.SetCanDiscard(true);
        // The other offered claims stay open.
        play.TurnState = TurnAwaited;
        ShowZhahu();
        break;
    default:
        break;
    }
    // For a plain win, or a kind of 0, every button from Chow to Pass goes idle; the lacking kinds
    // leave the buttons as their case set them.
    if (play.WinOfferKind < LackingWinAlone) {
        for (int button = ClaimControls::ChowButton; button <= ClaimControls::PassButton; ++button)
            MakeIdle(button);
    }
    // Cleared, so a later Win call without a new offer falls to the default case and does nothing.
    play.WinOfferKind = 0;
}

void ClaimButtons::Pass()
{
    const TurnParts& parts = m_steps.parts();
    for (PictureControl* button : parts.claims.Operation)
        button->hide();
    m_steps.HideZhahu();
    // On the own draw a discard is still due, so its countdown keeps running.
    if (!m_steps.DiscardDue())
        m_steps.StopTurnCountdown();
    // The pass goes out even when a discard is still due; the discard is made separately.
    m_steps.SendPass();
    m_steps.ResetClaimButtons();
    parts.play.TurnState = TurnAnswered;
}

void ClaimButtons::Chi_Click(int index)
{
    const TurnParts& parts = m_steps.parts();
    if (index < 0 || index >= static_cast<int>(parts.claims.Chi.size()))
        throw RunTimeError("chow choice index out of range");
    PlayState& play = parts.play;
    if (!parts.session.LoggedIn || play.TurnState == TurnTimedOut)
        return;
    m_steps.StopTurnCountdown();
    // Pair k of the choices is entries 2k and 2k + 1.
    const int pair = index - index % 2;
    const int16_t slotA = play.ChowChoice[pair];
    const int16_t slotB = play.ChowChoice[pair + 1];
    // Copied to entries 0 and 1, where the automatic player also puts the pair it chose.
    play.ChowChoice[0] = slotA;
    play.ChowChoice[1] = slotB;
    ClaimChow(slotA, slotB);
    for (PictureControl* choice : parts.claims.Chi) {
        choice->setEnabled(false);
        choice->hide();
    }
    parts.claims.Operation[ClaimControls::ChowButton]->hide();
}

int ClaimButtons::PungPairSlot(TileCode tile) const
{
    const OwnHand& hand = m_steps.parts().hand;
    const TileCode code = static_cast<TileCode>(tile & 0xFF);
    const int first = hand.FirstConcealed();
    const int last = first + hand.ConcealedCount() - 1;
    // Only neighbouring slots are compared, so the pair is found only in a sorted hand; with first
    // 0 and five concealed tiles, k runs from 0 to 3, and with fewer than two tiles the loop never
    // runs and -1 comes back.
    for (int k = first; k < last; ++k) {
        if (hand.SlotTile(k) == code && hand.SlotTile(k + 1) == code)
            return k;
    }
    return -1;
}

bool ClaimButtons::ClaimPung(TileCode tile)
{
    const TurnParts& parts = m_steps.parts();
    OwnHand& hand = parts.hand;
    const TileCode code = static_cast<TileCode>(tile & 0xFF);
    const int pair = PungPairSlot(code);
    // The server offers a pung only on a pair; anything else would claim
    // with tiles the hand does not hold.
    if (pair < 0) {
        qWarning("no pair of tile %d to claim a pung with", code);
        return false;
    }
    // The meld fills the three slots from MeldCursor - 2: with MeldCursor 5 that is slots 3 and 4
    // for the pair and slot 5 for the last discard.
    const int meld = hand.MeldCursor() - 2;
    HandSlot a = hand.Slot(pair);
    HandSlot b = hand.Slot(pair + 1);
    a.Status = SlotPung;
    b.Status = SlotPung;
    hand.SetSlot(meld, a);
    hand.SetSlot(meld + 1, b);
    hand.SetSlot(meld + 2, HandSlot{SlotPung, code, hand.LastDiscardImage()});
    // The server gets the same claim value three times, once per tile of the pung.
    const int16_t claimed = TurnSteps::ClaimTile(hand.SlotTile(meld));
    m_steps.SendOperation(OperationPung, {claimed, claimed, claimed});
    // Answered is set only after the operation has been sent, so a pung with no pair leaves it
    // untouched.
    parts.play.Answered = true;
    return true;
}

void ClaimButtons::ClaimChow(int slotA, int slotB)
{
    const TurnParts& parts = m_steps.parts();
    OwnHand& hand = parts.hand;
    const int meld = hand.MeldCursor() - 2;
    HandSlot a = hand.Slot(slotA);
    HandSlot b = hand.Slot(slotB);
    a.Status = SlotChow;
    b.Status = SlotChow;
    hand.SetSlot(meld, a);
    hand.SetSlot(meld + 1, b);
    hand.SetSlot(meld + 2, HandSlot{SlotChow, hand.LastDiscardTile(), hand.LastDiscardImage()});
    // Each tile goes through ClaimTile in slot order, so the two hand tiles come first and the
    // discard last.
    std::array<int16_t, 3> tiles{};
    for (int k = 0; k < 3; ++k)
        tiles[k] = TurnSteps::ClaimTile(hand.SlotTile(meld + k));
    m_steps.SendOperation(OperationChow, tiles);
    parts.play.Answered = true;
}

void ClaimButtons::DeclareWin()
{
    // A win carries no tiles, so all three values are zero.
    m_steps.SendOperation(OperationWin, {0, 0, 0});
}

void ClaimButtons::MakeIdle(int button)
{
    const TurnParts& parts = m_steps.parts();
    PictureControl& control = *parts.claims.Operation[button];
    // Each button's idle picture is the first of its three, so button 2 loads picture 6.
    parts.pictures.LoadGifResource(parts.pictureIds.OperationPicIds[PicturesPerButton * button], control);
    control.setEnabled(false);
}

// Centred over the table, a little above its middle, on top of every window;
// a minimised or maximised table window goes without it.
void ClaimButtons::ShowZhahu()
{
    if (m_window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    QWidget& notice = m_steps.parts().zhahu;
    // The flag is set only when missing, because changing window flags in Qt hides the widget; the
    // show() below brings it back.
    if (!notice.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        notice.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const QPoint place = m_window.pos();
    // Example: a table 800 by 600, a notice 200 by 100 and the window at (10, 20) give x = 300 +
    // 10 = 310 and y = 250 + 20 - 50 = 220.
    notice.move(qRound((m_table.width() - notice.width()) / 2.0) + place.x(),
                qRound((m_table.height() - notice.height()) / 2.0) + place.y() - ZhahuRaise);
    notice.show();
    notice.raise();
}
