/*
 * Sizes the backdrop and the animated player to one box scaled from design pixels, loads the
 * picture's bytes into the player to run once, then shows both after a short wait.
 */
#include "play/win_animation.h"

#include "anigif/uc_ani_gif.h"
#include "platform/waits.h"
#include "protocol/run_time_error.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"
#include "ui/table_controls.h"

#include <QRect>
#include <QRectF>

WinAnimation::WinAnimation(Clock& clock, TableControls& table, const ScreenScale& scale)
    : m_clock(clock)
    , m_table(table)
    , m_scale(scale)
{
}

void WinAnimation::Play(int resourceId)
{
    // Each axis scales on its own: with ScaleX 2 and ScaleY 1.5 the box starts at 800, 390 and
    // spans 450 by 337.5.
    const QRectF box(BoxLeft * m_scale.ScaleX, BoxTop * m_scale.ScaleY, BoxSize * m_scale.ScaleX,
                     BoxSize * m_scale.ScaleY);
    m_table.Img_bg->setExactGeometry(box);
    ucAniGIF& player = *m_table.bombPlayer;
    player.hide();
    player.setGeometry(box.toRect());

    const QByteArray bytes = PictureResourceBytes(resourceId);
    if (bytes.isEmpty())
        throw RunTimeError("win animation picture missing");
    player.LoadAnimatedGIF_Array(bytes, resourceId);
    player.setLoops(1);
    player.raise();

    Delay(m_clock, ShowDelayMs);
    m_table.Img_bg->show();
    player.show();
}
