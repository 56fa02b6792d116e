/*
 * A backend made by the clock calls fire, and setEnabled and setInterval start or stop that
 * backend. fire runs the handler through the clock's handler guard unless the timer is disabled,
 * the clock is halted, there is no handler, or the handler is already running.
 */
#include "platform/timer.h"

#include "platform/clock.h"
#include "platform/handler_guard.h"

Timer::Timer(Clock& clock, int intervalMs, std::function<void()> handler)
    : m_clock(clock)
    , m_backend(clock.createTimerBackend(*this))
    , m_handler(std::move(handler))
    , m_intervalMs(intervalMs)
{
}

Timer::~Timer() = default;

void Timer::setHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        restart();
    else
        m_backend->stop();
}

void Timer::setInterval(int intervalMs)
{
    m_intervalMs = intervalMs;
    if (m_enabled)
        restart();
}

void Timer::restart()
{
    // A zero or negative interval stops the backend, so such a timer stays enabled but never
    // fires.
    if (m_intervalMs > 0)
        m_backend->start(m_intervalMs);
    else
        m_backend->stop();
}

void Timer::fire()
{
    // m_running drops a tick that arrives while the handler is still running, for example while it
    // processes events.
    if (!m_enabled || m_running || !m_handler || m_clock.halted())
        return;
    // Cleared however the handler ends, so the timer is never left blocked.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(m_running);
    RunGuarded(m_clock.handlerGuard(), m_handler);
}
