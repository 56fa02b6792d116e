/*
 * Provides the small steps of the player's turn. The pass, discard and operation commands go
 * through the frame sender with the own seat, and every one is dropped with a warning in spectator
 * mode. It also stops the countdown, resets the claim buttons and choices, and hides the zhahu
 * picture. SendPass sends at most once until Answered is cleared.
 */
#include "play/turn_steps.h"

#include "core/countdown_state.h"
#include "core/frame_sender.h"
#include "core/session_state.h"
#include "play/play_state.h"
#include "protocol/frame.h"
#include "table/seams/own_hand.h"
#include "ui/claim_controls.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QLabel>

#include <algorithm>

namespace {

void HideAndDisable(PictureControl& control)
{
    control.hide();
    control.setEnabled(false);
}

} // namespace

TurnSteps::TurnSteps(const TurnParts& parts)
    : m_parts(parts)
{
}

bool TurnSteps::DropsSpectatorMove() const
{
    // The warning is logged on every dropped move.
    if (m_parts.spectatorMode)
        qWarning("a spectator's move for the watched seat is not sent");
    return m_parts.spectatorMode;
}

bool TurnSteps::DiscardDue() const
{
    // A discard is due when the concealed count is 3m + 2, such as 14 or 11. Counts of 0 or 1 give
    // a negative remainder, not 0.
    return (m_parts.hand.ConcealedCount() - 2) % 3 == 0;
}

void TurnSteps::StopTurnCountdown()
{
    // The countdown is reset to CountdownStart so the next turn starts full.
    m_parts.countdown.Countdown = m_parts.session.CountdownStart;
    m_parts.session.TurnCountdownOn = false;
    m_parts.claims.Number->hide();
    m_parts.claims.Time_Img->hide();
}

void TurnSteps::ResetClaimButtons()
{
    for (std::size_t i = 0; i < m_parts.claims.Operation.size(); ++i) {
        PictureControl& button = *m_parts.claims.Operation[i];
        HideAndDisable(button);
        // Each button gets every third entry of OperationPicIds: button 0 gets entry 0 and button
        // 1 gets entry 3.
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.OperationPicIds[3 * i], button);
    }
}

void TurnSteps::ResetClaimControls()
{
    ResetClaimButtons();
    for (PictureControl* choice : m_parts.claims.Gang)
        HideAndDisable(*choice);
    for (PictureControl* choice : m_parts.claims.Chi)
        HideAndDisable(*choice);
}

void TurnSteps::SendPass()
{
    if (m_parts.play.Answered)
        return;
    SendOperation(OperationPass, {});
    // Answered is set even when a spectator's pass is dropped.
    m_parts.play.Answered = true;
}

void TurnSteps::SendDiscard(TileCode tile)
{
    if (DropsSpectatorMove())
        return;
    CommandInfo discard;
    discard.cmd = CmdDiscard;
    discard.Seat = m_parts.hand.OwnSeat();
    // The tile is cut to its low 12 bits, marked with DiscardTileFlag and put in value[3].
    discard.value[3] = static_cast<int16_t>((tile & 0xFFF) | DiscardTileFlag);
    m_parts.sender.SendCommand(discard);
}

void TurnSteps::SendOperation(OperationCode code, const std::array<int16_t, 3>& values)
{
    if (DropsSpectatorMove())
        return;
    CommandInfo operation;
    operation.cmd = CmdOperation;
    operation.Seat = m_parts.hand.OwnSeat();
    operation.value[0] = code;
    // The code goes in value[0] and the three values in value[1..3].
    std::copy(values.begin(), values.end(), operation.value.begin() + 1);
    m_parts.sender.SendCommand(operation);
}

int16_t TurnSteps::ClaimTile(TileCode tile)
{
    // Same 12-bit cut as a discard, marked with ClaimTileFlag instead.
    return static_cast<int16_t>((tile & 0xFFF) | ClaimTileFlag);
}

void TurnSteps::HideZhahu()
{
    // The picture is hidden only when the session says it is shown, and the flag is cleared with
    // it.
    if (!m_parts.session.ZhahuShown)
        return;
    m_parts.zhahu.hide();
    m_parts.session.ZhahuShown = false;
}
