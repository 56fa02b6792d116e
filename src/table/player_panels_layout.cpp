#include "table/player_panels_layout.h"

#include "ui/main_form.h"
#include "ui/fonts.h"
#include "ui/picture_resources.h"
#include "core/session_state.h"
#include "social/prop_host_state.h"

#include <QFont>

#include <array>

namespace {

constexpr int ToolbarButtons = 9;
constexpr int StartButton = 2;

struct Point {
    float x, y;
};

constexpr std::array<Point, 4> AvatarPlaces = {{{10, 668}, {7, 15}, {350, 15}, {693, 15}}};
constexpr std::array<float, 4> VideoFrameLefts = {0, 0, 342, 685};
constexpr std::array<Point, 4> VideoShowPlaces = {{{104, 688}, {32, 80}, {380, 80}, {720, 80}}};
constexpr std::array<float, 4> LabelLefts = {181, 165, 509, 852};
constexpr std::array<std::array<float, 3>, 4> LabelTops = {{{700, 724, 744}, {15, 40, 64}, {15, 40, 64}, {15, 40, 64}}};
constexpr std::array<Point, 4> ReadyPlaces = {{{460, 630}, {60, 280 + 50}, {460, 100}, {900, 280 + 50}}};

void MoveLabel(QWidget& label, double left, double top)
{
    label.move(qRound(left), qRound(top));
}

} // namespace

