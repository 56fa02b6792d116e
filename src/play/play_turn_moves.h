#pragma once

#include "core/seams/turn_moves.h"

class AutomaticPlayer;
class TableKeyHandler;
class PaoChoice;
class TurnSteps;

// The moves the countdowns make for the player when time runs out.
class PlayTurnMoves : public TurnMoves {
public:
    // The table's keys are built apart; keys pressed for the player go there.
    PlayTurnMoves(TurnSteps& steps, PaoChoice& pao, AutomaticPlayer& automatic, TableKeyHandler& keys);

    int16_t TurnState() const override;
    void SetTurnState(int16_t state) override;
    void AutoPlay() override;
    void TimeoutPlay() override;
    void img_pao_Click(int16_t index) override;
    void Pic1_KeyDown(int16_t keyCode, int16_t shift) override;

private:
    TurnSteps& m_steps;
    PaoChoice& m_pao;
    AutomaticPlayer& m_automatic;
    TableKeyHandler& m_keys;
};
