#pragma once

#include <cstdint>

class TurnSteps;

// The two "跑" buttons: the player's answer to the server's choice, and the
// buttons' hover pictures.
class PaoChoice {
public:
    static constexpr int AcceptPicture = 889;
    static constexpr int DeclinePicture = 890;
    static constexpr int AcceptHoverPicture = 892;
    static constexpr int DeclineHoverPicture = 891;

    explicit PaoChoice(TurnSteps& steps);

    // 0 accepts; 1, or any other index, declines.
    void img_pao_Click(int16_t index);
    void img_pao_MouseMove(int index);
    // The pointer left the buttons for the table: their own pictures again.
    void Pic1_MouseMove();

private:
    TurnSteps& m_steps;
};
