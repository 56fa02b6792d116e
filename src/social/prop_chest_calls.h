#pragma once

#include <cstdint>

// What the treasure chest screen asks of the props plug-in's host.
class PropChestCalls {
public:
    virtual ~PropChestCalls() = default;
    // 0 not loaded, -1 not wanted or failed, 1 loaded, 2 loaded with chests.
    virtual int16_t Prop_GameDllState() const = 0;
    // A chest opening begins (true) or ends (false).
    virtual void ShowGif(bool begins) = 0;
    // True at a hand's first deal, false after its results.
    virtual void InitShowNext(bool firstDeal) = 0;
};
