/*
 * Lays out the table screen's play area from design coordinates multiplied by the screen scale. A
 * horizontal scale below 1 marks the small screen, which gets its own font sizes and pixel nudges.
 * LayoutPlayArea runs the partial layouts in a fixed order, starts the own camera, posts a system
 * message when the camera stays off, and zeroes the seats' wealth rates. The claim and pao buttons
 * end hidden and disabled, and the controls placed by LayoutMultipliers end hidden.
 */
#include "table/table_layout.h"

#include "core/session_state.h"
#include "ui/fonts.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"
#include "video/seams/own_camera.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>

namespace {

const char* const NoCameraNotice = "您没有视频设备或您的视频源正在使用。";
constexpr int PaoAccept = 889;
constexpr int PaoDecline = 890;
constexpr int HostLeft = 6;
constexpr int ZhuangLeft = 45;
constexpr int HostTop = 193;

void Place(QWidget& control, double left, double top, double width, double height)
{
    // Each value is rounded separately with qRound; for example, a scaled left of 233.5 becomes
    // 234.
    control.setGeometry(qRound(left), qRound(top), qRound(width), qRound(height));
}

} // namespace

void TableLayout::LayoutCountdown()
{
    MainForm& form = m_form;
    const double sx = m_scale.ScaleX;
    const double sy = m_scale.ScaleY;
    form.table.ZhiNan->hide();
    // The clock hangs from CuiBo's bottom left, so it follows wherever CuiBo lies when this runs.
    const QRectF panel = form.table.CuiBo->exactGeometry();
    form.claims.Time_Img->setExactGeometry(QRectF(panel.left(), panel.bottom(), 81 * sx, 38 * sy));
    const QRectF clock = form.claims.Time_Img->exactGeometry();
    double numberLeft = clock.left() + 48 * sx;
    if (sx < 1) {
        SetPointSize(*form.claims.Number, 12);
        numberLeft += 2;
    }
    Place(*form.claims.Number, numberLeft, clock.top() + 5 * sy, 24 * sx, 24 * sy);
}

void TableLayout::LayoutClaimButtons()
{
    MainForm& form = m_form;
    const double sx = m_scale.ScaleX;
    const double sy = m_scale.ScaleY;
    form.claims.Operation[0]->setExactGeometry(QRectF(358 * sx, 461 * sy, 50 * sx, 71 * sy));
    // Each of the five buttons takes every third picture id and sits one Operation[0] width right
    // of the button before it, on Operation[0]'s top. At scale 1 their lefts are 358, 408, 458,
    // 508 and 558.
    for (int i = 0; i < 5; ++i) {
        PictureControl& button = *form.claims.Operation[i];
        button.setStretch(true);
        button.resizeExact(50 * sx, 71 * sy);
        m_pictures.LoadGifResource(m_pictureIds.OperationPicIds[3 * i], button);
        if (i > 0) {
            const QRectF previous = form.claims.Operation[i - 1]->exactGeometry();
            button.moveExact(previous.left() + form.claims.Operation[0]->exactGeometry().width(),
                             form.claims.Operation[0]->exactGeometry().top());
        }
        button.setEnabled(false);
        button.hide();
    }
    m_pictures.LoadGifResource(PaoAccept, *form.claims.img_pao[0]);
    m_pictures.LoadGifResource(PaoDecline, *form.claims.img_pao[1]);
    // The two pao buttons sit 100 design pixels apart, at the same top as the claim buttons.
    form.claims.img_pao[0]->setExactGeometry(QRectF(418 * sx, 461 * sy, 66 * sx, 38 * sy));
    form.claims.img_pao[1]->setExactGeometry(QRectF(518 * sx, 461 * sy, 66 * sx, 38 * sy));
    for (PictureControl* button : form.claims.img_pao) {
        button->setStretch(true);
        button->setEnabled(false);
        button->hide();
    }
}

void TableLayout::LayoutTilesAndDice()
{
    MainForm& form = m_form;
    for (int i = 1; i < TableControls::TileCount; ++i) {
        form.table.MJ_Image[i]->setStretch(true);
        form.table.MJ_Image[i]->raise();
    }
    // Control 0 is raised after the others, so it ends above the sibling tile controls. Dice
    // picture 0 is likewise loaded last.
    form.table.MJ_Image[0]->setStretch(true);
    form.table.MJ_Image[0]->raise();
    for (int i = 1; i < 16; ++i)
        m_pictures.LoadGifResource(m_pictureIds.DicePicIds[i], *form.table.SZ_Image[i]);
    m_pictures.LoadGifResource(m_pictureIds.DicePicIds[0], *form.table.SZ_Image[0]);
}

