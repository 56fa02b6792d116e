#pragma once

#include <cstdint>

// Per-hand flags of the props plug-in's score and chest screens.
struct PropHostState {
    int16_t PropScoreShown = 0;
    int16_t PropScoreStep = 0;
    int16_t PropShowReset = 0;
    bool PropChestShown = false;
};
