/*
 * Runs the main tick's timed decisions on state shared through CountdownParts. The turn and ready
 * countdowns both count the one Countdown field down once per clock second, while the "跑"
 * countdown counts 50 ms ticks. RunCountdowns runs the turn, ready and "跑" countdowns in that
 * order, each only while the session is logged in and that countdown is on. At zero a countdown
 * hides the clock, switches itself off and hands the decision to TurnMoves or to the ready reply.
 */
#include "core/countdowns.h"

#include "core/countdown_state.h"
#include "core/frame_sender.h"
#include "core/ready_reply.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/shuffle_display.h"
#include "core/seams/table_seam.h"
#include "core/seams/turn_moves.h"
#include "core/session_state.h"
#include "core/sound_player.h"
#include "core/sound_state.h"
#include "platform/clock.h"
#include "protocol/frame.h"
#include "protocol/voice_names.h"
#include "ui/claim_controls.h"
#include "ui/countdown_display.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/toolbar_controls.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QWidget>

namespace {

constexpr qint64 SecondMs = 1000;
constexpr int PaoTickMs = 50;

// The start button's index in AnNiu and in ButtonLatched.
constexpr int StartButton = 2;
// The start button's picture once the table is ready for the next hand.
constexpr int StartButtonReady = 6;
constexpr int16_t PaoDecline = 1;

// Each second the ready countdown counts, for whoever checks when the ready
// message goes out (QT_LOGGING_RULES="mahjong.countdown.info=true").
Q_LOGGING_CATEGORY(CountdownLog, "mahjong.countdown", QtWarningMsg)

} // namespace

Countdowns::Countdowns(CountdownParts parts)
    : m_parts(parts)
{
}

void Countdowns::RunCountdowns()
{
    const SessionState& session = m_parts.session;
    if (session.LoggedIn && session.TurnCountdownOn)
        TurnCountdown();
    if (session.LoggedIn && session.ReadyCountdownOn)
        ReadyCountdown();
    if (m_parts.countdown.PaoCountdownOn && session.LoggedIn)
        PaoCountdown();
}

bool Countdowns::PollPropPlugin()
{
    return m_parts.props.PollPropPlugin();
}

// Example: with stamp 10000, now 10400 returns false and keeps the stamp, while now 11000 returns
// true and stamps 11000. An empty stamp always counts as passed.
bool Countdowns::SecondPassed(std::optional<qint64>& stamp)
{
    const qint64 now = m_parts.clock.nowMs();
    // A clock that went back counts as a second passed, as the midnight wrap
    // of a time-of-day stamp would.
    if (stamp && now - *stamp < SecondMs && now >= *stamp)
        return false;
    stamp = now;
    return true;
}

void Countdowns::TurnCountdown()
{
    CountdownState& countdown = m_parts.countdown;
    if (!SecondPassed(countdown.TurnClock))
        return;
    // Example: Countdown 6 becomes 5, which Number shows in red, and with sound on the prompt slot
    // plays at full volume; 7 becoming 6 shows in green and plays nothing.
    if (countdown.Countdown > 0) {
        --countdown.Countdown;
        ShowSecondsLeft();
        if (countdown.Countdown <= LastSeconds && m_parts.sound.SoundOn) {
            m_parts.player.PlaySoundFile(m_parts.sound.SoundFile[PromptSlot], false);
            m_parts.player.SetSoundVolume(SoundPlayer::FullVolume);
        }
        return;
    }
    // When the expiry does not move for the player, or in spectator mode, the countdown just
    // stops, and Countdown is reset to CountdownStart for its next start.
    if (!countdown.AutoOnTimeout || m_parts.spectatorMode) {
        HideClock();
        countdown.Countdown = m_parts.session.CountdownStart;
        m_parts.session.TurnCountdownOn = false;
        return;
    }
    // A click being handled, or an expiry already taken, settles the turn itself.
    if (m_parts.moves.TurnState() >= 2)
        return;
    TurnExpiredOnOwnSeat();
}

// TurnExpired is 3, so setting it first puts TurnState at 2 or above, which TurnCountdown's check
// then leaves alone.
void Countdowns::TurnExpiredOnOwnSeat()
{
    SessionState& session = m_parts.session;
    m_parts.moves.SetTurnState(TurnExpired);
    // Expiries are counted only while the boss key is off. With TimeoutLimit 3, the third counted
    // expiry presses F1; a limit of zero or less never does.
    if (!session.BossKey) {
        ++session.TimeoutCount;
        if (session.TimeoutLimit > 0 && session.TimeoutCount >= session.TimeoutLimit) {
            // Too many turns missed in a row: the boss key hides the table.
            if (m_parts.props.Prop_GameDllState() > 0)
                m_parts.props.SetKeyDown(F1Key);
            m_parts.moves.Pic1_KeyDown(F1Key, 0);
        }
    }
    if (session.ZhahuShown) {
        m_parts.zhahu.hide();
        session.ZhahuShown = false;
    }
    HideClock();
    m_parts.countdown.Countdown = session.CountdownStart;
    session.TurnCountdownOn = false;
    if (session.Trustee)
        m_parts.moves.AutoPlay();
    else
        m_parts.moves.TimeoutPlay();
}

void Countdowns::ReadyCountdown()
{
    CountdownState& countdown = m_parts.countdown;
    if (!SecondPassed(countdown.ReadyClock))
        return;
    if (countdown.Countdown > 0) {
        --countdown.Countdown;
        qCInfo(CountdownLog, "ready countdown counts a second: %d left", countdown.Countdown);
        ShowSecondsLeft();
        return;
    }
    qCInfo(CountdownLog, "ready countdown counts its last second: the ready message");
    ReadyForNextHand();
}

void Countdowns::ReadyForNextHand()
{
    SessionState& session = m_parts.session;
    HideClock();
    // Only a TableReset of zero shows the start button's ready picture and latches it; the ready
    // reply goes out either way, and the countdown switches off after it.
    if (session.TableReset == 0) {
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.ButtonPicIds[StartButtonReady],
                                         *m_parts.toolbar.AnNiu[StartButton]);
        session.ButtonLatched[StartButton] = true;
    }
    SendReadyReply(session, m_parts.table, m_parts.sender, m_parts.shuffle, m_parts.spectatorMode);
    session.ReadyCountdownOn = false;
}

void Countdowns::PaoCountdown()
{
    CountdownState& countdown = m_parts.countdown;
    ClaimControls& claims = m_parts.claims;
    // Example: 200 ticks left become 199, which shows as 199 * 50 / 1000 = 9 by integer division;
    // the last 20 ticks all show 0.
    if (countdown.PaoCountdown > 0) {
        --countdown.PaoCountdown;
        claims.Number->setText(QString::number(countdown.PaoCountdown * PaoTickMs / SecondMs));
        claims.Number->show();
        claims.Time_Img->show();
        return;
    }
    HideClock();
    for (PictureControl* button : claims.img_pao)
        button->hide();
    m_parts.moves.img_pao_Click(PaoDecline);
    // The answer ends the countdown; it must not answer again next tick.
    countdown.PaoCountdownOn = false;
}

void Countdowns::ShowSecondsLeft()
{
    const int16_t seconds = m_parts.countdown.Countdown;
    SetCountdownNumber(m_parts.claims, seconds, seconds > LastSeconds ? CountdownGreen : CountdownRed);
}

void Countdowns::HideClock()
{
    m_parts.claims.Time_Img->hide();
    m_parts.claims.Number->hide();
}
