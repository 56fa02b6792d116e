#pragma once

#include <cstdint>

// The props plug-in as the host keeps it: its state and the per-hand flags
// of its score and chest screens.
struct PropHostState {
    // 0 not loaded, -1 not wanted or failed, 1 loaded, 2 loaded with chests.
    int16_t Prop_GameDllState = 0;
    bool PropReady = false;        // loading succeeded
    bool PropResultReady = false;  // the hand's props results can be fetched

    int16_t PropScoreShown = 0;
    int16_t PropScoreStep = 0;
    int16_t PropShowReset = 0;
    bool PropChestShown = false;
};
