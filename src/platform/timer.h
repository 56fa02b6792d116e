#pragma once

#include <functional>
#include <memory>

class Clock;
class TimerBackend;

// A timer like a form's timer control: an interval, an enabled switch and a
// handler. Its handler never runs inside itself, even when it waits and
// processes events, and it runs through the clock's handler guard.
class Timer {
public:
    Timer(Clock& clock, int intervalMs, std::function<void()> handler = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setHandler(std::function<void()> handler);

    // Switching on restarts the interval; switching on an enabled timer
    // changes nothing. An interval of 0 never fires.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Changing the interval of an enabled timer restarts it.
    void setInterval(int intervalMs);
    int interval() const { return m_intervalMs; }

    // Called by the clock when the interval has passed.
    void fire();

private:
    void restart();

    Clock& m_clock;
    std::unique_ptr<TimerBackend> m_backend;
    std::function<void()> m_handler;
    int m_intervalMs;
    bool m_enabled = false;
    bool m_running = false;
};
