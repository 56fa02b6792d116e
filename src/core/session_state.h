#pragma once

#include <cstdint>

// Game-wide flags that the dispatcher, the settlement and the link share.
struct SessionState {
    bool InGame = false;           // a hand runs at this table
    bool HoldPlayerLeave = false;  // command-21 frames wait until the settlement ends
    bool LoggedIn = false;
    int16_t TableReset = 0;        // -1 after a reset for a new hand, 0 after leaving
};
