#include "table/play_area_layout.h"

#include "ui/main_form.h"
#include "ui/fonts.h"
#include "ui/picture_resources.h"
#include "core/session_state.h"
#include "platform/video_component.h"
#include "video/video_state.h"

#include <QFont>

#include <cmath>

namespace {

const char* const NoCameraNotice = "您没有视频设备或您的视频源正在使用。";
constexpr int PaoAccept = 889;
constexpr int PaoDecline = 890;

void Place(QWidget& control, double left, double top, double width, double height)
{
    control.setGeometry(qRound(left), qRound(top), qRound(width), qRound(height));
}

void LayoutCountdown(MainForm& form, double sx, double sy)
{
    form.ZhiNan->hide();
    const QRectF panel = form.CuiBo->exactGeometry();
    form.Time_Img->setExactGeometry(QRectF(panel.left(), panel.bottom(), 81 * sx, 38 * sy));
    const QRectF clock = form.Time_Img->exactGeometry();
    double numberLeft = clock.left() + 48 * sx;
    if (sx < 1) {
        SetPointSize(*form.Number, 12);
        numberLeft += 2;
    }
    Place(*form.Number, numberLeft, clock.top() + 5 * sy, 24 * sx, 24 * sy);
}

void LayoutClaimButtons(PlayAreaParts& parts, double sx, double sy)
{
    MainForm& form = parts.form;
    form.Operation[0]->setExactGeometry(QRectF(358 * sx, 461 * sy, 50 * sx, 71 * sy));
    for (int i = 0; i < 5; ++i) {
        PictureControl& button = *form.Operation[i];
        button.setStretch(true);
        button.resizeExact(50 * sx, 71 * sy);
        parts.pictures.LoadGifResource(parts.pictureIds.OperationPicIds[3 * i], button);
        if (i > 0) {
            const QRectF previous = form.Operation[i - 1]->exactGeometry();
            button.moveExact(previous.left() + form.Operation[0]->exactGeometry().width(),
                             form.Operation[0]->exactGeometry().top());
        }
        button.setEnabled(false);
        button.hide();
    }
    parts.pictures.LoadGifResource(PaoAccept, *form.img_pao[0]);
    parts.pictures.LoadGifResource(PaoDecline, *form.img_pao[1]);
    form.img_pao[0]->setExactGeometry(QRectF(418 * sx, 461 * sy, 66 * sx, 38 * sy));
    form.img_pao[1]->setExactGeometry(QRectF(518 * sx, 461 * sy, 66 * sx, 38 * sy));
    for (PictureControl* button : form.img_pao) {
        button->setStretch(true);
        button->setEnabled(false);
        button->hide();
    }
}

void LayoutTilesAndDice(PlayAreaParts& parts)
{
    MainForm& form = parts.form;
    for (int i = 1; i < MainForm::TileCount; ++i) {
        form.MJ_Image[i]->setStretch(true);
        form.MJ_Image[i]->raise();
    }
    form.MJ_Image[0]->setStretch(true);
    form.MJ_Image[0]->raise();
    for (int i = 1; i < 16; ++i)
        parts.pictures.LoadGifResource(parts.pictureIds.DicePicIds[i], *form.SZ_Image[i]);
    parts.pictures.LoadGifResource(parts.pictureIds.DicePicIds[0], *form.SZ_Image[0]);
}

void LayoutMessageLines(MainForm& form, double sx, double sy)
{
    double height = 13;
    double top = 696;
    if (sx < 1) {
        height = (26 * sy + 4) / 2;
        top = 696 * sy - 2;
        Place(*form.Lbchat, 594 * sx, 694 * sy, 25 * sx, 33 * sy);
    } else {
        Place(*form.Lbchat, 594, 694, 25, 33);
    }
    Place(*form.Sysmsg[0], 312 * sx, top, 281 * sx, height);
    Place(*form.Sysmsg[1], 312 * sx, top + height, 281 * sx, height);
    form.Sysmsg[0]->show();
    form.Sysmsg[1]->show();
}

void StartOwnCamera(PlayAreaParts& parts)
{
    MainForm& form = parts.form;
    VideoComponent& camera = parts.videoComponent;
    camera.InitCapture();
    const QRectF avatar = form.Tou[0]->exactGeometry();
    Place(*form.vcap1, avatar.left(), avatar.top(), avatar.width(), avatar.height() - 7 * parts.ScaleX);
    const QRect picture = form.vcap1->geometry();
    form.Proponeself->setGeometry(picture.left() - 10, picture.top() - 10, picture.width() + 15, picture.height() + 35);
    form.Proponeself->setEnabled(true);
    form.Proponeself->raise();
    camera.SetCaptureOptions(true, true, 2, false);
    form.vcap1->hide();
    if (camera.StartCapture() == 0) {
        parts.video.OwnCameraOn = true;
        form.PicLocal[0]->show();
        form.vcap1->show();
        form.vcap1->raise();
        form.PicLocal[0]->raise();
    } else {
        parts.video.OwnCameraOn = false;
    }
}

// Dice and wealth multiplier displays, then the rule notices; their sizes are
// the design sizes on both screens.
void LayoutMultipliers(MainForm& form, double sx, double sy)
{
    const bool small = sx < 1;
    auto place = [](QWidget& control, double left, double top) {
        if (auto* picture = qobject_cast<PictureControl*>(&control))
            picture->moveExact(left, top);
        else
            control.move(qRound(left), qRound(top));
        control.raise();
        control.hide();
    };
    place(*form.imgBeishu, 6 * sx, (small ? 252 : 256) * sy);
    place(*form.lblDifen, 58 * sx + (small ? 8 : 0), (small ? 254 : 257) * sy);
    place(*form.Imgwealth, 6 * sx, 288 * sy);
    SetPointSize(*form.lbwealth, 18);
    place(*form.lbwealth, (small ? 59 : 60) * sx + (small ? 8 : 0), 296 * sy);
    place(*form.imgsezi[0], 18 * sx, small ? 226 * sy - 4 : 230 * sy);
    place(*form.imgsezi[1], 50 * sx + (small ? 3 : 0), small ? 226 * sy - 4 : 230 * sy);
    SetPointSize(*form.lblDifen, 18);
    const double tops[3] = {280, 312, 344};
    for (int i = 0; i < 3; ++i) {
        form.lbfont[i]->hide();
        form.lbfont[i]->move(qRound(424 * sx - (small ? 10 : 0)), qRound(tops[i] * sy));
    }
}

} // namespace

void LayoutPlayArea(PlayAreaParts parts)
{
    const double sx = parts.ScaleX;
    const double sy = parts.ScaleY;
    MainForm& form = parts.form;

    LayoutCountdown(form, sx, sy);
    LayoutClaimButtons(parts, sx, sy);
    LayoutTilesAndDice(parts);
    LayoutMessageLines(form, sx, sy);
    SetPointSize(form, 10);
    Place(*form.Chat, 312 * sx, 732 * sy, 250 * sx, 33 * sy);
    form.Chat->show();
    form.Bird->setExactGeometry(QRectF(936 * sx, 680 * sy, 82 * sx, 80 * sy));
    const QRectF bird = form.Bird->exactGeometry();
    form.WebBrowser1->hide();
    Place(*form.WebBrowser1, bird.left() + 2, bird.top() + 2, 82 * sx, 80 * sy);

    StartOwnCamera(parts);
    if (!parts.video.OwnCameraOn)
        form.AddSystemMessage(QString::fromUtf8(NoCameraNotice));

    LayoutMultipliers(form, sx, sy);
    parts.session.SeatWealthRate.fill(0);
}
