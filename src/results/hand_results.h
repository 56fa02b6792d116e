#pragma once

#include "results/seams/hand_results_reset.h"

struct ResultState;

// The result table's part of the per-hand reset.
class HandResults : public HandResultsReset {
public:
    explicit HandResults(ResultState& state);
    void ResetHandResults() override;

private:
    ResultState& m_state;
};
