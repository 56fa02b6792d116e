/*
 * Exposes the turn to outside callers. It reads and writes the turn state in TurnSteps' PlayState,
 * runs automatic play and the timeout move, and forwards the pao click and table keys. The timeout
 * move resets claim controls and passes. When a discard is due, it throws out the newest concealed
 * tile as a click would.
 */
#include "play/play_turn_moves.h"

#include "core/seams/table_key_handler.h"
#include "play/automatic_player.h"
#include "play/pao_choice.h"
#include "play/play_state.h"
#include "play/turn_steps.h"
#include "table/seams/own_hand.h"


PlayTurnMoves::PlayTurnMoves(TurnSteps& steps, PaoChoice& pao, AutomaticPlayer& automatic,
                             TableKeyHandler& keys)
    : m_steps(steps)
    , m_pao(pao)
    , m_automatic(automatic)
    , m_keys(keys)
{
}

int16_t PlayTurnMoves::TurnState() const
{
    return m_steps.parts().play.TurnState;
}

void PlayTurnMoves::SetTurnState(int16_t state)
{
    m_steps.parts().play.TurnState = state;
}

void PlayTurnMoves::AutoPlay()
{
    m_automatic.AutoPlay();
}

void PlayTurnMoves::TimeoutPlay()
{
    OwnHand& hand = m_steps.parts().hand;
    m_steps.ResetClaimControls();
    // The pass goes out before any discard, the same order as a discard by hand.
    m_steps.SendPass();
    if (m_steps.DiscardDue()) {
        // The newest tile stands in the last slot: no gap to close, no
        // redraw, and the tile keeps the discard size.
        const int slot = hand.LastConcealedSlot();
        const TileCode tile = hand.SlotTile(slot);
        // CanDiscard is cleared before the tile is shown and sent.
        hand.SetCanDiscard(false);
        hand.ShowOwnDiscard(hand.SlotImage(slot), tile);
        m_steps.SendDiscard(tile);
        // The slot is dropped only after its image and tile have been used.
        hand.DropLastConcealed();
    }
    m_steps.HideZhahu();
}

void PlayTurnMoves::img_pao_Click(int16_t index)
{
    m_pao.img_pao_Click(index);
}

void PlayTurnMoves::Pic1_KeyDown(int16_t keyCode, int16_t shift)
{
    m_keys.Pic1_KeyDown(keyCode, shift);
}
