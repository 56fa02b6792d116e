#pragma once

#include "platform/clock.h"

#include <functional>
#include <vector>

// Time that moves only when told to. Due timers fire in order of their due
// time while time advances; sleeping moves time without firing anything.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(double startSecondsSinceMidnight = 12 * 3600.0);
    ~VirtualClock() override;

    qint64 nowMs() const override { return m_nowMs; }
    double secondsSinceMidnight() const override;
    void sleepMs(qint64 ms) override;
    void processEventsUntil(qint64 deadlineMs) override;
    std::unique_ptr<TimerBackend> createTimerBackend(Timer& owner) override;

    // Fires every timer that falls due up to the target time, then stands there.
    void advanceBy(qint64 ms);
    void advanceTo(qint64 targetMs);

    // Runs before each step of a wait, e.g. to let Qt deliver posted events.
    void setEventPump(std::function<void()> pump) { m_eventPump = std::move(pump); }
    // Runs as each blocking sleep begins, with its length: what a blocking
    // hold shows can be looked at while it lasts.
    void setSleepWatcher(std::function<void(qint64)> watcher) { m_sleepWatcher = std::move(watcher); }

    qint64 sleptMs() const { return m_sleptMs; }
    // How often any timer was started or restarted.
    int timerStarts() const { return m_timerStarts; }

private:
    class Backend;
    friend class Backend;

    struct Entry {
        Timer* owner;
        Backend* backend;
        bool active = false;
        qint64 dueMs = 0;
        int intervalMs = 0;
    };

    Entry* findEntry(const Backend* backend);
    void removeEntry(const Backend* backend);

    std::vector<Entry> m_entries;
    std::function<void()> m_eventPump;
    std::function<void(qint64)> m_sleepWatcher;
    qint64 m_nowMs = 0;
    qint64 m_sleptMs = 0;
    int m_timerStarts = 0;
    double m_startSecondsSinceMidnight;
};