void LayoutPlayerPanels(PlayerPanelsParts parts)
{
    MainForm& form = parts.form;
    const double sx = parts.ScaleX;
    const double sy = parts.ScaleY;

    form.Img_bg->hide();
    parts.session.SeatingChanged = true;

    // Wild-tile panel: the panel and the wild tile keep their size on both screens.
    const QSizeF panel = form.CuiBo->size();
    form.CuiBo->setExactGeometry(QRectF(890 * sx, 100 * sy, panel.width(), panel.height()));
    const QRectF cuibo = form.CuiBo->exactGeometry();
    form.CB_Image->setExactGeometry(QRectF(cuibo.left() + 20, cuibo.top() + 59, 36, 56));
    const QRectF wild = form.CB_Image->exactGeometry();
    form.imgPiZi[0]->setExactGeometry(QRectF(wild.right() + 5 * sx, wild.top(), 33 * sx, 49 * sy));
    form.imgPiZi[1]->setExactGeometry(
        QRectF(form.imgPiZi[0]->exactGeometry().right(), wild.top(), 33 * sx, 49 * sy));
    for (PictureControl* tile : {form.CB_Image, form.imgPiZi[0], form.imgPiZi[1]}) {
        tile->raise();
        tile->hide();
    }

    form.Tou[0]->setExactGeometry(QRectF(AvatarPlaces[0].x * sx, AvatarPlaces[0].y * sy, 85 * sx, 90 * sy));
    form.Tou[0]->show();
    for (int i = 1; i < 4; ++i) {
        form.Tou[i]->setExactGeometry(QRectF(AvatarPlaces[i].x * sx, AvatarPlaces[i].y * sy, 70 * sx, 62 * sy));
        form.Tou[i]->show();
    }

    for (int s = 1; s < 4; ++s) {
        form.ImgKuang[s]->setExactGeometry(QRectF(VideoFrameLefts[s] * sx, 3, 126 * sx, 105 * sy));
        form.ImgKuang[s]->hide();
    }
    form.PicLocal[0]->setExactGeometry(QRectF(9 * sx, 742 * sy, 87 * sx, 17 * sy));
    for (int s = 1; s < 4; ++s) {
        const QRectF frame = form.ImgKuang[s]->exactGeometry();
        form.PicLocal[s]->setExactGeometry(QRectF(frame.right(), 88 * sy, 145 * sx, 17 * sy));
    }
    for (int s = 0; s < 4; ++s)
        form.PicLocal[s]->hide();
    for (int s = 1; s < 4; ++s) {
        const QRectF frame = form.ImgKuang[s]->exactGeometry();
        const double height = form.ImgKuang[1]->exactGeometry().height() - 10 * sy;
        form.vshow[s]->setGeometry(qRound(frame.left() + 5 * sx), qRound(frame.top() + 5 * sy),
                                   qRound(frame.width() - 10 * sx), qRound(height));
        form.vshow[s]->hide();
    }
    for (int s = 0; s < 4; ++s) {
        form.ImgShow[s]->setExactGeometry(QRectF(VideoShowPlaces[s].x * sx, VideoShowPlaces[s].y * sy, 16 * sx, 14 * sy));
        form.ImgShow[s]->hide();
    }
    for (PictureControl* button : form.ImCmd)
        button->setCursor(form.ImCmd[0]->cursor());
    if (sx < 1) {
        for (PictureControl* button : form.ImCmd) {
            const QRect design = button->geometry();
            button->setStretch(true);
            button->setExactGeometry(
                QRectF(design.left() * sx, design.top() * sy, design.width() * sx, design.height() * sy));
        }
    }

    for (int i = 0; i < ToolbarButtons; ++i) {
        PictureControl& button = *form.AnNiu[i];
        if (i > 0) {
            button.show();
            button.raise();
        }
        parts.session.ButtonLatched[i] = false;
        parts.session.ButtonHover[i] = false;
        button.resizeExact((i == 0 ? 50 : 60) * sx, 30 * sy);
        const int entry = i < 3 ? 2 * i : 2 * i + 2;
        parts.pictures.LoadGifResource(parts.pictureIds.ButtonPicIds[entry], button);
    }
    parts.session.ButtonLatched[StartButton] = true;
    form.AnNiu[0]->moveExact(573 * sx, 730 * sy);
    form.AnNiu[1]->moveExact(648 * sx, 699 * sy);
    for (int i = 2; i <= 4; ++i)
        form.AnNiu[i]->moveExact(form.AnNiu[i - 1]->exactGeometry().left() + 70 * sx, form.AnNiu[1]->exactGeometry().top());
    form.AnNiu[5]->moveExact(form.AnNiu[1]->exactGeometry().left(), form.AnNiu[1]->exactGeometry().top() + 32 * sy);
    for (int i = 6; i <= 8; ++i)
        form.AnNiu[i]->moveExact(form.AnNiu[i - 1]->exactGeometry().left() + 70 * sx, form.AnNiu[5]->exactGeometry().top());

    for (int i = 1; i < 4; ++i) {
        form.Nid[i]->show();
        form.Cash[i]->show();
        form.Level[i]->show();
        if (sx < 1) {
            SetPointSize(*form.Cash[i], 8);
            SetPointSize(*form.Level[i], 8);
        }
    }
    if (sx < 1)
        SetPointSize(*form.Level[0], 8);
    parts.session.WindDrawPending = false;
    LayoutSeatInfoLabels(parts);
    parts.session.HandActive = false;

    for (int i = 1; i < 4; ++i)
        form.OK[i]->hide();
    for (int i = 0; i < 4; ++i)
        form.OK[i]->moveExact(ReadyPlaces[i].x * sx, ReadyPlaces[i].y * sy);

    parts.props.PropScoreShown = 0;
    parts.props.PropScoreStep = 0;

    if (sx < 1)
        form.Bank->resizeExact(54 * sx, 31 * sy);
    else
        form.Bank->resizeExact(54, 31);
    form.Bank->moveExact(699 * sx, 658 * sy);
    form.Bank->show();
    form.Bank->raise();
}

void LayoutSeatInfoLabels(PlayerPanelsParts& parts)
{
    MainForm& form = parts.form;
    const double sx = parts.ScaleX;
    const double sy = parts.ScaleY;
    for (int i = 0; i < 4; ++i) {
        MoveLabel(*form.Nid[i], LabelLefts[i] * sx, LabelTops[i][0] * sy);
        MoveLabel(*form.Cash[i], LabelLefts[i] * sx, LabelTops[i][1] * sy);
        MoveLabel(*form.Level[i], LabelLefts[i] * sx, LabelTops[i][2] * sy);
    }
    MoveLabel(*form.Location, 760 * sx, 668 * sy);
    form.imgword1->setExactGeometry(QRectF(640 * sx, 659 * sy, 57 * sx, 13 * sy));
    form.imgword2->setExactGeometry(QRectF(640 * sx, 675 * sy, 57 * sx, 13 * sy));
    form.imgLocation->setStretch(true);
    form.imgLocation->setExactGeometry(QRectF(632 * sx, 654 * sy, 394 * sx, 39 * sy));
}
