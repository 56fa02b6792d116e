#pragma once

#include "protocol/run_time_error.h"

#include <QtGlobal>

// Runs one step of a display whose steps go on when one fails: a step that
// meets an index or picture it cannot use is left out, with a log line, and
// the caller goes on with the next.
template <typename Step>
void SkippingOnError(const char* what, Step&& step)
{
    try {
        step();
    } catch (const RunTimeError& error) {
        qWarning("spectator view: %s skipped: %s", what, error.what());
    }
}
