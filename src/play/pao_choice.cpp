/*
 * Handles the two pao buttons. A click from a logged-in player ends the choice's countdown and the
 * ready countdown shown for it, sends the answer unless TurnSteps drops the move, then hides and
 * disables both buttons. Moving over a button loads its hover picture, and moving over the table
 * restores each button's own picture.
 */
#include "play/pao_choice.h"

#include "core/countdown_state.h"
#include "core/frame_sender.h"
#include "core/session_state.h"
#include "play/turn_steps.h"
#include "protocol/frame.h"
#include "protocol/run_time_error.h"
#include "table/seams/own_hand.h"
#include "ui/claim_controls.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QLabel>

#include <array>

namespace {

// Index-aligned with img_pao: 0 is accept, 1 is decline.
constexpr std::array<int, 2> ButtonPictures{PaoChoice::AcceptPicture, PaoChoice::DeclinePicture};
constexpr std::array<int, 2> HoverPictures{PaoChoice::AcceptHoverPicture, PaoChoice::DeclineHoverPicture};

} // namespace

PaoChoice::PaoChoice(TurnSteps& steps)
    : m_steps(steps)
{
}

void PaoChoice::img_pao_Click(int16_t index)
{
    const TurnParts& parts = m_steps.parts();
    if (!parts.session.LoggedIn)
        return;
    // The choice's seconds are shown by the ready countdown: both end here.
    parts.countdown.PaoCountdownOn = false;
    parts.claims.Number->hide();
    parts.claims.Time_Img->hide();
    parts.session.ReadyCountdownOn = false;
    if (!m_steps.DropsSpectatorMove()) {
        CommandInfo answer;
        answer.cmd = CmdPaoChoice;
        answer.Seat = parts.hand.OwnSeat();
        // Accept sends 1 in value[3]; any other index sends 0.
        answer.value[3] = index == 0 ? 1 : 0;
        parts.sender.SendCommand(answer);
    }
    // Both buttons go even when no answer was sent.
    for (PictureControl* button : parts.claims.img_pao) {
        button->hide();
        button->setEnabled(false);
    }
}

void PaoChoice::img_pao_MouseMove(int index)
{
    // Throws before any picture is loaded.
    if (index < 0 || index >= static_cast<int>(HoverPictures.size()))
        throw RunTimeError("pao button index out of range");
    const TurnParts& parts = m_steps.parts();
    parts.pictures.LoadGifResource(HoverPictures[index], *parts.claims.img_pao[index]);
}

void PaoChoice::Pic1_MouseMove()
{
    const TurnParts& parts = m_steps.parts();
    for (std::size_t i = 0; i < ButtonPictures.size(); ++i) {
        PictureControl& button = *parts.claims.img_pao[i];
        // Every move over the table lands here; a button already showing its
        // own picture keeps it.
        if (button.resourceId() != ButtonPictures[i])
            parts.pictures.LoadGifResource(ButtonPictures[i], button);
    }
}
