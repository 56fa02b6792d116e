/*
 * Keeps time with an elapsed timer started at construction. A wait sleeps when there is no
 * application object, and otherwise runs a nested event loop that a single-shot timer ends at the
 * deadline. Each running loop is recorded so that onHalt can quit them all, and stopIfHalted is
 * checked before and after each wait.
 */
#include "platform/real_clock.h"

#include "platform/timer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTime>
#include <QTimer>

namespace {

class QtTimerBackend : public TimerBackend {
public:
    explicit QtTimerBackend(Timer& owner)
    {
        // Qt::PreciseTimer asks for millisecond accuracy instead of the coarse default.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [&owner] { owner.fire(); });
    }
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace

RealClock::RealClock()
{
    m_elapsed.start();
}

qint64 RealClock::nowMs() const
{
    return m_elapsed.elapsed();
}

double RealClock::secondsSinceMidnight() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void RealClock::sleepMs(qint64 ms)
{
    stopIfHalted();
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void RealClock::processEventsUntil(qint64 deadlineMs)
{
    stopIfHalted();
    // Worked: a deadline of 1500 at now 1200 leaves 300 ms; a deadline already passed still
    // processes pending events once.
    const qint64 remaining = deadlineMs - nowMs();
    if (!QCoreApplication::instance()) {
        sleepMs(remaining);
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    stopIfHalted();
    if (remaining <= 0)
        return;
    // A nested loop that ends at the deadline: events and timers run as they
    // come, without spinning the processor.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The wait is capped at one hour, which keeps the count within int; a longer wait returns at
    // the cap.
    deadline.start(static_cast<int>(qMin<qint64>(remaining, 1000 * 60 * 60)));
    m_loops.push_back(&loop);
    loop.exec();
    // Popped once exec returns, whether the timer or onHalt ended it, so m_loops holds only loops
    // still running.
    m_loops.pop_back();
    stopIfHalted();
}

void RealClock::onHalt()
{
    for (QEventLoop* loop : m_loops)
        loop->quit();
}

std::unique_ptr<TimerBackend> RealClock::createTimerBackend(Timer& owner)
{
    return std::make_unique<QtTimerBackend>(owner);
}
