/*
 * Turns the player's mouse into turn actions. Moving over an own hand tile lifts it once the start
 * button is latched and the viewer is no spectator. Pressing a hand tile discards it when both the
 * hand and TurnSteps allow a discard. A right press off the hand, or a right release on either
 * table picture, passes while the pass button shows. Turn state lives in the PlayState reached
 * through TurnSteps::parts.
 */
#include "play/own_hand_input.h"

#include "core/session_state.h"
#include "play/hidden_tile_reveal.h"
#include "play/play_state.h"
#include "play/turn_steps.h"
#include "protocol/launch_line.h"
#include "protocol/run_time_error.h"
#include "table/seams/own_hand.h"
#include "ui/claim_controls.h"
#include "ui/picture_control.h"
#include "ui/table_controls.h"

#include <QtGlobal>

namespace {

// Index into the session's latched buttons that must be set before a tile can be lifted.
constexpr int StartButton = 2;
// Index of the pass button among the claim buttons, in PlayState's order chow, pung, kong, win,
// pass.
constexpr int PassButton = 4;

// An index outside the tile controls throws before any control is touched.
PictureControl& Tile(TableControls& table, int index)
{
    if (index < 0 || index >= TableControls::TileCount)
        throw RunTimeError("tile control index out of range");
    return *table.MJ_Image[index];
}

} // namespace

OwnHandInput::OwnHandInput(TurnSteps& steps, TableControls& table, const LaunchSettings& launch,
                           HiddenTileReveal& reveal)
    : m_steps(steps)
    , m_table(table)
    , m_launch(launch)
    , m_reveal(reveal)
{
}

void OwnHandInput::MJ_Image_MouseMove(int index)
{
    const TurnParts& parts = m_steps.parts();
    PictureControl& tile = Tile(m_table, index);
    // A tile can be lifted only while it stands no more than LiftPixels above the hand row; a tile
    // higher up is left alone.
    const bool mayLift = tile.y() >= parts.hand.HandY() - OwnHand::LiftPixels && !m_launch.SpectatorMode
                         && parts.session.ButtonLatched[StartButton];
    if (!mayLift || !parts.hand.IsHandTileImage(index)) {
        tile.unsetCursor();
        return;
    }
    tile.setCursor(Qt::PointingHandCursor);
    parts.hand.LiftHandTile(index);
}

void OwnHandInput::MJ_Image_MouseDown(int index, Qt::MouseButton button)
{
    const TurnParts& parts = m_steps.parts();
    // After a timeout every press is ignored, the reveal included.
    if (parts.play.TurnState == TurnTimedOut)
        return;
    m_steps.HideZhahu();
    if (!parts.session.LoggedIn)
        return;
    const bool handTile = parts.hand.IsHandTileImage(index);
    if (handTile && parts.hand.CanDiscard()) {
        // Only a hand of 3n + 2 tiles has a tile to give away; anything else
        // would take a tile out of the hand without telling the server.
        if (m_steps.DiscardDue())
            DiscardByHand(index);
        else
            qWarning("a discard with %d concealed tiles is ignored", parts.hand.ConcealedCount());
    } else if (button == Qt::RightButton && !handTile && !parts.claims.Operation[PassButton]->isHidden()) {
        RightClickPass();
    }
    // Reached by every press from a logged-in player, whether or not it discarded or passed.
    m_reveal.RevealClickedTile(index);
}

void OwnHandInput::Pic1_MouseUp(Qt::MouseButton button)
{
    const TurnParts& parts = m_steps.parts();
    if (!parts.session.LoggedIn)
        return;
    // Only an awaited turn may be passed this way; once the turn is handled or answered, the
    // release does nothing.
    if (button != Qt::RightButton || parts.claims.Operation[PassButton]->isHidden()
        || parts.play.TurnState > TurnAwaited)
        return;
    // TurnHandled marks the click as being handled while the pass goes out; TurnAnswered then
    // records the seat's answer.
    parts.play.TurnState = TurnHandled;
    RightClickPass();
    parts.play.TurnState = TurnAnswered;
}

void OwnHandInput::Pic2_MouseUp(Qt::MouseButton button)
{
    // The second table picture passes exactly as the first.
    Pic1_MouseUp(button);
}

void OwnHandInput::DiscardByHand(int index)
{
    const TurnParts& parts = m_steps.parts();
    // The state changes come first. With CanDiscard off, a second press finds no discard allowed,
    // and TimeoutCount restarts at 0 after the player's own move.
    parts.play.TurnState = TurnHandled;
    parts.session.TimeoutCount = 0;
    parts.hand.SetCanDiscard(false);
    m_steps.StopTurnCountdown();
    // Discarding passes an offer still open on the own draw.
    m_steps.SendPass();
    m_steps.ResetClaimButtons();
    // Slot and tile are read before TakeOutOfHand removes the slot.
    const int slot = parts.hand.HandSlotOfImage(index);
    const TileCode tile = parts.hand.SlotTile(slot);
    // Shown before it is sent: a tile the table cannot show is never sent.
    parts.hand.ShowOwnDiscard(index, tile);
    m_steps.SendDiscard(tile);
    parts.hand.TakeOutOfHand(slot);
}

void OwnHandInput::RightClickPass()
{
    // All claim buttons are hidden before the pass is sent.
    HideClaimButtons();
    // On the own draw a discard is still due, so its countdown keeps running.
    if (!m_steps.DiscardDue())
        m_steps.StopTurnCountdown();
    m_steps.SendPass();
    m_steps.ResetClaimButtons();
}

void OwnHandInput::HideClaimButtons()
{
    for (PictureControl* button : m_steps.parts().claims.Operation)
        button->hide();
}
