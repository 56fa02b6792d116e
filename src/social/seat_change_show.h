#pragma once

#include "core/seams/shuffle_display.h"
#include "platform/timer.h"
#include "table/seams/seat_slots.h"

#include <array>

class Clock;
class WebPanels;
struct SessionState;
struct SocialState;
struct TableControls;

// The random seat change show: the banner with its cycling caption and the
// seat change page in web panel 2.
class SeatChangeShow : public ShuffleDisplay {
public:
    static constexpr int CaptionIntervalMs = 300;

    SeatChangeShow(SessionState& session, const SocialState& social, std::array<SeatRecord, 4>& custom,
                   TableControls& table, WebPanels& web, Clock& clock);

    void StartShuffleDisplay() override;
    void StartShuffleShow() override;
    // The banner and its caption hidden, the captions stopped.
    void StopShuffleDisplay();
    void HideSecondWebPanel();

    void TimerShuffle_Timer();
    Timer& TimerShuffle() { return m_timer; }

private:
    SessionState& m_session;
    const SocialState& m_social;
    std::array<SeatRecord, 4>& m_custom;
    TableControls& m_table;
    WebPanels& m_web;
    Timer m_timer;
};
