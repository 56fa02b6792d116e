#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Game-wide values that the dispatcher, the settlement, the link and the
// table share.
struct SessionState {
    bool InGame = false;           // a hand runs at this table
    bool HoldPlayerLeave = false;  // command-21 frames wait until the settlement ends
    bool LoggedIn = false;
    int16_t TableReset = 0;        // -1 after a reset for a new hand, 0 after leaving

    bool Trustee = false;          // the automatic player moves on time-outs
    int16_t CountdownStart = 8;    // seconds of the turn countdown
    int16_t TimeoutCount = 0;
    bool FirstStart = true;        // the start button shows its first-hand pictures
    bool g_bCanRecon = false;      // a lost connection may be reconnected
    bool Reconnected = false;
    bool TableClosed = false;
    bool BossKey = false;
    bool ZhahuShown = false;

    int16_t OthersSeated = 0;
    int16_t HandOpen = 0;
    int16_t HandNumber = 0;        // hands played at this table
    bool HandActive = false;

    bool TurnCountdownOn = false;
    bool ReadyCountdownOn = false;
    bool ChatAllowed = true;
    int32_t WealthMultiple = 0;    // 0: no wealth multiplier in force
    std::array<int32_t, 4> SeatWealthRate{};
    QString WealthText;            // the multiplier as the settlement prints it
    int16_t DiceMultiple = 0;      // the hand's dice doubling, 0 none

    // Toolbar buttons that ignore clicks until re-armed; 2 is the start button.
    std::array<bool, 9> ButtonLatched{};
    // True while a toolbar button shows its hover picture.
    std::array<bool, 9> ButtonHover{};
    bool SeatingChanged = false;
    bool WindDrawPending = false;
    bool ShuffleEnabled = false;    // the table changes seats at random before the next hand
    bool ShuffleRequested = false;  // the next ready shows the random seat change
    bool Shuffling = false;         // the seat change display runs
    int16_t ShuffleIndex = 0;       // the seat change caption shown next

    // Turn countdown expiries in a row after which the client acts as if F1
    // were pressed; 0 never.
    int16_t TimeoutLimit = 0;
    // Armed at each hand start; the first player leaving of a hand uses it.
    bool PropReinitArmed = false;
};
