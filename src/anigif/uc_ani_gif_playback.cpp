#include "anigif/uc_ani_gif.h"

#include <algorithm>

void ucAniGIF::showCurrentFrame()
{
    m_animation.showFrame(m_currentFrame);
}

bool ucAniGIF::StartStopTimer(int mode)
{
    if (mode == StartStop) {
        m_timer.setEnabled(false);
        // Playback cannot wait for frames that will now never be built:
        // a cancelled delayed start builds them at once.
        if (m_timerProc == TimerProc::DelayedStart && m_animation.framesPending()) {
            m_animation.buildRemainingFrames();
            m_gifBytes = QByteArray();
        }
        m_timerProc = TimerProc::None;
        m_playState = Stopped;
        return false;
    }
    if (m_playState == Playing)
        return false;
    m_playState = Stopped;
    if (m_currentFrame == 0 || (m_animation.frameCount() <= 1 && mode != StartDelayed))
        return false;
    // The timer belongs to the window that holds the control.
    if (!parentWidget())
        return false;
    int interval = DelayedStartMs;
    if (mode == StartPlay)
        interval = std::max(m_animation.frame(m_currentFrame).DelayMs, m_minFrameDelay);
    m_timerProc = mode == StartPlay ? TimerProc::Animation : TimerProc::DelayedStart;
    m_timer.setInterval(interval);
    m_timer.setEnabled(true);
    m_playState = Playing;
    return true;
}

void ucAniGIF::timerFired()
{
    if (m_timerProc == TimerProc::Animation)
        AnimationTimerProc();
    else if (m_timerProc == TimerProc::DelayedStart)
        DelayedStartProc();
    else
        m_timer.setEnabled(false);
}

void ucAniGIF::AnimationTimerProc()
{
    m_timer.setEnabled(false);
    ++m_currentFrame;
    const bool wrapped = m_currentFrame > m_animation.frameCount();
    if (wrapped)
        m_currentFrame = 1;
    bool ended = false;
    if (wrapped && m_loopCount != 0) {
        ++m_loopsDone;
        // At or past the count: `loops` may have been lowered below the
        // passes already played.
        ended = m_loopsDone >= m_loopCount;
    }
    if (ended) {
        // The control then counts as empty until the next load.
        setAction(ActionStop);
        emit LoopsEnded();
        return;
    }
    showCurrentFrame();
    // Armed before the repaint, so a handler of the paint that pauses or
    // reloads the control is not undone afterwards.
    m_timer.setInterval(std::max(m_animation.frame(m_currentFrame).DelayMs, m_minFrameDelay));
    m_timer.setEnabled(true);
    repaint();
}

void ucAniGIF::DelayedStartProc()
{
    m_timer.setEnabled(false);
    m_timerProc = TimerProc::None;
    m_playState = Stopped;
    m_animation.buildRemainingFrames();
    finishBuild();
}

void ucAniGIF::setAction(int action)
{
    if (m_currentFrame == 0)
        return;
    switch (action) {
    case ActionStop:
        StartStopTimer(StartStop);
        m_loopsDone = 0;
        m_currentFrame = 0;
        showCurrentFrame();
        repaint();
        break;
    case ActionPlay:
        StartStopTimer(StartPlay);
        break;
    case ActionPause:
        if (m_playState != Stopped) {
            StartStopTimer(StartStop);
            m_playState = Paused;
        }
        break;
    case ActionStep:
        StartStopTimer(StartStop);
        m_currentFrame = m_currentFrame >= m_animation.frameCount() ? 1 : m_currentFrame + 1;
        m_playState = Paused;
        showCurrentFrame();
        repaint();
        break;
    case ActionRestart:
        StartStopTimer(StartStop);
        m_loopsDone = 0;
        m_currentFrame = 1;
        showCurrentFrame();
        repaint();
        StartStopTimer(StartPlay);
        break;
    default:
        break;
    }
}
