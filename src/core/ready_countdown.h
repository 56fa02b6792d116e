#pragma once

#include <QtGlobal>

#include <cstdint>

struct ClaimControls;
struct CountdownState;
struct SessionState;

// The ready countdown after a hand: the seconds show green over the clock and
// the main tick counts them down from nowMs, once a second.
void StartReadyCountdown(SessionState& session, CountdownState& countdown, ClaimControls& claims, qint64 nowMs,
                         int16_t seconds);
