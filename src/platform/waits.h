#pragma once

#include <cstdint>

class Clock;

// The three ways of waiting on the one UI thread.

// Blocks: no socket events, no timers, no painting.
void SleepSeconds(Clock& clock, float seconds);

// Keeps the window alive: events and other timers run until more than the
// given seconds have passed.
void WaitSeconds(Clock& clock, float seconds);

// A short paced step in milliseconds, processing events meanwhile.
void Delay(Clock& clock, int16_t ms);
