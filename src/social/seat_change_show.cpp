/*
 * Runs the random seat change show: the shuffle banner and its caption are shown and raised, a
 * timer cycles the four captions, and web panel 2 opens the seat change page. The caption index
 * lives in the session state, where the start resets it and each timer tick advances it. Stopping
 * turns the timer off and hides the banner, but web panel 2 is hidden only through its own call.
 */
#include "social/seat_change_show.h"

#include "core/session_state.h"
#include "social/social_state.h"
#include "social/web_panels.h"
#include "ui/picture_control.h"
#include "ui/table_controls.h"

#include <QLabel>

namespace {

const char* const ShuffleCaption[] = {"正在随机换座中..", "正在随机换座中...", "正在随机换座中....",
                                      "正在随机换座中....."};
constexpr int16_t Captions = 4;

} // namespace

SeatChangeShow::SeatChangeShow(SessionState& session, const SocialState& social, std::array<SeatRecord, 4>& custom,
                               TableControls& table, WebPanels& web, Clock& clock)
    : m_session(session)
    , m_social(social)
    , m_custom(custom)
    , m_table(table)
    , m_web(web)
    , m_timer(clock, CaptionIntervalMs, [this] { TimerShuffle_Timer(); })
{
}

void SeatChangeShow::StartShuffleDisplay()
{
    // Every seat record's bit is cleared before the show; StartShuffleShow alone leaves the seats
    // as they are.
    for (SeatRecord& seat : m_custom)
        seat.Seat = 0;
    StartShuffleShow();
}

void SeatChangeShow::StartShuffleShow()
{
    m_table.ImgShuffle->show();
    m_table.ImgShuffle->raise();
    m_table.LblShuffle->show();
    m_table.LblShuffle->raise();
    m_timer.setInterval(CaptionIntervalMs);
    m_timer.setEnabled(true);
    m_table.LblShuffle->setText(QString::fromUtf8(ShuffleCaption[0]));
    m_session.Shuffling = true;
    m_session.ShuffleIndex = 0;
    m_web.ShowWebBrowser2(m_social.ShuffleUrl);
}

void SeatChangeShow::StopShuffleDisplay()
{
    m_timer.setEnabled(false);
    m_table.LblShuffle->hide();
    m_table.ImgShuffle->hide();
}

void SeatChangeShow::HideSecondWebPanel()
{
    m_web.HideWebBrowser2();
}

void SeatChangeShow::TimerShuffle_Timer()
{
    // An index outside 0..3 falls back to caption 0; index 3 shows the last caption and wraps to
    // (3 + 1) % 4 = 0.
    const int16_t index = m_session.ShuffleIndex >= 0 && m_session.ShuffleIndex < Captions ? m_session.ShuffleIndex : 0;
    m_table.LblShuffle->setText(QString::fromUtf8(ShuffleCaption[index]));
    m_session.ShuffleIndex = static_cast<int16_t>((index + 1) % Captions);
}
