/*
 * Starts the ready countdown: the flag and the seconds are set for the main tick, the number shows
 * in green, and the clock and number are raised above sibling controls.
 */
#include "core/ready_countdown.h"

#include "core/countdown_state.h"
#include "core/session_state.h"
#include "ui/claim_controls.h"
#include "ui/countdown_display.h"
#include "ui/picture_control.h"

#include <QDebug>
#include <QLabel>

void StartReadyCountdown(SessionState& session, CountdownState& countdown, ClaimControls& claims, int16_t seconds)
{
    qInfo("ready countdown of %d seconds", seconds);
    session.ReadyCountdownOn = true;
    countdown.Countdown = seconds;
    ShowCountdownNumber(claims, seconds, CountdownGreen);
    claims.Time_Img->raise();
    claims.Number->raise();
}
