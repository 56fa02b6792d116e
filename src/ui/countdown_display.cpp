/*
 * Places and fills the countdown clock picture and its seconds label. ShowCountdownNumber sets the
 * text and colour through SetCountdownNumber before showing both.
 */
#include "ui/countdown_display.h"

#include "ui/claim_controls.h"
#include "ui/control_colours.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QLabel>

void PlaceCountdown(ClaimControls& claims, const ScreenScale& scale, double left, double top)
{
    claims.Time_Img->moveExact(left, top);
    // The clock moves to fractional pixels, but the number's offset is scaled and rounded: left
    // 100 with ScaleX 0.8 gives 100 + 38.4, so x is 138.
    claims.Number->move(qRound(left + CountdownNumberLeft * scale.ScaleX), qRound(top + CountdownNumberTop * scale.ScaleY));
}

void SetCountdownNumber(ClaimControls& claims, int16_t seconds, const QColor& colour)
{
    QLabel& number = *claims.Number;
    number.setText(QString::number(seconds));
    SetTextColour(number, colour);
}

void ShowCountdownNumber(ClaimControls& claims, int16_t seconds, const QColor& colour)
{
    SetCountdownNumber(claims, seconds, colour);
    claims.Number->show();
    claims.Time_Img->show();
}
