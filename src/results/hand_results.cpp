#include "results/hand_results.h"

#include "results/result_state.h"

namespace {

// Only this field of the rows is cleared; the others keep the last hand's
// values until a frame rewrites them.
constexpr int ClearedField = 16;

} // namespace

HandResults::HandResults(ResultState& state)
    : m_state(state)
{
}

void HandResults::ResetHandResults()
{
    for (ResultRow& row : m_state.ResultData)
        row[ClearedField] = 0;
    m_state.HandGain.fill(0);
    m_state.ResultFrameCount = 0;
}
