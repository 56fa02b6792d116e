#pragma once

#include <cstdint>

// The linear gain of a volume in hundredths of a decibel (0 full, negative
// quieter): 10^(v/2000). Above 0 is full; at or below SilentVolume nothing
// is heard.
constexpr int32_t SilentVolume = -10000;
float LinearGain(int32_t hundredthsOfDecibel);
