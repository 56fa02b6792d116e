#pragma once

// What the per-hand reset clears of the hand's results: field 16 of every
// result row, the gains and the frame count.
class HandResultsReset {
public:
    virtual ~HandResultsReset() = default;
    virtual void ResetHandResults() = 0;
};
