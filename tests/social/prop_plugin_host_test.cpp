#include "social/prop_plugin_host.h"

#include "social/prop_host_state.h"

#include <gtest/gtest.h>

namespace {

// Start-up only forgets that the score screen was shown; every hand starts
// the score and chest screens afresh.
TEST(PropPluginHost, ResetsForgetTheirOwnScreens)
{
    struct Case {
        const char* name;
        void (PropHostSeam::*reset)();
        PropHostState expected;
    };
    const Case cases[] = {
        {"ResetPropScore", &PropHostSeam::ResetPropScore, PropHostState{0, 0, 3, true}},
        {"ResetPropHandFlags", &PropHostSeam::ResetPropHandFlags, PropHostState{0, 0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropHostState state{1, 2, 3, true};
        PropPluginHost host(state);
        PropHostSeam& seam = host;
        (seam.*c.reset)();
        EXPECT_EQ(state.PropScoreShown, c.expected.PropScoreShown);
        EXPECT_EQ(state.PropScoreStep, c.expected.PropScoreStep);
        EXPECT_EQ(state.PropShowReset, c.expected.PropShowReset);
        EXPECT_EQ(state.PropChestShown, c.expected.PropChestShown);
    }
}

} // namespace
