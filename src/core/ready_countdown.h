#pragma once

#include <cstdint>

struct ClaimControls;
struct CountdownState;
struct SessionState;

// The ready countdown after a hand: the seconds show green over the clock and
// the main tick counts them down once a second. The clock is not stamped
// here: the first second is counted on the first tick after the start, so
// the ready message goes out `seconds` seconds later, not one more.
void StartReadyCountdown(SessionState& session, CountdownState& countdown, ClaimControls& claims, int16_t seconds);
