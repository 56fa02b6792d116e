#pragma once

#include <cstdint>

// What the main tick's countdowns ask of the play actions when time runs out.
class TurnMoves {
public:
    virtual ~TurnMoves() = default;
    // 0 an offer or a discard is awaited, 1 answered, 2 a click is being
    // handled, 3 the countdown expired.
    virtual int16_t TurnState() const = 0;
    virtual void SetTurnState(int16_t state) = 0;
    // The own turn ran out with the automatic player in charge.
    virtual void AutoPlay() = 0;
    // The own turn ran out: the simple time-out move.
    virtual void TimeoutPlay() = 0;
    // The 跑 buttons: 0 accept, 1 decline.
    virtual void img_pao_Click(int16_t index) = 0;
    // A key on the table (F1 is 112), as the keyboard shortcuts take it.
    virtual void Pic1_KeyDown(int16_t keyCode, int16_t shift) = 0;
};
