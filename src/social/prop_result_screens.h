#pragma once

// The screens a hand's end leads to once the props plug-in's results are in.
class PropResultScreens {
public:
    virtual ~PropResultScreens() = default;
    // The settlement sheet of a hand that was won.
    virtual void ShowSettlement() = 0;
    // The drawn hand's score screen with the props results.
    virtual void ShowFinalScoreWithProps() = 0;
    // The plug-in was loaded: the chest images wait hidden and disabled.
    virtual void PrepareTreasureChests() = 0;
    // The treasure chests, when the plug-in offers them.
    virtual void ShowTreasureChests() = 0;
    // The chests' countdown, once per main tick while it runs.
    virtual void RunChestCountdown() = 0;
    // The plug-in went away: the chests, their countdown and count-up go.
    virtual void RemoveTreasureChests() = 0;
};
