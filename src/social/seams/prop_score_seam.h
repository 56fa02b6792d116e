#pragma once

#include <QString>

// What the settlement sheet takes of the props plug-in's hand results.
class PropScoreSeam {
public:
    struct SeatScore {
        QString name;      // result lines joined by "|", each ending in a colour
        double coins = 0;  // coins the plug-in adds to the seat's gain
    };
    virtual ~PropScoreSeam() = default;
    // The seat's results; results with a text are used up, together with
    // the chest reward texts.
    virtual SeatScore TakePropScore(int seat) = 0;
    // A result screen of the hand was shown and saved.
    virtual void EndPropScoreStep() = 0;
};
