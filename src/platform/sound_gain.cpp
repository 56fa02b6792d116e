#include "platform/sound_gain.h"

#include <cmath>

float LinearGain(int32_t hundredthsOfDecibel)
{
    if (hundredthsOfDecibel >= 0)
        return 1.0f;
    if (hundredthsOfDecibel <= SilentVolume)
        return 0.0f;
    // A decibel of amplitude is 20·log10(gain); the unit is a hundredth of it.
    return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}
