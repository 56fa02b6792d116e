#pragma once

// The props plug-in's displays of a hand.
class PropShowReset {
public:
    virtual ~PropShowReset() = default;
    // Once per hand: the chests and the plug-in's label hidden, the plug-in
    // told a new hand starts, its results of the last hand forgotten.
    virtual void ResetPropShow() = 0;
};
