#pragma once

#include "platform/clock.h"

#include <QElapsedTimer>

// Wall-clock time; timers are QTimers and waits run Qt's event loop.
class RealClock : public Clock {
public:
    RealClock();

    qint64 nowMs() const override;
    double secondsSinceMidnight() const override;
    void sleepMs(qint64 ms) override;
    void processEventsUntil(qint64 deadlineMs) override;
    std::unique_ptr<TimerBackend> createTimerBackend(Timer& owner) override;

private:
    QElapsedTimer m_elapsed;
};
