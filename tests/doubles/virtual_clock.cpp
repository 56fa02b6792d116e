/*
 * A test clock whose time moves only when told to. Each timer made through it gets a Backend that
 * adds an entry (owner, due time, interval, active flag) to the clock's list and removes it when
 * destroyed, so a Backend must not outlive the clock it refers to. Starting a timer counts its due
 * time from the current virtual time. Advancing fires due entries earliest first, moving time to
 * each due time, while sleeping only moves time.
 */
#include "doubles/virtual_clock.h"

#include "platform/timer.h"

#include <cmath>

class VirtualClock::Backend : public TimerBackend {
public:
    Backend(VirtualClock& clock, Timer& owner)
        : m_clock(clock)
    {
        // Registering here lets start and stop find the entry; it stays inactive until start is
        // called.
        m_clock.m_entries.push_back(Entry{&owner, this});
    }
    ~Backend() override { m_clock.removeEntry(this); }

    void start(int intervalMs) override
    {
        ++m_clock.m_timerStarts;
        if (Entry* entry = m_clock.findEntry(this)) {
            entry->active = true;
            entry->intervalMs = intervalMs;
            // Started at 1000 ms with an interval of 250, the timer falls due at 1250 ms.
            entry->dueMs = m_clock.m_nowMs + intervalMs;
        }
    }
    void stop() override
    {
        if (Entry* entry = m_clock.findEntry(this))
            entry->active = false;
    }

private:
    VirtualClock& m_clock;
};

VirtualClock::VirtualClock(double startSecondsSinceMidnight)
    : m_startSecondsSinceMidnight(startSecondsSinceMidnight)
{
}

VirtualClock::~VirtualClock() = default;

double VirtualClock::secondsSinceMidnight() const
{
    // Wraps at a day: starting at 86000 s and 500000 ms later gives 86500 mod 86400 = 100 s.
    return std::fmod(m_startSecondsSinceMidnight + m_nowMs / 1000.0, 86400.0);
}

void VirtualClock::sleepMs(qint64 ms)
{
    stopIfHalted();
    if (ms <= 0)
        return;
    if (m_sleepWatcher)
        m_sleepWatcher(ms);
    m_nowMs += ms;
    m_sleptMs += ms;
}

void VirtualClock::processEventsUntil(qint64 deadlineMs)
{
    stopIfHalted();
    if (m_eventPump)
        m_eventPump();
    advanceTo(deadlineMs);
    stopIfHalted();
}

std::unique_ptr<TimerBackend> VirtualClock::createTimerBackend(Timer& owner)
{
    return std::make_unique<Backend>(*this, owner);
}

void VirtualClock::advanceBy(qint64 ms)
{
    advanceTo(m_nowMs + ms);
}

void VirtualClock::advanceTo(qint64 targetMs)
{
    while (!halted()) {
        // Timers may be created, stopped or destroyed by the handler that
        // runs, so the earliest due timer is looked up afresh every time.
        Entry* next = nullptr;
        for (Entry& entry : m_entries) {
            if (entry.active && entry.dueMs <= targetMs && (!next || entry.dueMs < next->dueMs))
                next = &entry;
        }
        if (!next)
            break;
        // Time never moves backwards; an entry already overdue fires at the current time.
        if (next->dueMs > m_nowMs)
            m_nowMs = next->dueMs;
        // The next due time is set before firing so that a start or stop in the handler overrides
        // it. The owner is copied because the handler may add or erase entries and leave next
        // dangling.
        next->dueMs += next->intervalMs;
        Timer* owner = next->owner;
        owner->fire();
    }
    if (targetMs > m_nowMs)
        m_nowMs = targetMs;
}

VirtualClock::Entry* VirtualClock::findEntry(const Backend* backend)
{
    for (Entry& entry : m_entries) {
        if (entry.backend == backend)
            return &entry;
    }
    return nullptr;
}

void VirtualClock::removeEntry(const Backend* backend)
{
    std::erase_if(m_entries, [backend](const Entry& entry) { return entry.backend == backend; });
}
