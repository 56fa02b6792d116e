#include "dispatch/dispatcher.h"

#include "core/countdown_state.h"
#include "core/session_state.h"
#include "protocol/launch_line.h"
#include "ui/countdown_display.h"
#include "ui/fonts.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"

#include <QColor>
#include <QLabel>

namespace {

constexpr int PaoAcceptPicture = 889;
constexpr int PaoDeclinePicture = 890;
// Steps of the 50 ms main tick: ten seconds to answer.
constexpr int16_t PaoSteps = 200;
constexpr int16_t ReadySeconds = 10;
constexpr int SmallNumberPoints = 12;
constexpr int SmallNumberShift = 2;

} // namespace

void Dispatcher::PaoPrompt()
{
    // The stake is the watched player's to take: a spectator's client shows
    // no buttons and runs no countdown that would answer or get ready for them.
    if (m_parts.launch.SpectatorMode)
        return;
    ClaimControls& claims = m_parts.form.claims;
    SessionState& session = m_parts.session;
    const ScreenScale& scale = m_parts.scale;

    m_parts.pictures.LoadGifResource(PaoAcceptPicture, *claims.img_pao[0]);
    m_parts.pictures.LoadGifResource(PaoDeclinePicture, *claims.img_pao[1]);
    for (PictureControl* button : claims.img_pao) {
        button->show();
        button->setEnabled(true);
        button->raise();
    }

    // Design pixels; on the small screen the clock stands at the wild-tile
    // panel's left edge, with a smaller number a little further right.
    PlaceCountdown(claims, scale, 900 * scale.ScaleX, 500 * scale.ScaleY);
    if (scale.small()) {
        const double left = m_parts.form.table.CuiBo->exactGeometry().left();
        claims.Time_Img->moveExact(left, claims.Time_Img->exactGeometry().top());
        SetPointSize(*claims.Number, SmallNumberPoints);
        claims.Number->move(qRound(left + CountdownNumberLeft * scale.ScaleX + SmallNumberShift), claims.Number->y());
    }

    session.ReadyCountdownOn = true;
    m_parts.countdown.PaoCountdownOn = true;
    m_parts.countdown.PaoCountdown = PaoSteps;
    m_parts.countdown.Countdown = session.Trustee ? 1 : ReadySeconds;
    ShowCountdownNumber(claims, m_parts.countdown.Countdown, QColor(0, 0, 0));
}
