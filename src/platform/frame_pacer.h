#pragma once

#include <QtGlobal>

// Thins a camera's frames to one an interval: a frame is taken when its
// interval is (nearly) due, the rest are dropped. Due times advance by whole
// intervals, so a camera whose frames jitter around the interval still gives
// the full rate, and a camera that stalled does not get a burst afterwards.
class FramePacer {
public:
    explicit FramePacer(int intervalMs) : m_intervalMs(intervalMs) {}

    // Whether to take the frame arriving at nowMs (monotonic).
    bool take(qint64 nowMs);
    // The next frame is taken whenever it comes.
    void reset() { m_started = false; }

private:
    int m_intervalMs;
    qint64 m_dueMs = 0;
    bool m_started = false;
};
