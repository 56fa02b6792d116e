#pragma once

#include "protocol/tiles.h"

#include <cstdint>

class KongChoices;
class OwnVoice;
class QWidget;
class TurnSteps;

// The claim buttons and the chow choices: each turns the player's choice of
// an offer into the claim the server decides on. The claimed tiles are
// copied into the meld slots at once; the meld is laid when the server
// confirms it.
class ClaimButtons {
public:
    // window: the main window, whose place the not-enough-fan notice takes
    // its own from; table: the table picture it is centred over.
    ClaimButtons(TurnSteps& steps, OwnVoice& voice, KongChoices& kongs, const QWidget& window, const QWidget& table);

    // 0 chow, 1 pung, 2 kong, 3 win, 4 pass.
    void Operation_Click(int index);
    void Chi_Click(int index);

    // A pung of the last discard with the hand's first pair of the tile (its
    // low byte); without such a pair nothing is claimed and it returns false.
    bool ClaimPung(TileCode tile);
    // A chow of the last discard with the tiles of two own hand slots.
    void ClaimChow(int slotA, int slotB);
    // Leaves the offer unanswered: the server's reply ends the turn.
    void DeclareWin();

private:
    // The first concealed slot of a pair of the tile (its low byte), or -1.
    int PungPairSlot(TileCode tile) const;
    void Pung();
    void Kong();
    void Win();
    void Pass();
    // The button's idle picture, disabled.
    void MakeIdle(int button);
    void ShowZhahu();

    TurnSteps& m_steps;
    OwnVoice& m_voice;
    KongChoices& m_kongs;
    const QWidget& m_window;
    const QWidget& m_table;
};