void TableLayout::LayoutMessageLines()
{
    MainForm& form = m_form;
    const double sx = m_scale.ScaleX;
    const double sy = m_scale.ScaleY;
    double height = 13;
    double top = 696;
    // On the small screen each line is (26*sy+4)/2 high, starting at 696*sy-2. At sy 0.75 that is
    // 11.75 high from 520, which rounds to tops 520 and 532 with height 12. The large screen keeps
    // the design top and height.
    if (sx < 1) {
        height = (26 * sy + 4) / 2;
        top = 696 * sy - 2;
        Place(*form.chat.Lbchat, 594 * sx, 694 * sy, 25 * sx, 33 * sy);
    } else {
        Place(*form.chat.Lbchat, 594, 694, 25, 33);
    }
    Place(*form.toolbar.Sysmsg[0], 312 * sx, top, 281 * sx, height);
    Place(*form.toolbar.Sysmsg[1], 312 * sx, top + height, 281 * sx, height);
    form.toolbar.Sysmsg[0]->show();
    form.toolbar.Sysmsg[1]->show();
}

// Dice and wealth multiplier displays, then the rule notices; their sizes are
// the design sizes on both screens.
void TableLayout::LayoutMultipliers()
{
    MainForm& form = m_form;
    const double sx = m_scale.ScaleX;
    const double sy = m_scale.ScaleY;
    const bool small = sx < 1;
    // Picture controls are moved with moveExact and other widgets with rounded coordinates. Each
    // control ends raised and then hidden.
    auto place = [](QWidget& control, double left, double top) {
        if (auto* picture = qobject_cast<PictureControl*>(&control))
            picture->moveExact(left, top);
        else
            control.move(qRound(left), qRound(top));
        control.raise();
        control.hide();
    };
    place(*form.table.imgBeishu, 6 * sx, (small ? 252 : 256) * sy);
    place(*form.table.lblDifen, 58 * sx + (small ? 8 : 0), (small ? 254 : 257) * sy);
    place(*form.table.Imgwealth, 6 * sx, 288 * sy);
    SetPointSize(*form.table.lbwealth, 18);
    place(*form.table.lbwealth, (small ? 59 : 60) * sx + (small ? 8 : 0), 296 * sy);
    place(*form.table.imgsezi[0], 18 * sx, small ? 226 * sy - 4 : 230 * sy);
    place(*form.table.imgsezi[1], 50 * sx + (small ? 3 : 0), small ? 226 * sy - 4 : 230 * sy);
    SetPointSize(*form.table.lblDifen, 18);
    // The three rule notices stand 32 design pixels apart, and 10 pixels further left on the small
    // screen.
    const double tops[3] = {280, 312, 344};
    for (int i = 0; i < 3; ++i) {
        form.table.lbfont[i]->hide();
        form.table.lbfont[i]->move(qRound(424 * sx - (small ? 10 : 0)), qRound(tops[i] * sy));
    }
}

// The dealer plate keeps its design left on both screens; only its height
// on the table follows the screen.
void TableLayout::LayoutDealerMark()
{
    MainForm& form = m_form;
    const double sy = m_scale.ScaleY;
    form.table.Host->moveExact(HostLeft, HostTop * sy);
    // Zhuang sits 39 pixels right of Host at the same scaled height, rounded because it is a plain
    // widget move.
    form.table.Zhuang->move(ZhuangLeft, qRound(HostTop * sy));
}

void TableLayout::LayoutPlayArea()
{
    const double sx = m_scale.ScaleX;
    const double sy = m_scale.ScaleY;
    MainForm& form = m_form;

    LayoutCountdown();
    LayoutClaimButtons();
    LayoutTilesAndDice();
    LayoutMessageLines();
    SetPointSize(form, 10);
    Place(*form.chat.Chat, 312 * sx, 732 * sy, 250 * sx, 33 * sy);
    form.chat.Chat->show();
    form.chat.Bird->setExactGeometry(QRectF(936 * sx, 680 * sy, 82 * sx, 80 * sy));
    const QRectF bird = form.chat.Bird->exactGeometry();
    // The browser is hidden and laid 2 pixels inside Bird's top left, at Bird's scaled size.
    form.chat.WebBrowser1->hide();
    Place(*form.chat.WebBrowser1, bird.left() + 2, bird.top() + 2, 82 * sx, 80 * sy);

    m_camera.StartOwnCamera();
    if (!m_camera.OwnCameraOn())
        form.toolbar.AddSystemMessage(QString::fromUtf8(NoCameraNotice));

    LayoutMultipliers();
    LayoutDealerMark();
    m_session.SeatWealthRate.fill(0);
}
