/*
 * Ends a wait with ProgramEnded once the clock is halted.
 */
#include "platform/clock.h"

#include "platform/process_exit.h"

void Clock::stopIfHalted() const
{
    if (m_halted)
        throw ProgramEnded{};
}
