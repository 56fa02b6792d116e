#pragma once

#include <QColor>

// The name labels of the score sheet (`ID(0..3)`, by relative seat), as the
// win display colours them.
class ScoreNames {
public:
    virtual ~ScoreNames() = default;
    // A seat outside 0..3 is a RunTimeError.
    virtual void SetNameColour(int seat, const QColor& colour) = 0;
};
