#include "table/play_area_layout.h"

#include "core/main_form.h"
#include "platform/video_component.h"
#include "video/video_state.h"

#include <QFont>

#include <cmath>

namespace {

const char* const NoCameraNotice = "您没有视频设备或您的视频源正在使用。";

// Design values are pixels of the 1024x768 table; controls take whole pixels.
int Pixels(double value)
{
    return static_cast<int>(std::lround(value));
}

void Place(QWidget& control, double left, double top, double width, double height)
{
    control.setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

void SetFontSize(QWidget& control, int points)
{
    QFont font = control.font();
    font.setPointSize(points);
    control.setFont(font);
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
    camera.SetCaptureOptions(true, true, 2, false);
    if (camera.StartCapture() == 0) {
        parts.video.OwnCameraOn = true;
        form.PicLocal[0]->show();
        form.PicLocal[0]->raise();
    } else {
        parts.video.OwnCameraOn = false;
    }
}

} // namespace

void LayoutPlayArea(PlayAreaParts parts)
{
    const double sx = parts.ScaleX;
    const double sy = parts.ScaleY;
    MainForm& form = parts.form;

    LayoutMessageLines(form, sx, sy);
    SetFontSize(form, 10);
    Place(*form.Chat, 312 * sx, 732 * sy, 250 * sx, 33 * sy);
    form.Chat->show();

    StartOwnCamera(parts);
    if (!parts.video.OwnCameraOn)
        form.AddSystemMessage(QString::fromUtf8(NoCameraNotice));
}
