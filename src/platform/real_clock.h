#pragma once

#include "platform/clock.h"

#include <QElapsedTimer>

#include <vector>

class QEventLoop;

// Wall-clock time; timers are QTimers and waits run Qt's event loop.
class RealClock : public Clock {
public:
    RealClock();

    qint64 nowMs() const override;
    double secondsSinceMidnight() const override;
    void sleepMs(qint64 ms) override;
    void processEventsUntil(qint64 deadlineMs) override;
    std::unique_ptr<TimerBackend> createTimerBackend(Timer& owner) override;

protected:
    void onHalt() override;

private:
    QElapsedTimer m_elapsed;
    // The nested loops of the waits under way, innermost last.
    std::vector<QEventLoop*> m_loops;
};
