#include "platform/frame_pacer.h"

bool FramePacer::take(qint64 nowMs)
{
    // A frame a quarter interval early still counts, as cameras jitter.
    const qint64 earlyMs = m_intervalMs / 4;
    if (m_started && nowMs < m_dueMs - earlyMs)
        return false;
    // More than an interval late (a stalled or slow camera): start the grid
    // anew rather than catch up with a burst.
    const bool behind = !m_started || nowMs > m_dueMs + m_intervalMs;
    m_dueMs = (behind ? nowMs : m_dueMs) + m_intervalMs;
    m_started = true;
    return true;
}
