#include "platform/sound_gain.h"

#include <gtest/gtest.h>

namespace {

TEST(LinearGain, HundredthsOfADecibelBecomeAmplitude)
{
    struct Case {
        int32_t volume;
        float gain;
    };
    // Full, the quietest the client's main volume reaches, the effect
    // channels' level, silence, and above full.
    const Case cases[] = {
        {0, 1.0f}, {-3000, 0.0316228f}, {-800, 0.398107f}, {-2000, 0.1f}, {-10000, 0.0f}, {-20000, 0.0f},
        {100, 1.0f}, {-9999, 1.00115e-5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LinearGain(c.volume), c.gain, c.gain * 1e-4f) << c.volume;
}

} // namespace
