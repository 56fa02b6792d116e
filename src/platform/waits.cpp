#include "platform/waits.h"

#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace {

// No pause of the program is longer than a day; this keeps the arithmetic
// below in range for any argument.
constexpr float LongestWaitSeconds = 86400.0f;

float ClampSeconds(float seconds)
{
    return std::isnan(seconds) ? 0.0f : std::clamp(seconds, -1.0f, LongestWaitSeconds);
}

} // namespace

void SleepSeconds(Clock& clock, float seconds)
{
    // Whole milliseconds, halves to the even neighbour.
    const long ms = std::lrintf(ClampSeconds(seconds) * 1000.0f);
    clock.sleepMs(ms);
}

void WaitSeconds(Clock& clock, float seconds)
{
    const qint64 start = clock.nowMs();
    const double limitMs = double(ClampSeconds(seconds)) * 1000.0;
    const qint64 deadline = start + static_cast<qint64>(std::floor(limitMs)) + 1;
    while (double(clock.nowMs() - start) <= limitMs)
        clock.processEventsUntil(deadline);
}

void Delay(Clock& clock, int16_t ms)
{
    const qint64 start = clock.nowMs();
    while (start + ms > clock.nowMs())
        clock.processEventsUntil(start + ms);
}
