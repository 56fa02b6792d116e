#pragma once

#include <QtGlobal>

#include <memory>

class HandlerGuard;
class Timer;

// How a clock drives one timer: started with an interval, or stopped.
class TimerBackend {
public:
    virtual ~TimerBackend() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

// The one source of time and timers of the program. Production uses the
// wall clock and Qt's event loop; tests use a virtual clock that fires due
// timers at once, so minutes of game time pass in milliseconds.
class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic milliseconds; never jumps at midnight or on clock changes.
    virtual qint64 nowMs() const = 0;
    // Seconds since local midnight, as the countdowns display and pace them.
    virtual double secondsSinceMidnight() const = 0;

    // Blocks the thread: no events, no timers, no painting.
    virtual void sleepMs(qint64 ms) = 0;
    // Runs pending events and due timers, returning no later than deadlineMs
    // (in nowMs() terms); may return earlier.
    virtual void processEventsUntil(qint64 deadlineMs) = 0;

    virtual std::unique_ptr<TimerBackend> createTimerBackend(Timer& owner) = 0;

    // Where every timer handler runs; the program puts its failure path here.
    void setHandlerGuard(HandlerGuard* guard) { m_guard = guard; }
    HandlerGuard* handlerGuard() const { return m_guard; }

    // Time stops for good when the program has ended: no timer fires again
    // and a wait stops its caller with ProgramEnded. Only a stand-in exit
    // halts a clock; the real exit ends the process.
    void halt()
    {
        if (m_halted)
            return;
        m_halted = true;
        onHalt();
    }
    bool halted() const { return m_halted; }

protected:
    virtual void onHalt() {}
    // Throws ProgramEnded once halted; waits call it before and after waiting.
    void stopIfHalted() const;

private:
    HandlerGuard* m_guard = nullptr;
    bool m_halted = false;
};
